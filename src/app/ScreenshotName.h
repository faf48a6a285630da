// Where F12 saves the picture, on every platform, and how.
#pragma once

#include <ostream>
#include <string>

class PixelCanvas;

// quarkfront-YYYY-MM-DD-HHMMSS.png in the working directory, by the local time; a second shot
// within the same second gets a number after it rather than replacing the first.
std::string ScreenshotFileName();

// F12: saves the picture as `fileName`. The game plays on either way, but a picture that cannot
// be written is told on `err` in one line, or the player would look for it in vain.
bool SaveScreenshot(const PixelCanvas& canvas, const std::string& fileName, std::ostream& err);
