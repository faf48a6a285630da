// The opening watched from its start by the end screen's statistics, for the tests of the
// statistics and of the end screen: the test decides what happens.
#pragma once

#include <cstdint>
#include <memory>

#include "app/GameStatistics.h"
#include "interface/FakeInputDevices.h"
#include "shell/Game.h"

constexpr uint8_t Kelvorn = 1, Computer1 = 2, Computer2 = 3;

struct WatchedGame {
    FakeInputDevices devices;
    std::unique_ptr<Game> g = std::make_unique<Game>();
    std::unique_ptr<GameStatistics> stats = std::make_unique<GameStatistics>();

    WatchedGame() {
        g->Devices = &devices;
        StartUp(*g);
        stats->Start(*g);
    }
    // A tick of the game itself.
    void Tick() {
        RunTick(*g);
        stats->AfterTick(*g);
    }
    // A tick whose changes the test made by hand.
    void Seen() {
        ++g->Tick;
        stats->AfterTick(*g);
    }
    Unit& Add(uint8_t type, uint8_t owner, float x, float y) {
        const int16_t i = CreateUnit(*g, type, Vector3{x, y, 0}, owner);
        return g->Units[i];
    }
    int16_t IndexOf(const Unit& u) const { return static_cast<int16_t>(&u - g->Units.data()); }
    const PlayerTotals& Totals(uint8_t p) const { return stats->Totals(p); }
    void DestroyCore(uint8_t player) {
        DestroyUnit(*g, g->Players[player].CoreUnit);
        Seen();
    }
};
