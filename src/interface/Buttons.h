// The interface buttons: production, research, squads, commands and system.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"

struct Game;

// Button.Kind.
enum ButtonKind : int32_t {
    ButtonProduction = 0,
    ButtonSquad = 1,
    ButtonCommand = 2,
    ButtonSystem = 3,
};

// Button.Item of the command and system buttons.
enum CommandButtonItem : uint8_t {
    HuntButton = 1,
    ScatterButton = 2,
    RetreatButton = 3,
    CloakButton = 4,
    DeployButton = 5,
};
enum SystemButtonItem : uint8_t {
    UpgradeTechButton = 1,
    ExitGameButton = 2,
};

// The pieces and states of Button.Colours.
enum ButtonPiece : uint8_t {
    ButtonOutline = 0,
    ButtonFill = 1,
};
enum ButtonState : uint8_t {
    ButtonIdle = 0,
    ButtonEnabled = 1,
    ButtonHovered = 2,
    ButtonHeld = 3,  // hovered with the left mouse button down
};
constexpr uint8_t ButtonStateCount = 4;

struct Button {
    int16_t X = 0;  // rectangle on the view, pixels
    int16_t Y = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int32_t Kind = ButtonProduction;  // ButtonKind
    uint8_t Item = 0;                 // unit type, squad number (0 = free), command or system item
    std::array<std::string, 3> Help{};  // line 0 is the title
    std::string Badge;                  // drawn at the lower right corner
    std::array<std::array<int32_t, ButtonStateCount>, 2> Colours{};  // [ButtonPiece][ButtonState]
    bool Enabled = false;   // reacts to hovering with the hover colours
    bool Visible = false;   // drawn, hoverable and pressable
    uint8_t Pressed = 0;    // PressCode of the press that began here, while it lasts
    int16_t ModelType = 0;  // unit type whose model the button shows; 0 = none
};

// The 40 squad buttons are Buttons[SquadButtonsFirst] up to the one before SquadButtonsEnd.
constexpr uint8_t SquadButtonsFirst = 22;
constexpr uint8_t SquadButtonsEnd = 62;

constexpr uint8_t MaxButtons = 70;  // Buttons 0..MaxButtons; 0..68 are created

struct ButtonsState {
    std::array<Button, MaxButtons + 1> Buttons{};
    uint8_t ButtonCount = 0;  // buttons created so far
};

// Appends button ButtonCount: its rectangle, kind, item and help lines, enabled and visible or
// neither. A production button shows and builds unit type ButtonCount + 1.
void AddButton(Game& g, int16_t x, int16_t y, int16_t width, int16_t height, int32_t kind,
               uint8_t item, std::string_view help0, std::string_view help1, std::string_view help2,
               bool enabledVisible);
// Lays out all 69 buttons: production along the top, squads along the bottom, the commands at
// the right edge, the system buttons at the top right.
void InitButtons(Game& g);
// The action of button i for the PressCode its press began with.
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
