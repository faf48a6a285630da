// A game ready for drawing tests: tables, camera and counters initialised, a recording canvas as
// the surface, and two players with palettes whose every shade is told apart.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "render/RecordingCanvas.h"
#include "shell/Game.h"

constexpr uint8_t TestWeapon = WeaponTypeCount - 1;  // a slot the game never uses, free for a test

struct DrawFixture : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    RecordingCanvas canvas;

    void SetUp() override {
        InitAngleTables(*g);
        InitWeaponTypes(*g);
        InitUnitTypes(*g);
        InitCamera(*g);
        InitCounters(*g);
        g->HumanPlayer = 1;
        for (uint8_t p = 1; p <= 2; ++p)
            for (uint8_t s = 0; s < 7; ++s)
                g->Players[p].Palette[s] = 0x010000 * p + 0x10 * (s + 1);
        g->Surface = &canvas;
    }

    // A live unit of the type and owner, placed at the position; WorkPoint holds its projection.
    int16_t PlaceUnit(int16_t slot, uint8_t type, uint8_t owner, Vector3 position) {
        Unit& u = g->Units[slot];
        u = Unit{};
        u.Active = UnitActive;
        u.UnitType = type;
        u.Owner = owner;
        u.Position = position;
        u.HitPoints = g->UnitTypes[type].MaxHitPoints;
        Project(position);
        return slot;
    }

    bool Project(const Vector3& p) {
        return ProjectPoint(*g, static_cast<int32_t>(p.x), static_cast<int32_t>(p.y),
                            static_cast<int32_t>(p.z), g->WorkPoint);
    }

    int32_t Shade(uint8_t player, uint8_t shade) const { return g->Players[player].Palette[shade]; }
};
