// A small battlefield for the command and order tests: the catalogue loaded, no units yet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string_view>

#include "shell/Game.h"

namespace orders_test {

// Radians in a degree, for expected positions (M_PI is not standard C++).
constexpr double RadiansPerDegree = 3.14159265358979323846 / 180;

class OrdersFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        InitAngleTables(g);
        InitWeaponTypes(g);
        InitUnitTypes(g);
        InitPlayers(g);
        InitCamera(g);
        g.HumanPlayer = 1;
        g.CameraX = 0;
        g.CameraY = 0;
    }

    // Starts again from an empty battlefield, for tables of cases.
    void Restart() {
        game->~Game();
        new (game.get()) Game();
        SetUp();
    }

    int16_t Place(uint8_t type, float x, float y, float z, uint8_t owner, bool selected = false) {
        const int16_t u = CreateUnit(g, type, Vector3{x, y, z}, owner);
        g.Units[u].Selected = selected;
        return u;
    }

    int MessagesReading(std::string_view text) const {
        int n = 0;
        for (const Message& m : g.Messages)
            if (m.Active && m.Text == text)
                ++n;
        return n;
    }

    int ActiveMessages() const {
        int n = 0;
        for (const Message& m : g.Messages)
            n += m.Active ? 1 : 0;
        return n;
    }

    std::unique_ptr<Game> game = std::make_unique<Game>();
    Game& g = *game;
};

}  // namespace orders_test
