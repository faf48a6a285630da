/*
 * Pins the contents of the weapon table that InitWeaponTypes writes into a Game, so that an
 * accidental change to a balance value fails a test. The tests get their Game from the helper
 * below and read it without running any simulation. One test compares the first 17 entries with a
 * literal copy of the table, the next expects the entries after them to be zero in the fields it
 * reads, and the last checks the world settings that the same call stores. An entry's position is
 * its identity here, so inserting, removing or reordering weapons means changing the literal rows
 * and the start of the zero range together.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/Entities.h"
#include "shell/Game.h"

namespace {
// InitWeaponTypes is the sole setup step, so a value seen by a test comes either from that call or
// from the construction of Game.
std::unique_ptr<Game> GameWithWeapons() {
    auto g = std::make_unique<Game>();
    InitWeaponTypes(*g);
    return g;
}
}  // namespace

TEST(WeaponTypes, RowsHoldTheirValues) {
    auto g = GameWithWeapons();
    // The rows below are filled by position, so the order of these fields must match the columns.
    // Swapping two neighbours of the same type, such as tracer and thickness, would still compile
    // and compare the wrong columns.
    struct Row {
        int16_t damage, blast;
        uint8_t kind;
        int32_t colour;
        uint8_t tracer, thickness, trail, flashes;
        int16_t speed;
        bool homing, ballistic;
        uint8_t shake;
        int16_t lifetime, groundBurst;
        float critical, knock;
        bool expires, shadow;
    };
    // clang-format off
    const Row rows[] = {
        {   2,   0, 0, 0x707070, 1, 1, 0,   0, 10, true,  false,   0,   10,  0, 0.0f,   0,   false, false},
        { 200,  95, 2, 0x000000, 1, 1, 0, 150, 10, true,  false,   0,    1,  0, 0.0f,   0,   false, false},
        {  30,   0, 2, 0x0000FF, 1, 1, 2,  40, 18, true,  false,   0,   18,  0, 0.005f, 0,   true,  true },
        {  40,  40, 1, 0xFFFFFF, 3, 1, 1, 100, 18, true,  false,   0,  120,  0, 0.01f,  100, false, true },
        { 600, 100, 3, 0xFFAE7A, 3, 2, 1, 100, 20, false, false,   0,    1,  0, 0.2f,   0,   false, false},
        {  30,   0, 3, 0x005CFF, 1, 1, 0,   0, 10, false, false,   0,    1,  0, 0.05f,  0,   false, false},
        { 100, 100, 1, 0xFFFFFF, 3, 1, 1, 100, 12, false, true,   20, 1000, 20, 0.01f,  300, false, true },
        {  80,  60, 2, 0x60A0FF, 1, 2, 0,  50, 10, false, true,   14,  500,  4, 0.01f,  0,   false, true },
        { 100,  20, 1, 0xA0A0FF, 4, 1, 1, 100, 18, true,  false,   0,  240,  0, 0.1f,   0,   false, true },
        {  80,  20, 1, 0xA0A0FF, 4, 1, 1, 100,  8, false, false,   0,   80,  2, 0.08f,  0,   true,  true },
        { 200,  60, 2, 0x939393, 4, 1, 0, 100,  0, false, true,   15,  120, 10, 0.1f,   200, false, true },
        {3000, 500, 4, 0xFFFF3E, 1, 2, 4, 100,  0, false, true,  100,  400,  0, 0.0f,   0,   false, true },
        {  80,  40, 1, 0xFFFFFF, 1, 1, 0, 100,  7, false, true,    9,  100,  0, 0.02f,  0,   false, true },
        { 100,  40, 7, 0xC00000, 2, 2, 5,  10,  5, true,  false,   6,  100,  0, 0.1f,   0,   false, true },
        { 200,  50, 7, 0xC0C000, 5, 2, 5,  60, 25, true,  false,   6,   50,  0, 0.1f,   0,   false, true },
        { 125,   0, 0, 0xFFFFFF, 1, 2, 0,  20, 40, false, false,   0,   30, 10, 0.33f,  250, false, true },
        {  10,   0, 0, 0x80B9D4, 5, 1, 0,  10, 25, false, false,   0,   25,  0, 0.007f, 200, false, true },
    };
    // clang-format on
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        // Row i is compared with weapon i, which is why a row added in the middle shifts the
        // expectations for those after it.
        const WeaponType& w = g->WeaponTypes[i];
        // EXPECT_EQ carries on after a mismatch, and the trace adds the weapon index to the
        // failure message.
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Damage, r.damage);
        EXPECT_EQ(w.BlastRadius, r.blast);
        EXPECT_EQ(w.DamageKind, r.kind);
        EXPECT_EQ(w.CastsShadow, r.shadow);
        EXPECT_EQ(w.Colour, r.colour);
        EXPECT_EQ(w.TracerLength, r.tracer);
        EXPECT_EQ(w.Thickness, r.thickness);
        EXPECT_EQ(w.TrailKind, r.trail);
        EXPECT_EQ(w.FlashCount, r.flashes);
        EXPECT_EQ(w.Speed, r.speed);
        EXPECT_EQ(w.Homing, r.homing);
        EXPECT_EQ(w.Ballistic, r.ballistic);
        EXPECT_EQ(w.ShakeAmount, r.shake);
        EXPECT_EQ(w.Lifetime, r.lifetime);
        EXPECT_EQ(w.GroundBurstSize, r.groundBurst);
        // The float comparison is exact. It holds because a literal such as 0.005f gives the same
        // bits on both sides; a factor obtained by arithmetic might differ in the last bit.
        EXPECT_EQ(w.CriticalFactor, r.critical);
        EXPECT_EQ(w.KnockFactor, r.knock);
        EXPECT_EQ(w.ExplodesOnExpiry, r.expires);
    }
}

TEST(WeaponTypes, UnusedEntriesStayZero) {
    auto g = GameWithWeapons();
    // Starts right after the 17 rows checked above, indices 0 to 16.
    for (size_t i = 17; i < g->WeaponTypes.size(); ++i) {
        const WeaponType& w = g->WeaponTypes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Damage, 0);
        EXPECT_EQ(w.BlastRadius, 0);
        EXPECT_EQ(w.Colour, 0);
        EXPECT_EQ(w.Speed, 0);
        EXPECT_EQ(w.Lifetime, 0);
        EXPECT_FALSE(w.Homing || w.Ballistic || w.CastsShadow || w.ExplodesOnExpiry);
        EXPECT_EQ(w.CriticalFactor, 0.0f);
        EXPECT_EQ(w.KnockFactor, 0.0f);
    }
}

TEST(WorldConstants, AreSetBesideTheWeapons) {
    auto g = GameWithWeapons();
    EXPECT_EQ(g->GroundColour, 0x2A4011);
    EXPECT_EQ(g->ShadowColour, 0x0E1506);
    EXPECT_EQ(g->WorldWidth, 3000);
    EXPECT_EQ(g->WorldHeight, 3000);
    // This is the float 0.1f written out as a double. Comparing with the double literal 0.1 would
    // fail, since the two differ from about the ninth decimal on.
    EXPECT_EQ(static_cast<double>(g->Gravity), 0.100000001490116119384765625);
}
