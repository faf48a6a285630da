/*
 * Saves a picture as a PNG file in the player's pictures folder. SavePicture gets the folder from
 * PicturesFolder, makes it, gets a name from ScreenshotFileName, and only then encodes and writes
 * the pixels. Outside Windows the folder is looked for in the environment, then in the text of
 * user-dirs.dirs, then under the home folder. A failure on the way ends in a notice for the window
 * and a line on the error stream.
 */
#include "app/ScreenshotName.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/FileNames.h"
#include "raster/PixelCanvas.h"
#include "raster/PngWriter.h"
#ifdef _WIN32
#include "platform/win32/KnownFolders.h"
#endif

namespace {

const char* const OwnFolder = "Quarkfront";

#ifndef _WIN32
// An unset variable and a relative path are treated alike, so the caller goes on to its next
// source.
bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}
#endif

// The shell's word in double quotes, its escapes undone, or the word as it stands.
std::string Unquoted(const std::string& word) {
    // Two characters at least, or a lone quote would count as both the opening and the closing
    // one.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        return word;
    std::string text;
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        // The backslash is dropped and the character after it taken as it is, so \" gives a plain
        // quote. The bound keeps the closing quote from being taken for an escaped one.
        if (word[i] == '\\' && i + 2 < word.size())
            ++i;
        text += word[i];
    }
    return text;
}

// A failed write need not set errno, so 0 gets words of its own rather than the system's text for
// no error.
std::string Reason(int error) {
    return error != 0 ? std::error_code(error, std::generic_category()).message()
                      : std::string("it could not be written");
}

}  // namespace

std::string PicturesDirOfUserDirs(const std::string& text, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR=";
    std::istringstream lines(text);
    std::string line;
    std::string folder;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing on the line, so a line commented out with '#' does not
        // count.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        // The key ends in '=', which is no blank, so `end` lies at or past it and the length below
        // cannot fall under zero.
        const size_t end = line.find_last_not_of(" \t\r");
        // With the home folder /home/player, "$HOME/Pictures" gives /home/player/Pictures. A value
        // of another form, such as "Pictures", leaves the folder of an earlier line standing.
        const std::string value =
            Unquoted(line.substr(start + key.size(), end + 1 - start - key.size()));
        // As xdg-user-dirs writes them: "$HOME/Pictures", or a path from the root. The last
        // line that names it wins, as in the shell.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0)
            folder = home + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            folder = value;
    }
    return folder;
}

std::string PicturesFolder(std::string& error) {
#ifdef _WIN32
    const std::string pictures = PicturesKnownFolder();
    if (pictures.empty()) {
        error = "Windows has no Pictures folder";
        return "";
    }
    return pictures + "\\" + OwnFolder;
#else
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (Absolute(pictures))
        return std::string(pictures) + "/" + OwnFolder;
    const char* home = std::getenv("HOME");
    if (!Absolute(home)) {
        error = "neither XDG_PICTURES_DIR nor HOME is set";
        return "";
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string userDirs =
        (Absolute(config) ? std::string(config) : std::string(home) + "/.config") +
        "/user-dirs.dirs";
    // A file that is not there leaves the text empty, which names no folder, and Pictures under
    // the home folder is used.
    std::ifstream file(FilePath(userDirs));
    std::ostringstream text;
    text << file.rdbuf();
    const std::string named = PicturesDirOfUserDirs(text.str(), home);
    return (named.empty() ? std::string(home) + "/Pictures" : named) + "/" + OwnFolder;
#endif
}

std::string ScreenshotFileName(const std::string& folder) {
    const std::string stamp = FileTimeStamp(std::time(nullptr));
    const std::filesystem::path where = FilePath(folder);
    std::string name = "quarkfront-" + stamp + ".png";
    std::error_code error;
    // Each pass tests the name made last and then builds the next one: when the plain name is
    // taken the first pass makes "-2", when that is taken too the second makes "-3".
    for (int n = 2; std::filesystem::exists(where / name, error) && n < 100; ++n)
        name = "quarkfront-" + stamp + "-" + std::to_string(n) + ".png";
    return (where / FilePath(name)).u8string();
}

SavedPicture SavePicture(const uint32_t* pixels, std::ostream& err) {
    SavedPicture saved;
    std::string error;
    const std::string folder = PicturesFolder(error);
    std::error_code made;
    if (!folder.empty())
        std::filesystem::create_directories(FilePath(folder), made);
    // A folder that is already there is no error, so `made` is set only when it could not be had.
    if (folder.empty() || made) {
        const std::string why = folder.empty() ? error : made.message();
        err << "quarkfront: cannot save the picture: "
            << (folder.empty() ? error : "cannot make the folder " + folder + ": " + why) << "\n";
        saved.Notice = "Picture not saved: " + why;
        return saved;
    }
    const std::string file = ScreenshotFileName(folder);
    const std::vector<uint8_t> png = EncodePng(pixels, PixelCanvas::Width, PixelCanvas::Height);
    // The error of the first step that failed: opening, writing, or the flush as it closes.
    errno = 0;
    int failure = 0;
    bool written = false;
    if (std::FILE* out = OpenFile(file, "wb"); out == nullptr) {
        failure = errno;
    } else {
        written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
        // Read before fclose, which may change errno.
        failure = written ? 0 : errno;
        // Buffered bytes may reach the disk only now, so a full disk can show first at the close;
        // the picture counts as written only when both steps went well.
        const bool closed = std::fclose(out) == 0;
        if (written && !closed)
            failure = errno;
        written = written && closed;
        if (!written) {
            // Its own error code, unread: the player is told why the writing failed, not whether
            // the removal did.
            std::error_code ignored;
            std::filesystem::remove(FilePath(file), ignored);
        }
    }
    if (!written) {
        const std::string why = Reason(failure);
        err << "quarkfront: cannot save the picture " << file << ": " << why << "\n";
        saved.Notice = "Picture not saved: " + why;
        return saved;
    }
    saved.Saved = true;
    // The window gets the bare file name, while a failure's line on `err` has the whole path.
    saved.Notice = "Picture saved: " + FilePath(file).filename().u8string();
    return saved;
}
