// Whole ticks of a small battle: units find each other, fight, shoot aircraft down and die, and
// a meteor called down on the field lands, blasts and leaves its quarks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/Game.h"

namespace {

// Players 4 and 5 never take part in the game, so no computer player gives these armies orders
// of its own; they fight on their hunting orders alone, far from the opening position.
std::vector<int16_t> RaiseArmies(Game& g) {
    std::vector<int16_t> units;
    auto raise = [&](uint8_t type, uint8_t owner, float x, float y) {
        const Vector3 at{x, y, static_cast<float>(g.UnitTypes[type].CruiseAltitude)};
        const int16_t u = CreateUnit(g, type, at, owner);
        g.Units[u].Order = Hunting;
        units.push_back(u);
    };
    for (int k = 0; k < 4; ++k) {
        raise(PlasmaTank, 4, 2600.0f + 30 * k, 2600);
        raise(Firestorm, 4, 2600.0f + 30 * k, 2560);
        raise(PlasmaTank, 5, 2600.0f + 30 * k, 2800);
        raise(Interceptor, 5, 2600.0f + 30 * k, 2900);
    }
    return units;
}

}  // namespace

TEST(Battle, ArmiesFightShootDownAircraftAndDie) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    const std::vector<int16_t> units = RaiseArmies(*g);
    const Vector3 start = g->Units[units[0]].Position;

    bool shotsFlew = false;
    bool aircraftFell = false;
    for (int tick = 0; tick < 2000; ++tick) {
        RunTick(*g);
        for (const Projectile& p : g->Projectiles)
            shotsFlew |= p.Active && p.Attacker > 0 && g->Units[p.Attacker].Owner >= 4;
        for (int16_t u : units)
            aircraftFell |= g->Units[u].Active != 0 && g->Units[u].Falling;
    }

    int destroyed = 0;
    for (int16_t u : units)
        destroyed += g->Units[u].Active == 0 || g->Units[u].Owner < 4 ? 1 : 0;
    EXPECT_TRUE(shotsFlew);
    EXPECT_TRUE(aircraftFell);
    EXPECT_GT(destroyed, 0);
    const Vector3 now = g->Units[units[0]].Position;
    EXPECT_TRUE(now.x != start.x || now.y != start.y || g->Units[units[0]].Active == 0);
}

TEST(Battle, MeteorCalledDownLandsBlastsAndLeavesItsPayload) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    const Vector3 target{2500, 2500, 0};
    const int16_t tank = CreateUnit(*g, PlasmaTank, target, 4);
    g->QuarkPieces = {};  // the opening fields take most slots; count only what falls here

    MeteorStrike(*g, target);
    const int16_t payload = g->Meteors[1].Payload;
    int ticks = 0;
    while (g->Meteors[1].Active && ticks < 600) {
        RunTick(*g);
        ++ticks;
    }
    EXPECT_GE(ticks, 251);
    EXPECT_LE(ticks, 501);
    EXPECT_FALSE(g->MapMarkers[1].Active);  // the marker ends long before the meteor lands
    EXPECT_EQ(g->Units[tank].Active, 0);    // 2000 at the centre is more than a tank takes
    EXPECT_EQ(g->ScreenShake, 49);  // 50 at the impact, lowered by the input step of its tick
    int32_t quarksAfter = 0;
    for (const QuarkPiece& piece : g->QuarkPieces)
        quarksAfter += piece.Active ? piece.Amount : 0;
    // The payload, and the tank's own wreck, lie on the ground now (none is harvested this fast).
    EXPECT_EQ(quarksAfter, payload + g->UnitTypes[PlasmaTank].Cost);
}
