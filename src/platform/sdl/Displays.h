// Which displays the window may open on, as the environment names them, and what the player is
// told when it can open on none. SDL left to itself tries every driver it has, and the Wayland
// library says a line of its own about what it lacks before ours; on an unreachable DISPLAY it
// falls back to a driver that draws nowhere, and the cause is lost.
#pragma once

#include <string>
#include <vector>

struct DisplayTry {
    const char* Driver;  // SDL's video driver for it
    std::string Name;  // as the player knows it: "the display :0 (DISPLAY)"; empty for the console
    bool Reachable;    // false when it is known beforehand that it cannot be reached
};

// The displays DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR name (null or empty when unset), in
// the order SDL prefers them: X11 first; with neither, the console's own (KMSDRM), where there
// is one.
std::vector<DisplayTry> DisplaysToTry(const char* display, const char* waylandDisplay,
                                      const char* runtimeFolder);

// Why the window could not open, when none of `tried` could be reached.
std::string NoDisplayReached(const std::vector<DisplayTry>& tried);
