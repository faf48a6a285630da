// The game's icon: Kelvorn's Plasma Tank on the ground colour, drawn by the game's own unit
// preview on the pixel canvas, at any size a desktop asks for. The window shows it, and
// tools/icons writes it out for the desktop and for Windows.
#pragma once

#include <cstdint>
#include <vector>

struct IconPicture {
    int32_t Size = 0;              // pixels a side
    std::vector<uint32_t> Pixels;  // Size rows of Size pixels 0x00RRGGBB, from the top
};

// The icon at each of `sizes`.
std::vector<IconPicture> DrawGameIcons(const std::vector<int32_t>& sizes);
