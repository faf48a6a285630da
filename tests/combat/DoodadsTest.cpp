/*
 * Checks the short-lived visual effects: sparks, rings, beams and tumbling debris, from spawning
 * through ageing to the freeing of their slots. Each case starts from a fresh world, spawns or
 * emits something, steps it with UpdateEffects or UpdateDebris and then reads the slot tables
 * directly. Expectations that name a slot rely on an empty table filling from slot 0. Where chance
 * decides the outcome, the random seed is set just before the call under test, so the number and
 * order of draws inside that call matter.
 */
#include "combat/Doodads.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"

namespace {

constexpr Vector3 OnScreen{400, 500, 100};  // projects to (400, 200), ground line 300
constexpr Vector3 OffScreen{400, 2000, 0};

// Works for any of the effect tables, as it needs only an Active member. It walks the whole table,
// so the extra overflow slot at the end is counted too.
template <typename Table>
int CountActive(const Table& table) {
    int n = 0;
    for (const auto& e : table)
        n += e.Active ? 1 : 0;
    return n;
}

}  // namespace

TEST(Effects, DetonationSparksFadeToDarkGreyOverTheirLife) {
    auto g = MakeWorld();
    // Off screen on purpose: a spark once made moves and ages wherever it is.
    SpawnSpark(*g, Vector3{400, 2000, 1000}, Vector3{0.5f, 0, 0}, 0xFFFFFF, 0x070707, 30, false);
    // Twenty-nine updates leave a spark of life 30 on its last tick; the thirtieth, below, ends
    // it.
    for (int t = 1; t < 30; ++t)
        UpdateEffects(*g);
    ASSERT_TRUE(g->Sparks[0].Active);
    EXPECT_FLOAT_EQ(g->Sparks[0].Position.x, 400 + 29 * 0.5f);
    UpdateEffects(*g);
    EXPECT_FALSE(g->Sparks[0].Active);
    // Freeing a slot leaves its fields readable. Each channel has lost 7 thirty times: 255 - 210 =
    // 45, which is 0x2D.
    EXPECT_EQ(g->Sparks[0].Colour, 0x2D2D2D);
}

TEST(Effects, FadingBorrowsBetweenChannels) {
    auto g = MakeWorld();
    EmitKind(*g, OnScreen, AntimatterTrail);
    ASSERT_EQ(CountActive(g->Sparks), 5);
    EXPECT_EQ(g->Sparks[0].Colour, 0xF0F000);
    UpdateEffects(*g);
    // The fade is subtracted from the packed colour as one whole number: 0xF0F000 - 0x010202 =
    // 0xEFEDFE. The low byte wraps to 0xFE and takes one more from the middle byte, giving 0xED
    // instead of 0xEE.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g->Sparks[i].Colour, 0xEFEDFE) << i;  // red ran below 0 and borrowed from green
}

TEST(Effects, SparksEndOnTheGroundAndFallOnlyWhenAsked) {
    auto g = MakeWorld();
    SpawnSpark(*g, Vector3{0, 0, 0.25f}, Vector3{}, 0xFFFFFF, 0, 50, true);
    SpawnSpark(*g, Vector3{0, 0, 0.25f}, Vector3{}, 0xFFFFFF, 0, 50, false);
    UpdateEffects(*g);
    // The fall gets faster by 0.1 an update: the first leaves the spark at 0.15, still above the
    // ground, and the second takes 0.2.
    EXPECT_TRUE(g->Sparks[0].Active);
    UpdateEffects(*g);  // 0.25 - 0.1 - 0.2 < 0
    EXPECT_FALSE(g->Sparks[0].Active);
    EXPECT_TRUE(g->Sparks[1].Active);
    EXPECT_EQ(g->Sparks[1].Position.z, 0.25f);
}

TEST(Effects, SparksAreOnlyEmittedOnScreen) {
    auto g = MakeWorld();
    // Emissions that are turned down must not draw random numbers either, so the seed is compared
    // afterwards.
    const uint32_t seed = g->RandomSeed;
    EmitSparks(*g, OffScreen, 5.0f, 10, 0xFFFFFF, 0x070707, 30, true);
    // These two are asked for on screen, so it is the kind alone that yields no sparks.
    EmitKind(*g, OnScreen, NoSparks);
    EmitKind(*g, OnScreen, 8);
    EXPECT_EQ(CountActive(g->Sparks), 0);
    EXPECT_EQ(g->RandomSeed, seed);

    EmitSparks(*g, OnScreen, 5.0f, 10, 0xFFFFFF, 0x070707, 30, true);
    EXPECT_EQ(CountActive(g->Sparks), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(std::abs(g->Sparks[i].Velocity.x), 5.0f);
        EXPECT_TRUE(g->Sparks[i].Falls);
    }
}

TEST(Effects, UnitTrailsFollowCloakAndFall) {
    struct Case {
        bool cloaked, falling;
        int sparks;
    };
    // A cloak hides the exhaust, but falling outweighs the cloak and gives the denser trail. Each
    // case has its own world so that the counts do not add up.
    for (const Case& c : {Case{false, false, 3}, Case{true, false, 0}, Case{true, true, 20}}) {
        auto g = MakeWorld();
        const int16_t u = CreateUnit(*g, Interceptor, OnScreen, 1);  // AircraftExhaust
        g->Units[u].Cloaked = c.cloaked;
        g->Units[u].Falling = c.falling;
        EmitUnitTrail(*g, u);
        EXPECT_EQ(CountActive(g->Sparks), c.sparks);
    }
}

TEST(Effects, TheLastSparkSlotTakesTheOverflow) {
    auto g = MakeWorld();
    // The colour serves as the spark's serial number. Numbers 0 to MaxSparks - 1 fill the ordinary
    // slots, number MaxSparks goes into the extra slot at the end, and number MaxSparks + 1
    // replaces it there.
    for (int i = 0; i < MaxSparks + 2; ++i)
        SpawnSpark(*g, Vector3{}, Vector3{}, i, 0, 10, false);
    EXPECT_EQ(g->Sparks[MaxSparks - 1].Colour, MaxSparks - 1);
    EXPECT_EQ(g->Sparks[MaxSparks].Colour, MaxSparks + 1);
}

// Slots freed in the middle of a full table are taken again lowest first, before the overflow.
TEST(Effects, ASparkThatEndsFreesItsSlotForTheNextOne) {
    auto g = MakeWorld();
    // Only sparks 7 and 300 have a life of one update. The rest hang still at height 10, so the
    // ground cannot end them early.
    for (int i = 0; i <= MaxSparks; ++i)
        SpawnSpark(*g, Vector3{0, 0, 10}, Vector3{}, i, 0, i == 7 || i == 300 ? 1 : 50, false);
    UpdateEffects(*g);
    ASSERT_FALSE(g->Sparks[7].Active);
    ASSERT_FALSE(g->Sparks[300].Active);
    // Two colours refill the gaps; 1002 then goes to the overflow slot and is replaced there by
    // 1003.
    const int colours[] = {1000, 1001, 1002, 1003};
    for (int c : colours)
        SpawnSpark(*g, Vector3{0, 0, 10}, Vector3{}, c, 0, 50, false);
    EXPECT_EQ(g->Sparks[7].Colour, 1000);
    EXPECT_EQ(g->Sparks[300].Colour, 1001);
    EXPECT_EQ(g->Sparks[MaxSparks].Colour, 1003);
    EXPECT_EQ(g->Sparks[MaxSparks - 1].Colour, MaxSparks - 1);
    // Emptied all at once, the table fills from slot 0 again.
    for (int t = 0; t < 50; ++t)
        UpdateEffects(*g);
    ASSERT_EQ(CountActive(g->Sparks), 0);
    SpawnSpark(*g, Vector3{0, 0, 10}, Vector3{}, 2000, 0, 50, false);
    EXPECT_EQ(g->Sparks[0].Colour, 2000);
}

TEST(Effects, RingsGrowAndFadeOverTheirLife) {
    auto g = MakeWorld();
    SpawnRing(*g, OnScreen, 2.0f, 0xFFFFFF, 20);
    // The step divides by the life plus one, so a ring of life 20 still has 1/21 of its brightness
    // at its last update and never reaches zero.
    EXPECT_FLOAT_EQ(g->Rings[0].FadeStep, 1.0f / 21.0f);
    for (int t = 1; t < 20; ++t)
        UpdateEffects(*g);
    EXPECT_TRUE(g->Rings[0].Active);
    UpdateEffects(*g);
    EXPECT_FALSE(g->Rings[0].Active);
    EXPECT_NEAR(g->Rings[0].Brightness, 1.0f / 21.0f, 1e-5);
    // The radius grows by the given speed each update: 20 times 2.
    EXPECT_FLOAT_EQ(g->Rings[0].Radius, 40.0f);
}

TEST(Effects, BeamsFadeByTheirStep) {
    auto g = MakeWorld();
    SpawnBeam(*g, Vector3{}, OnScreen, 0xFFAE7A, 0.05f, 20);
    for (int t = 0; t < 10; ++t)
        UpdateEffects(*g);
    // A beam's fade step is given apart from its life: ten updates of 0.05 take half the
    // brightness, while the life drops from 20 to 10.
    EXPECT_NEAR(g->Beams[0].Brightness, 0.5f, 1e-5);
    EXPECT_EQ(g->Beams[0].Life, 10);
}

TEST(Effects, DebrisOverflowKeepsReplacingTheLastSlot) {
    auto g = MakeWorld();
    // As with sparks, the ordinary slots fill in order and one extra slot at index MaxDebris takes
    // whatever comes after.
    for (int i = 0; i < MaxDebris; ++i)
        ASSERT_EQ(SpawnDebris(*g, OnScreen, 4, 10, 0x808080), i);
    EXPECT_EQ(SpawnDebris(*g, OnScreen, 4, 10, 1), MaxDebris);
    EXPECT_EQ(SpawnDebris(*g, OnScreen, 4, 10, 2), MaxDebris);
    EXPECT_EQ(g->Debris[MaxDebris].Colour, 2);
}

TEST(Effects, ANewDebrisPieceIsWithinItsRanges) {
    auto g = MakeWorld();
    // Filling the table gives many random samples, each in a slot of its own.
    for (int i = 0; i < MaxDebris; ++i) {
        const DebrisPiece& d = g->Debris[SpawnDebris(*g, OnScreen, 5, 10, 0)];
        EXPECT_GE(d.VelocityZ, 0.0f);
        EXPECT_LE(std::abs(d.VelocityX), 0.5f);
        EXPECT_GE(d.TimeLeft, 60);
        EXPECT_LE(d.TimeLeft, 240);
        EXPECT_GE(d.PointCount, 2);
        EXPECT_LE(d.PointCount, 4);
        // Each coordinate may reach 1.2 times the size, so a corner lies at most the square root
        // of two times that away: about 8.49 for size 5.
        for (size_t k = 0; k < d.PointCount; ++k)
            EXPECT_LE(std::hypot(d.Shape[k].x, d.Shape[k].y), 5.0f * 1.2f * 1.4143f);
    }
}

TEST(Effects, ABouncingPieceMayVanishOrSplit) {
    struct Case {
        double c;  // the draw deciding the piece's fate
        int active;
    };
    // One draw each for a piece that vanishes, one that bounces on whole and one that splits in
    // two.
    for (const Case& c : {Case{0.29, 0}, Case{0.5, 1}, Case{0.93, 2}}) {
        auto g = MakeWorld();
        const int16_t d = SpawnDebris(*g, OnScreen, 4, 10, 0x123456);
        DebrisPiece& p = g->Debris[d];
        p.Position.z = 0.5f;
        p.VelocityZ = -1.0f;  // below the ground after this update
        // The fate is not the first draw of the update, hence the 8. Adding or removing a draw
        // ahead of it in UpdateDebris would shift the sequence and break this test.
        g->RandomSeed = SeedGiving(c.c, 8);
        UpdateDebris(*g, d);
        EXPECT_EQ(CountActive(g->Debris), c.active) << c.c;
        // Both halves of a split piece must keep the colour of the original.
        for (const DebrisPiece& piece : g->Debris) {
            if (piece.Active) {
                EXPECT_EQ(piece.Colour, 0x123456);
            }
        }
    }
}

TEST(Effects, DebrisTumblesAndIsPlacedForDrawing) {
    auto g = MakeWorld();
    const int16_t d = SpawnDebris(*g, OnScreen, 4, 10, 0);
    DebrisPiece& p = g->Debris[d];
    // A quarter turn about z takes the point (3, 0, 0) to (0, -3, 0). With no sideways speed, the
    // spin alone moves it.
    p.Spin = {0, 0, 90};
    p.Shape[0] = {3, 0, 0};
    p.VelocityX = p.VelocityY = 0;
    p.VelocityZ = 0.05f;  // hovers for this tick
    UpdateDebris(*g, d);
    EXPECT_NEAR(p.Shape[0].x, 0.0f, 1e-5);
    EXPECT_NEAR(p.Shape[0].y, -3.0f, 1e-5);
    // The piece's view point is (400, 200); the offset's y runs right, its x runs up.
    EXPECT_NEAR(p.ScreenPoints[0].x, 400 - 3.0f, 1e-4);
    EXPECT_NEAR(p.ScreenPoints[0].y, 200.0f, 1e-4);
    EXPECT_EQ(CountActive(g->Sparks), 2) << "slot 0 smoulders";

    p.TimeLeft = 1;
    UpdateDebris(*g, d);
    EXPECT_FALSE(p.Active);
}

TEST(Effects, AWreckBreaksIntoPiecesOfItsOwnersColours) {
    auto g = MakeWorld();
    const int16_t u = CreateUnit(*g, ReaverTank, Vector3{400, 500, 30}, 2);  // mass 600
    // Seeded after CreateUnit, so that no draw made there can use up the chosen one. The sum
    // rounds to 9, and the 2 added gives 11 pieces.
    g->RandomSeed = SeedGiving(0.5);                                         // n = round(6 + 3) + 2
    BreakUpUnit(*g, u);
    EXPECT_EQ(CountActive(g->Debris), 11);
    const Player& owner = g->Players[2];
    for (const DebrisPiece& d : g->Debris) {
        if (d.Active) {
            EXPECT_TRUE(d.Colour == owner.Palette[6] || d.Colour == owner.Palette[0]) << d.Colour;
        }
    }
}

TEST(Effects, AGroundBurstThrowsUpDirtColouredPieces) {
    auto g = MakeWorld();
    // A draw of 0.5 scales the requested 10 by exactly 1.0.
    g->RandomSeed = SeedGiving(0.5);                  // n = round(1.0 * 10)
    SpawnGroundBurst(*g, Vector3{400, 500, 50}, 10);  // high enough that no piece lands at once
    EXPECT_EQ(CountActive(g->Debris), 10);
    for (const DebrisPiece& d : g->Debris) {
        if (!d.Active)
            continue;
        // Each channel lies between the ground's and the light green's.
        for (int shift : {0, 8, 16}) {
            const int c = (d.Colour >> shift) & 0xFF;
            const int a = (g->GroundColour >> shift) & 0xFF;
            const int b = (0x70F070 >> shift) & 0xFF;
            // The ground's channel may be above or below the green's, so the bounds are sorted for
            // each channel.
            EXPECT_GE(c, std::min(a, b));
            EXPECT_LE(c, std::max(a, b));
        }
    }
}
