// Players and their credits, construction queues and production.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// --- Players -------------------------------------------------------------------------------

// Bits of Player.SelectionFlags: what the player's selection holds.
constexpr uint8_t SelectedAny = 1;
constexpr uint8_t SelectedCanCloak = 2;  // an uncloaked unit that can cloak
constexpr uint8_t SelectedCanDeploy = 4;

constexpr uint8_t PaletteShades = 7;  // Palette 0..6

struct Player {
    bool InGame = false;  // false after defeat; players 4 and 5 never take part
    int16_t CoreUnit = 0;
    int32_t TextColour = 0;                        // 0x00BBGGRR
    std::array<int32_t, PaletteShades> Palette{};  // 0x00BBGGRR; unit types pick shades by index
    float Credits = 0;
    std::string Name;
    uint8_t SelectionFlags = 0;  // Selected... bits
    int16_t TechLevel = 0;
    bool Researching = false;
    int16_t ResearchLeft = 0;  // credits
};

constexpr uint8_t MaxPlayers = 5;  // Players 1..MaxPlayers

struct PlayerState {
    std::array<Player, MaxPlayers + 1> Players{};  // slot 0 unused
    uint8_t HumanPlayer = 0;
};

void InitPlayers(Game& g);
int16_t CountSelected(Game& g, uint8_t player);
void DefeatPlayer(Game& g, uint8_t player);

// --- Production ----------------------------------------------------------------------------

// One player's construction: the unit being built and the types waiting behind it.
constexpr int16_t MaxQueue = 1000;  // Queue entries 1..MaxQueue

struct Production {
    std::array<uint8_t, MaxQueue + 1> Queue{};  // front first, packed; 0 = empty entry
    int16_t QueueCount = 0;                     // waiting entries
    uint8_t Building = 0;                       // unit type under construction (while Busy)
    float Progress = 0;                         // fraction built, 0..1
    bool Busy = false;                          // a unit is under construction
};

struct ProductionState {
    std::array<Production, MaxPlayers + 1> ProductionQueues{};  // indexed like Players
};

// Orders one unit of type t for player p: built at once when idle, else queued. A full queue
// refuses the order.
void OrderUnit(Game& g, uint8_t p, uint8_t t);
// Cancels one unit of type t: the one under construction if it is of that type, else the first
// waiting one.
void CancelUnit(Game& g, uint8_t p, uint8_t t);
// Empties the waiting queue; the unit under construction goes on.
void ClearQueue(Game& g, uint8_t p);
// Drops the unit under construction and refunds three quarters of what was paid.
void CancelConstruction(Game& g, uint8_t p);
// One tick of construction for player p (every player slot, every tick).
void ProductionStep(Game& g, uint8_t p);
void StartNextInQueue(Game& g, uint8_t p);
void StartConstruction(Game& g, uint8_t p, uint8_t t);
void AdvanceConstruction(Game& g, uint8_t p);
void PayConstruction(Game& g, uint8_t p, float step, float cost);
void CompleteConstruction(Game& g, uint8_t p);
