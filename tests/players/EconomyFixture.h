// A game after the fixed opening: three players with their Cores (units 1..3), player 3's three
// anti-air platforms (units 4..6) and the quark fields.
#pragma once

#include <memory>
#include <string_view>

#include "shell/Game.h"
#include "shell/MainProcess.h"

constexpr uint8_t Human = 1;  // the opening's HumanPlayer

inline std::unique_ptr<Game> NewOpening() {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    return g;
}

// The first active message with exactly this text, or nullptr.
inline const Message* FindMessage(const Game& g, std::string_view text) {
    for (const Message& m : g.Messages)
        if (m.Active && m.Text == text)
            return &m;
    return nullptr;
}

inline int16_t CountUnits(const Game& g, uint8_t owner, uint8_t type) {
    int16_t n = 0;
    for (size_t i = 1; i < g.Units.size(); ++i)
        if (g.Units[i].Active != 0 && g.Units[i].Owner == owner && g.Units[i].UnitType == type)
            ++n;
    return n;
}

// Takes every free unit slot, so that the next CreateUnit finds none.
inline void FillUnitTable(Game& g) {
    for (size_t i = 1; i < g.Units.size(); ++i)
        if (g.Units[i].Active == 0) {
            g.Units[i].Active = UnitActive;
            g.Units[i].Owner = 5;
            g.Units[i].UnitType = Turret;
        }
}
