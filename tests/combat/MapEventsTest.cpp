// The meteor event: the fall onto the target, the impact and its payload, and the slot rule of
// meteors and markers.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"

using namespace combat_test;

namespace {

// Inactive slots count as nothing, whatever Amount they still hold, so the sum can be compared
// directly with a payload.
int32_t QuarksOnTheGround(const Game& g) {
    int32_t sum = 0;
    for (const QuarkPiece& piece : g.QuarkPieces)
        sum += piece.Active ? piece.Amount : 0;
    return sum;
}

}  // namespace

TEST(MapEvents, SlowestMeteorLandsOnItsTargetAfter500Ticks) {
    auto g = NewBattlefield();
    const Vector3 target{1200, 800, 0};
    NextDrawIs(*g, 0.0f, 2);  // the third draw sets the fall speed: 10 per tick
    const uint8_t j = SpawnMeteor(*g, target);
    const Meteor& m = g->Meteors[j];
    ASSERT_FLOAT_EQ(m.Velocity.z, -10);
    EXPECT_FLOAT_EQ(m.Position.z, 5000);
    EXPECT_GE(m.Payload, 2000);
    EXPECT_LE(m.Payload, 12000);
    // Taken as a copy at launch, so the landing tolerance below does not depend on what the impact
    // leaves in Velocity.
    const Vector3 step = m.Velocity;

    // From 5000 at 10 per tick the height is 0 after 500 moves, and the meteor must still be
    // active then: the landing comes with move 501.
    for (int tick = 1; tick <= 500; ++tick) {
        MoveMeteors(*g);
        ASSERT_TRUE(m.Active) << tick;
    }
    // 80 lies above the 50 that the impact sets, so an impact that merely kept the larger value
    // would be caught.
    g->ScreenShake = 80;
    MoveMeteors(*g);
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(m.Position.z, 0);
    // The landing may miss the target by one tick's step sideways; the 0.1 leaves room for
    // rounding.
    EXPECT_LE(std::fabs(m.Position.x - target.x), std::fabs(step.x) + 0.1f);
    EXPECT_LE(std::fabs(m.Position.y - target.y), std::fabs(step.y) + 0.1f);
    EXPECT_EQ(g->ScreenShake, 50);  // set, not raised
    EXPECT_EQ(QuarksOnTheGround(*g), m.Payload);
}

TEST(MapEvents, ImpactBlastsEveryPlayerNearTheCentre) {
    auto g = NewBattlefield();
    PlainType(*g, PlasmaTank, LocomotionGround);
    PlaceUnit(*g, 1, PlasmaTank, 1, {500, 500, 0});
    PlaceUnit(*g, 2, PlasmaTank, 2, {600, 500, 0});
    PlaceUnit(*g, 3, PlasmaTank, 3, {800, 500, 0});  // on the rim of 300: untouched
    Meteor& m = g->Meteors[1];
    m.Active = true;
    m.Position = {500, 500, -3};
    m.Payload = 2000;
    MeteorImpact(*g, 1);
    // Damage is read as the loss from 30000 hit points, the value the untouched Units[3] must
    // still have at the end.
    const int16_t atCentre = 30000 - g->Units[1].HitPoints;
    const int16_t atHundred = 30000 - g->Units[2].HitPoints;
    EXPECT_GE(atCentre, 1600);  // 2000 times 0.8..1.2
    EXPECT_LE(atCentre, 2400);
    EXPECT_GT(atHundred, 0);
    EXPECT_LT(atHundred, atCentre);
    EXPECT_EQ(g->Units[3].HitPoints, 30000);
}

TEST(MapEvents, PayloadIsScatteredIntoPiecesThatSumToIt) {
    for (int16_t payload : {2000, 50, 1, 11999}) {
        auto g = NewBattlefield();
        ScatterMeteorQuarks(*g, payload, {300, 300, 0});
        EXPECT_EQ(QuarksOnTheGround(*g), payload);
        int pieces = 0;
        for (const QuarkPiece& piece : g->QuarkPieces) {
            if (!piece.Active)
                continue;
            ++pieces;
            EXPECT_LE(piece.Amount, 1000);
            EXPECT_GT(piece.Velocity.z, -0.0001f);  // made on the ground: they pop upwards
        }
        // Integer division gives a lower bound: 11999 asks for 11 pieces here, while for 50 and 1
        // it asks for none and the sum above is what demands a piece.
        EXPECT_GE(pieces, payload / 1000);
    }
}

TEST(MapEvents, FifteenStrikesFillSlotsOneToNineAndKeepReusingTen) {
    auto g = NewBattlefield();
    // Strike k aims at x = 100 * k, so a marker's x tells which strike holds the slot: 1 to 9 keep
    // theirs, and 10 to 15 overwrite slot 10 in turn.
    for (int k = 1; k <= 15; ++k)
        MeteorStrike(*g, Vector3{100.0f * k, 200, 0});
    for (int j = 1; j <= MaxMeteors; ++j) {
        EXPECT_TRUE(g->Meteors[j].Active) << j;
        ASSERT_TRUE(g->MapMarkers[j].Active) << j;
        EXPECT_EQ(g->MapMarkers[j].Text, "Impact");
        EXPECT_EQ(g->MapMarkers[j].TimeLeft, 200);
    }
    EXPECT_FALSE(g->Meteors[0].Active);
    EXPECT_FALSE(g->MapMarkers[0].Active);
    for (int j = 1; j < MaxMapMarkers; ++j)
        EXPECT_FLOAT_EQ(g->MapMarkers[j].Position.x, 100.0f * j);
    EXPECT_FLOAT_EQ(g->MapMarkers[MaxMapMarkers].Position.x, 1500);  // the last strike's
    // A freed slot below 10 is taken again first.
    g->Meteors[4].Active = false;
    g->MapMarkers[4].Active = false;
    EXPECT_EQ(SpawnMeteor(*g, {}), 4);
    EXPECT_EQ(AddMarker(*g, {}, "Impact", 5), 4);
}

TEST(MapEvents, MarkerLivesExactlyItsTime) {
    auto g = NewBattlefield();
    const uint8_t j = AddMarker(*g, {10, 20, 0}, "Impact", 200);
    // Runs 199 agings, which leave one tick of the 200; the call after the check uses it up.
    for (int tick = 1; tick < 200; ++tick)
        AgeMarkers(*g);
    EXPECT_TRUE(g->MapMarkers[j].Active);
    AgeMarkers(*g);
    EXPECT_FALSE(g->MapMarkers[j].Active);
}
