// The computer opponents.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"
#include "players/PlayerModule.h"

struct Game;

// AIMode of a computer player.
enum ComputerMode : int32_t {
    AIBuildingUp = 0,
    AIDefending = 1,
    AIAttacking = 2,
};

constexpr int32_t MaxRoleGroup = 12;      // RoleGroups by role 0..12
constexpr int16_t MaxRoleGroupRows = 30;  // entries 1..30 of each role's column

struct AIState {
    // Results of the last assessment, shared by all computer players.
    int16_t HarvesterCount = 0;  // the assessed player's Scavengers
    uint8_t WealthLevel = 0;     // floor(log2(credits + 1))
    int16_t ForceStrength = 0;   // summed threat of the assessed player's units

    std::array<int32_t, MaxPlayers + 1> AIMode{};  // ComputerMode of players 1..5

    // The assessed player's units by role 0..MaxRoleGroup; each column is filled from entry 1 and
    // holds at most MaxRoleGroupRows - 1 units.
    std::array<int16_t, MaxRoleGroup + 1> RoleCounts{};
    std::array<std::array<int16_t, MaxRoleGroupRows + 1>, MaxRoleGroup + 1> RoleGroups{};
};

// The computer players' turn: every 100th tick each computer player in the game assesses and
// decides.
void ComputerPlayersStep(Game& g);
void AssessPlayer(Game& g, uint8_t p);
void ComputerDecide(Game& g, uint8_t p);
// Lists every stride-th unit of player p by role, from a random start.
void UpdateRoleGroups(Game& g, uint8_t p, uint8_t stride);
// Gives command to every unit of role k but the last listed one; a preferred role above RoleNone
// also becomes theirs.
void OrderRoleGroup(Game& g, uint8_t p, int32_t k, uint8_t command, int32_t preferred);
// Raised when a computer player's Core is hit; AIDefending gathers its forces at the Core.
void AlertComputer(Game& g, uint8_t p, int32_t mode);
void DefendBase(Game& g, uint8_t p);
