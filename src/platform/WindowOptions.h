// How the game's window starts, on every platform.
#pragma once

#include <cstdint>

struct WindowOptions {
    int32_t Scale = 0;  // the window starts at Scale x 800 by Scale x 600; 0: the display's scale
    bool Fullscreen = false;
};
