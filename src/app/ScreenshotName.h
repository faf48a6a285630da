// Where F12 saves the picture, on every platform, and how.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// The player's pictures folder's Quarkfront: on Linux $XDG_PICTURES_DIR/Quarkfront, the pictures
// folder user-dirs.dirs names when that is not set (as xdg-user-dir reads it), else
// ~/Pictures/Quarkfront; on Windows the Pictures known folder's. Empty, with `error`, when there
// is none.
std::string PicturesFolder(std::string& error);

// The pictures folder that a user-dirs.dirs holding `text` names, for the home folder `home`: a
// path from the root, or one from $HOME; empty when it names none.
std::string PicturesDirOfUserDirs(const std::string& text, const std::string& home);

// quarkfront-YYYY-MM-DD-HHMMSS.png in `folder`, by the local time; a second shot within the same
// second gets a number after it rather than replacing the first.
std::string ScreenshotFileName(const std::string& folder);

// What became of a picture F12 saved: the line the window shows for it.
struct SavedPicture {
    bool Saved = false;
    std::string Notice;  // "Picture saved: NAME", or "Picture not saved: " and why
};

// F12: saves `pixels`, a picture laid out as PixelCanvas's, into the pictures folder, made if need
// be. The game plays on either way, but a picture that cannot be saved is told on `err` in one
// line, or the player would look for it in vain; a file begun and not finished is taken away.
SavedPicture SavePicture(const uint32_t* pixels, std::ostream& err);
