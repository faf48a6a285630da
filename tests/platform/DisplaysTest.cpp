// The displays the window may open on, from the environment, and the one line that says why it
// could open on none.
#include "platform/sdl/Displays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty variable counts as unset, and the console driver is tried only if neither display is
// named. X11 goes before Wayland. A bare Wayland name needs the runtime directory to be found, so
// without one it is listed but marked unreachable; an absolute path such as /tmp/compositor does
// without.
TEST(Displays, AreThoseTheEnvironmentNamesAndAreNamedSoWhenNoneCanBeReached) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* runtime;
        std::vector<std::string> drivers;  // tried in this order; a leading - for known unreachable
        const char* says;
    };
    const Case cases[] = {
        {nullptr,
         nullptr,
         nullptr,
         {"KMSDRM"},
         "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"",
         "",
         "/run/user/1000",
         {"KMSDRM"},
         "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {":1", nullptr, nullptr, {"x11"}, "the display :1 (DISPLAY) cannot be reached"},
        {nullptr,
         "wayland-0",
         "/run/user/1000",
         {"wayland"},
         "the Wayland display wayland-0 (WAYLAND_DISPLAY) cannot be reached"},
        {nullptr,
         "wayland-0",
         nullptr,
         {"-wayland"},
         "the Wayland display wayland-0 (WAYLAND_DISPLAY, and XDG_RUNTIME_DIR is not set) cannot "
         "be reached"},
        {nullptr,
         "/tmp/compositor",
         "",
         {"wayland"},
         "the Wayland display /tmp/compositor (WAYLAND_DISPLAY) cannot be reached"},
        {"host:0.0",
         "wayland-1",
         "/run/user/1000",
         {"x11", "wayland"},
         "neither the display host:0.0 (DISPLAY) nor the Wayland display wayland-1 "
         "(WAYLAND_DISPLAY) can be reached"},
    };
    for (const Case& c : cases) {
        // The three values are passed in, so the cases need not change the environment of the test
        // process.
        const std::vector<DisplayTry> displays = DisplaysToTry(c.display, c.wayland, c.runtime);
        std::vector<std::string> drivers;
        // Folds Reachable into the name, so one comparison covers the drivers, their order and
        // which are ruled out beforehand.
        for (const DisplayTry& d : displays)
            drivers.push_back((d.Reachable ? "" : "-") + std::string(d.Driver));
        EXPECT_EQ(drivers, c.drivers) << c.says;
        // The message is built from the whole list, which is how two failed displays end up in one
        // sentence.
        EXPECT_EQ(NoDisplayReached(displays), c.says);
    }
}

}  // namespace
