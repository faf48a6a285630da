// The interface buttons: production, research, squads, commands and system.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
    // Colours[piece][state]: piece 0 outline, 1 fill; state 0 idle, 1 enabled, 2 hovered,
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

// Button items of the command and system groups.
constexpr uint8_t CommandHunt = 1;
constexpr uint8_t CommandScatter = 2;
constexpr uint8_t CommandRetreat = 3;
constexpr uint8_t CommandCloak = 4;
constexpr uint8_t CommandDeploy = 5;
constexpr uint8_t SystemUpgradeTech = 1;
constexpr uint8_t SystemExit = 2;

// Appends button ButtonCount: its rectangle, kind, item and help lines, enabled and visible or
// neither. A production button shows and builds unit type ButtonCount + 1.
void AddButton(Game& g, int16_t x, int16_t y, int16_t width, int16_t height, int32_t kind,
               uint8_t item, std::string_view help0, std::string_view help1, std::string_view help2,
               bool enabledVisible);
// Lays out all 69 buttons: production along the top, squads along the bottom, the commands at
// the right edge, the system buttons at the top right.
void InitButtons(Game& g);
// The action of button i for the mouse button its press began with (1 left, 2 right, 0 none).
void ButtonClick(Game& g, uint8_t i, uint8_t pressed);
// Production buttons by the human player's tech level; the tech button's help and visibility.
void RefreshButtons(Game& g);
// Command buttons by the human player's selection.
void RefreshCommandButtons(Game& g);
// Production badges: how many of each type wait in the human player's queue.
void UpdateQueueBadges(Game& g);
// Takes a free squad button for a squad of the human player.
void CreateSquadButton(Game& g, uint8_t squad);
// After a human squad gained or lost a member: takes a button for it when it has live members
// and shows none, refreshes the badge and help, and frees the button when no member lives (a
// squad that found every button taken then gets it).
void UpdateSquadButton(Game& g, uint8_t squad);
void FreeSquadButtons(Game& g, uint8_t squad);
// The first squad button not taken, or 0 when all are.
uint8_t FindFreeSquadButton(const Game& g);
