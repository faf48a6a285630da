// The interface buttons: production, research, squads, commands and system.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// Button kinds.
constexpr int32_t ButtonProduction = 0;
constexpr int32_t ButtonSquad = 1;
constexpr int32_t ButtonCommand = 2;
constexpr int32_t ButtonSystem = 3;

struct Button {
    int16_t X = 0;  // rectangle on the view, pixels
    int16_t Y = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int32_t Kind = 0;  // ButtonProduction, ButtonSquad, ButtonCommand or ButtonSystem
    uint8_t Item = 0;  // unit type, squad number (0 = free), command or system item
    std::array<std::string, 3> Help{};  // line 0 is the title
    std::string Badge;                  // drawn at the lower right corner
    // Colours[part][state]: part 0 outline, 1 fill; state 0 idle, 1 enabled, 2 hovered,
    // 3 hovered with the left mouse button down.
    std::array<std::array<int32_t, 4>, 2> Colours{};
    bool Enabled = false;   // reacts to hovering with the hover colours
    bool Visible = false;   // drawn, hoverable and pressable
    uint8_t Pressed = 0;    // 0, or 1/2 while a left/right press that began here lasts
    int16_t ModelType = 0;  // unit type whose model the button shows; 0 = none
};

struct ButtonsState {
    std::array<Button, 71> Buttons{};  // 0..70; 0..68 are created
    uint8_t ButtonCount = 0;           // buttons created so far
};

// Takes a free squad button for a squad of the human player that got its first member.
void CreateSquadButton(Game& g, uint8_t squad);
// Refreshes the badge and help of a human squad's button; frees it when no member lives.
void UpdateSquadButton(Game& g, uint8_t squad);
