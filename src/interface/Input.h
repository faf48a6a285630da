// Mouse and keyboard handling: selection, orders, the key map and camera scrolling.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// InputState.ButtonDown and Button.Pressed: which mouse button holds a press.
enum PressCode : uint8_t {
    NotPressed = 0,
    PressedLeft = 1,  // MouseLeft + 1
    PressedRight = 2,
};

struct InputState {
    // The software cursor on the view, (0, 0) top left; kept inside the view by the mouse
    // handling.
    float CursorX = 0;
    float CursorY = 0;
    float MouseDX = 0;                   // this tick's motion in counts, right positive
    float MouseDY = 0;                   // down positive
    std::array<bool, 3> MouseButtons{};  // by MouseButtonIndex
    std::array<bool, 3> PrevMouseButtons{};

    float DivergenceDistance = 0;  // scatter radius, built up while X is held (world units)
    uint8_t ScreenShake = 0;       // raised by detonations and meteors, lowered by one each tick

    uint8_t ButtonDown = NotPressed;  // PressCode of the last held button examined
    int16_t HeldTicks = 0;            // ticks some button has been held
    int16_t DownX = 0;                // ground point under the cursor when the press began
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
    // The camera movement this tick's scrolling applied, kept for the cursor after the request
    // is cleared; 0 while tracking or while the middle button drags the view.
    int16_t ShownScrollDX = 0;
    int16_t ShownScrollDY = 0;
};

// The whole input handling of a tick: mouse poll, mouse handling, keyboard poll, key map,
// camera scrolling.
void InputStep(Game& g);
// Presses, drags and releases of the left and right buttons; screen shake; the hover texts.
void HandleMouse(Game& g);
void HandleKeys(Game& g);
// Tracking, edge scrolling, the middle-button drag, the camera clamp and the shift of the
// world-anchored messages; clears the scroll request.
void ApplyScroll(Game& g);
// Ends tracking when the tracked unit is removed.
void StopTracking(Game& g, int16_t u);

// A click or drag on the ground: selection with MouseLeft, an order with MouseRight.
void WorldClick(Game& g, uint8_t b, Zone& zone);
// Selects the human player's units inside the zone, except those never selected by area.
void SelectInZone(Game& g, const Zone& zone, bool replace);
void SelectOnly(Game& g, int16_t unit, bool exclusive);
// Selects exactly the player's harvesters.
void SelectHarvesters(Game& g, uint8_t player);

// Selects every n-th live unit of the player, in index order; unless allKinds, the chosen Core,
// harvesters and auxiliary units are left unselected.
void SelectEvery(Game& g, uint8_t player, uint8_t n, bool allKinds);

// Run by the frame for every unit and button it draws; the input step of the next tick reads the
// result.
void HoverTestUnit(Game& g, int16_t u);
void HoverTestButton(Game& g, uint8_t i);
// Clears Selected of every live unit of the player.
void DeselectAll(Game& g, uint8_t player);
