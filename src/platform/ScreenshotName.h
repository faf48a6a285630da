// Where F12 saves the picture, on every platform.
#pragma once

#include <string>

// quarkfront-YYYY-MM-DD-HHMMSS.png in the working directory, by the local time; a second shot
// within the same second gets a number after it rather than replacing the first.
std::string ScreenshotFileName();
