/*
 * Turns the display variables into a list of drivers to try in order and, when none of them opens,
 * turns that same list into the sentence the player is told.
 */
#include "platform/sdl/Displays.h"

namespace {

bool Set(const char* variable) {
    // A variable set to nothing counts as unset.
    return variable != nullptr && variable[0] != '\0';
}

}  // namespace

std::vector<DisplayTry> DisplaysToTry(const char* display, const char* waylandDisplay,
                                      const char* runtimeFolder) {
    std::vector<DisplayTry> displays;
    if (Set(display))
        displays.push_back({"x11", "the display " + std::string(display) + " (DISPLAY)", true});
    if (Set(waylandDisplay)) {
        // A name that is no path is a socket in XDG_RUNTIME_DIR.
        const bool path = waylandDisplay[0] == '/';
        DisplayTry wayland{
            "wayland", "the Wayland display " + std::string(waylandDisplay) + " (WAYLAND_DISPLAY",
            path || Set(runtimeFolder)};
        // An unreachable display stays in the list: the caller skips it, but the error can still
        // name it.
        wayland.Name += wayland.Reachable ? ")" : ", and XDG_RUNTIME_DIR is not set)";
        displays.push_back(wayland);
    }
    // The empty name keeps the console out of the error, which then says that neither variable is
    // set.
    if (displays.empty())
        displays.push_back({"KMSDRM", "", true});
    return displays;
}

std::string NoDisplayReached(const std::vector<DisplayTry>& tried) {
    std::vector<std::string> named;
    for (const DisplayTry& display : tried)
        if (!display.Name.empty())
            named.push_back(display.Name);
    if (named.empty())
        return "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (named.size() == 1)
        return named[0] + " cannot be reached";
    std::string said = "neither " + named[0];
    // Two names read "neither A nor B", three would read "neither A, B nor C".
    for (size_t i = 1; i < named.size(); ++i)
        said += (i + 1 == named.size() ? " nor " : ", ") + named[i];
    return said + " can be reached";
}
