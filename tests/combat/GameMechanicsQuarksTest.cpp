/*
 * Follows quark pieces from a wreck's payout until they lie still. DropQuarks splits a unit's cost
 * into pieces, SpawnQuarkPiece puts a single piece into the array, and MoveQuarkPieces advances
 * the pieces by one tick. The tests build a new world for each case and read the QuarkPieces array
 * directly. Scatter comes from the world's random seed, so the bounce test has to set the seed
 * before it spawns its piece.
 */
#include "combat/GameMechanicsQuarks.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

// Amounts come back in slot order. DropQuarks fills an empty array from the front, so the last
// entry is the last piece dropped.
std::vector<int16_t> LivePieceAmounts(const Game& g) {
    std::vector<int16_t> amounts;
    for (const QuarkPiece& p : g.QuarkPieces)
        if (p.Active)
            amounts.push_back(p.Amount);
    return amounts;
}

}  // namespace

TEST(QuarkPieces, AWreckLeavesItsCostInPiecesOfAtMostAThousand) {
    struct Case {
        uint8_t type;
        int16_t cost;  // 0 keeps the table's
    };
    // The cost of 40 is below the usual minimum piece of 50 and must come out as a single piece of
    // 40.
    for (const Case& c : {Case{1, 0}, Case{0, 0}, Case{3, 40}, Case{18, 0}}) {
        auto g = MakeWorld();
        if (c.cost > 0)
            g->UnitTypes[c.type].Cost = c.cost;
        const int16_t u = CreateUnit(*g, c.type, Vector3{400, 500, 0}, 2);
        DropQuarks(*g, u);
        const std::vector<int16_t> amounts = LivePieceAmounts(*g);
        ASSERT_FALSE(amounts.empty());
        int total = 0;
        for (size_t i = 0; i < amounts.size(); ++i) {
            total += amounts[i];
            EXPECT_LE(amounts[i], 1000);
            // The last piece takes what remains and may be smaller than 50, so it is left out of
            // the lower bound.
            if (i + 1 < amounts.size()) {
                EXPECT_GE(amounts[i], 50);
            }
        }
        EXPECT_EQ(total, g->UnitTypes[c.type].Cost) << int(c.type);
        if (c.cost == 40) {
            EXPECT_EQ(amounts, std::vector<int16_t>{40});
        }
    }
}

TEST(QuarkPieces, ABornOnTheGroundPieceBouncesToRest) {
    auto g = MakeWorld();
    g->RandomSeed = SeedGiving(0.9, 3);  // the z draw: upward speed (0.9 - 0.5) * 4 * 2 = 3.2
    SpawnQuarkPiece(*g, Vector3{100, 100, 0}, 10, 4);
    QuarkPiece& p = g->QuarkPieces[0];
    // A piece spawned on the ground is lifted to height 1, otherwise it would count as landed
    // before it moved.
    EXPECT_EQ(p.Position.z, 1.0f);
    EXPECT_FLOAT_EQ(p.Velocity.z, 3.2f);
    const float vx = p.Velocity.x;

    std::vector<float> rebounds;
    // Rest needs both height and vertical speed to be zero, since a bouncing piece can have one of
    // them at zero. The limit of 200 ticks keeps a piece that won't settle from hanging the test.
    for (int tick = 0; tick < 200 && (p.Velocity.z != 0 || p.Position.z != 0); ++tick) {
        // The speed this tick would give without a strike; gravity pulls only on a piece above the
        // ground.
        const float before = p.Velocity.z - (p.Position.z > 0 ? g->Gravity : 0);
        MoveQuarkPieces(*g);
        if (p.Velocity.z > 0 && before < 0) {
            // A strike returns a fifth of the speed, and a rebound slower than 0.5 becomes rest.
            // So 3.3 gives 0.66 and bounces, while the next strike would give about 0.13 and ends
            // the motion.
            EXPECT_FLOAT_EQ(p.Velocity.z, -before * 0.2f);
            EXPECT_GE(p.Velocity.z, 0.5f);
            rebounds.push_back(p.Velocity.z);
            EXPECT_EQ(p.Velocity.x, vx) << "horizontal speed is kept while bouncing";
        }
    }
    EXPECT_EQ(rebounds.size(), 1u);  // 3.2 up comes down at about 3.3, then 0.66, then rest
    EXPECT_EQ(p.Position.z, 0.0f);
    EXPECT_EQ(p.Velocity.x, 0.0f);
    EXPECT_EQ(p.Velocity.y, 0.0f);
    EXPECT_EQ(p.Velocity.z, 0.0f);
    const Vector3 rest = p.Position;
    MoveQuarkPieces(*g);
    EXPECT_EQ(p.Position.x, rest.x);
    EXPECT_EQ(p.Position.z, 0.0f);
}

TEST(QuarkPieces, AnOpeningPieceRestsOnItsFirstGroundContact) {
    auto g = MakeWorld();
    const uint32_t seed = g->RandomSeed;
    SpawnQuarkPiece(*g, Vector3{100, 100, 0}, 500, 0);
    EXPECT_NE(g->RandomSeed, seed) << "the three draws are made even without scatter";
    const QuarkPiece& p = g->QuarkPieces[0];
    EXPECT_EQ(p.Position.z, 1.0f);
    EXPECT_EQ(p.Velocity.z, 0.0f);
    int ticks = 0;
    while (p.Position.z != 0 && ticks < 20) {
        MoveQuarkPieces(*g);
        ++ticks;
        EXPECT_LE(p.Velocity.z, 0.0f) << "it never rebounds";
    }
    EXPECT_EQ(p.Position.z, 0.0f);
    EXPECT_EQ(p.Velocity.z, 0.0f);
    // With a gravity of 0.1 the drops are 0.1, 0.2, 0.3 and 0.4, which use up the height of 1 in
    // about four ticks.
    EXPECT_LE(ticks, 6);
}

TEST(QuarkPieces, TheLastSlotIsReusedWhileTheOthersAreFull) {
    auto g = MakeWorld();
    // Fills indices 0 to MaxQuarkPieces - 1. The next piece takes the extra slot at
    // MaxQuarkPieces, and the one after that overwrites it, so amount 2 is lost.
    for (int i = 0; i < MaxQuarkPieces; ++i)
        SpawnQuarkPiece(*g, Vector3{10, 10, 5}, 1, 0);
    SpawnQuarkPiece(*g, Vector3{20, 10, 5}, 2, 0);
    SpawnQuarkPiece(*g, Vector3{30, 10, 5}, 3, 0);
    EXPECT_EQ(g->QuarkPieces[MaxQuarkPieces].Amount, 3);
    EXPECT_EQ(g->QuarkPieces[MaxQuarkPieces - 1].Amount, 1);
    // A freed ordinary slot is preferred, which leaves the piece in the extra slot alone.
    g->QuarkPieces[7].Active = false;
    SpawnQuarkPiece(*g, Vector3{40, 10, 5}, 4, 0);
    EXPECT_EQ(g->QuarkPieces[7].Amount, 4);
    EXPECT_EQ(g->QuarkPieces[MaxQuarkPieces].Amount, 3);
}
