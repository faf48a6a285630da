// Squads: founding, filling, selecting and naming.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"
#include "players/PlayerModule.h"
#include "text/TextDisplay.h"

struct Game;

// A numbered group of one player's units. In use while MemberCount > 0. The list may hold units
// that have since joined another squad, or one unit twice; only RemoveFromSquad takes them out.
constexpr int16_t MaxSquadMembers = 250;  // Members 0..MaxSquadMembers
constexpr uint8_t MaxSquads = 100;        // squads 1..MaxSquads of each player

struct Squad {
    Squad() { Name.reserve(MessageTextCapacity); }  // names are drawn during play

    std::array<int16_t, MaxSquadMembers + 1>
        Members{};  // unit indices packed from 0 in joining order
    int16_t MemberCount = 0;
    std::string Name;  // drawn when the first member joins
};

struct SquadsState {
    // [player][squad]; player slot 0 and squad slot 0 are never used.
    std::array<std::array<Squad, MaxSquads + 1>, MaxPlayers + 1> Squads{};
};

void AutoAssignSquad(Game& g, int16_t u);
void AssignToSquad(Game& g, uint8_t player, uint8_t n);
// A full list ignores the addition.
void AddToSquad(Game& g, int16_t u, uint8_t player, uint8_t n);
// Takes the unit's first entry out of squad n; a unit that named squad n is then in none.
void RemoveFromSquad(Game& g, int16_t u, uint8_t player, uint8_t n);
void SelectSquad(Game& g, uint8_t player, uint8_t n, bool keep);
void NameSquad(Game& g, uint8_t player, uint8_t n);
