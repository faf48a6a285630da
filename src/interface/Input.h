// Mouse and keyboard handling: selection, orders, the key map and camera scrolling.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct InputState {
    // The software cursor on the view, (0, 0) top left; kept inside the view by the mouse
    // handling.
    float CursorX = 0;
    float CursorY = 0;
    float MouseDX = 0;                   // this tick's motion in counts, right positive
    float MouseDY = 0;                   // down positive
    std::array<bool, 3> MouseButtons{};  // 0 left, 1 right, 2 middle
    std::array<bool, 3> PrevMouseButtons{};

    float DivergenceDistance = 0;  // scatter radius, built up while X is held (world units)
    uint8_t ScreenShake = 0;       // raised by detonations and meteors, lowered by one each tick

    uint8_t ButtonDown =
        0;                  // 0 none held, else 1 + the last held button examined (1 left, 2 right)
    int16_t HeldTicks = 0;  // ticks some button has been held
    int16_t DownX = 0;      // ground point under the cursor when the press began
    int16_t DownY = 0;
    int16_t DragX = 0;  // ground point under the cursor on the latest tick of the press
    int16_t DragY = 0;
    int16_t DragRadius = 0;  // ground distance between the two, world units
    bool HoverUnitFlag = false;
    int16_t HoverUnit = 0;  // the unit under the cursor, while HoverUnitFlag
    bool HoverButtonFlag = false;
    uint8_t HoverButton = 0;    // the button under the cursor, while HoverButtonFlag
    uint8_t PressedButton = 0;  // the button the current press began on
    int16_t ScrollDX = 0;       // camera movement requested this tick: view pixels
    int16_t ScrollDY = 0;       // and world units
    bool TrackingOn = false;
    int16_t TrackedUnit = 0;
};

// Selects every n-th live unit of the player, in index order; unless allKinds, the chosen Core,
// harvesters and auxiliary units are left unselected.
void SelectEvery(Game& g, uint8_t player, uint8_t n, bool allKinds);

// Run by the frame for every unit and button it draws; the input step of the next tick reads the
// result.
void HoverTestUnit(Game& g, int16_t u);
void HoverTestButton(Game& g, uint8_t i);
// Clears Selected of every live unit of the player.
void DeselectAll(Game& g, uint8_t player);
