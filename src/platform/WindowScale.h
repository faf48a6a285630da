// How large the window starts and how the picture fills it, on every platform. The picture is
// drawn crisp (nearest neighbour) at the largest scale that fits the window, whole or not, and
// letterboxed; the window starts at the display's own scale, or at the whole factor asked for,
// lowered to the largest that fits the room the screen has for it.
#pragma once

#include <cstdint>
#include <string>

struct StartScale {
    float Scale = 1;       // of the 800 x 600 picture
    bool Lowered = false;  // the whole factor asked for did not fit
};

// `asked` is the whole factor asked for, or 0 for the display's `displayScale` (1 for 96 dots an
// inch); the window's inside may take up to `roomWidth` x `roomHeight` pixels. Never below 1.
StartScale ChooseStartScale(int32_t asked, float displayScale, int32_t roomWidth,
                            int32_t roomHeight);

// The note for a factor asked for that did not fit the screen of `screenWidth` x `screenHeight`.
std::string LoweredScaleNote(int32_t asked, const StartScale& chosen, int32_t screenWidth,
                             int32_t screenHeight);

// The display's scale by its dots an inch, where the system tells them (0 or less when not): 1
// for the 96 of an ordinary screen, in quarters, taken down, never below 1.
float DisplayScaleOfDpi(float dotsPerInch);

// Where the picture goes in a window of `width` x `height`: the largest scale that fits, whole
// or not, in the middle.
struct PicturePlace {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
PicturePlace PlacePicture(int32_t width, int32_t height);
