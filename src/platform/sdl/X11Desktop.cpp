#include "platform/sdl/X11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
// SDL_syswm.h brings Xlib: these build on it.
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cstdlib>

namespace {

// The X11 display `window` is on, or null.
Display* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
    Display* display = X11DisplayOf(window);
    if (display == nullptr)
        return true;
    // A window manager that follows the desktop's conventions says so on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    const bool said =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &value) == Success &&
        count == 1;
    if (value != nullptr)
        XFree(value);
    return said;
}

float DesktopDotsPerInch(SDL_Window* window) {
    Display* display = X11DisplayOf(window);
    // The desktop's resources, as the display held them when the game connected.
    const char* resources = display != nullptr ? XResourceManagerString(display) : nullptr;
    if (resources == nullptr)
        return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr)
        return 0;
    char* type = nullptr;
    XrmValue value{};
    float dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi = std::strtof(value.addr, nullptr);
    XrmDestroyDatabase(database);
    return dpi;
}

void WaitForTheWindowSystem(SDL_Window* window) {
    if (Display* display = X11DisplayOf(window); display != nullptr)
        XSync(display, False);
}
