// How the game's window starts, on every platform.
#pragma once

#include <cstdint>

struct WindowOptions {
    int32_t Scale = 1;  // the window starts at Scale x 800 by Scale x 600
    bool Fullscreen = false;
};
