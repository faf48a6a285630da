// What SDL does not say of the X11 desktop a window is on: whether a window manager runs there,
// and the scale the desktop asks of its programs (Xft.dpi, which desktops set for their scaling).
#pragma once

struct SDL_Window;

// Whether `window` has a window manager to take it to fullscreen and back; always true outside
// X11.
bool WindowManagerRuns(SDL_Window* window);

// The dots an inch the X11 desktop of `window` asks for (its Xft.dpi resource), or 0 where it
// asks for none or `window` is not on X11.
float DesktopDotsPerInch(SDL_Window* window);

// Waits until the X server has done what was asked of `window` and sent the events that came of
// it; nothing outside X11.
void WaitForTheWindowSystem(SDL_Window* window);
