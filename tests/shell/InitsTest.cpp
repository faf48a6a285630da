/*
 * Runs the start-up sequence on a new game and checks the world it leaves: the first unit slots,
 * the quark fields and their amounts, and that two starts give the same result. StartedGame
 * connects the fake devices, calls StartUp once and then hands the tests its game through the
 * arrow operator. The last test skips start-up and calls ScatterQuarks directly, with a random
 * seed picked to force one known amount.
 */
#include "shell/Inits.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "interface/FakeInputDevices.h"

namespace {

// A game as the start-up sequence leaves it.
struct StartedGame {
    // Declared before g so that it is destroyed after it: the game keeps a pointer to these
    // devices.
    FakeInputDevices devices;
    std::unique_ptr<Game> g = std::make_unique<Game>();

    StartedGame() {
        // Has to come before StartUp, or the start-up sequence would not reach the fakes.
        g->Devices = &devices;
        StartUp(*g);
    }
    Game* operator->() { return g.get(); }
};

}  // namespace

TEST(Opening, CoresAndThePlatformsTakeTheFirstSixSlots) {
    StartedGame g;
    struct Row {
        uint8_t type, owner;
        float x, y;
    };
    // Row i - 1 describes unit i. Slots 1 to 3 hold one type 0 unit for each player, and slots 4
    // to 6 three type 9 units of player 3, at the very position of that player's core.
    const Row rows[] = {{0, 1, 500, 500},   {0, 2, 1500, 500},  {0, 3, 1500, 1500},
                        {9, 3, 1500, 1500}, {9, 3, 1500, 1500}, {9, 3, 1500, 1500}};
    for (int16_t i = 1; i <= 6; ++i) {
        const Unit& u = g->Units[i];
        const Row& r = rows[i - 1];
        EXPECT_EQ(u.Active, UnitActive) << i;
        EXPECT_EQ(u.UnitType, r.type) << i;
        EXPECT_EQ(u.Owner, r.owner) << i;
        EXPECT_EQ(u.Position.x, r.x) << i;
        EXPECT_EQ(u.Position.y, r.y) << i;
        EXPECT_EQ(u.Position.z, 20.0f) << i;
        EXPECT_EQ(u.Order, Standing) << i;
    }
    // The first slot after the six is still free, so nothing else was placed behind them.
    EXPECT_EQ(g->Units[7].Active, 0);
    for (uint8_t p = 1; p <= 3; ++p)
        EXPECT_EQ(g->Players[p].CoreUnit, p);
}

TEST(Opening, FourQuarkFieldsLieStillInTheirRings) {
    StartedGame g;
    struct Field {
        Vector3 center;
        float radius;
        int total;
        int sum = 0;
    };
    // The closest two centres are about 707 apart (500 each way), so the 200.5 limit used below
    // can never match a piece to two fields.
    Field fields[] = {{{500, 500, 0}, 100, 8000},
                      {{1500, 500, 0}, 100, 8000},
                      {{1500, 1500, 0}, 100, 8000},
                      {{1000, 1000, 0}, 200, 20000}};
    size_t field = 0;
    for (const QuarkPiece& p : g->QuarkPieces) {
        if (!p.Active)
            continue;
        // The fields are laid one after the other.
        while (field < 4 && Distance3(p.Position, fields[field].center, true) > 200.5f)
            ++field;
        // Stops the test before fields[4] would be read when a piece lies near none of the fields.
        ASSERT_LT(field, 4u);
        const float d = Distance3(p.Position, fields[field].center, true);
        EXPECT_GE(d, 49.99f);
        EXPECT_LE(d, fields[field].radius + 0.01f);
        EXPECT_EQ(p.Position.z, 1.0f);
        EXPECT_EQ(p.Velocity.x, 0.0f);
        EXPECT_EQ(p.Velocity.y, 0.0f);
        EXPECT_EQ(p.Velocity.z, 0.0f);
        EXPECT_GE(p.Amount, 1);
        EXPECT_LE(p.Amount, 1001);
        fields[field].sum += p.Amount;
    }
    for (const Field& f : fields) {
        // A field may overshoot its total only by its last piece. With 7999 laid, one more piece
        // of at most 1001 ends at 9000, which is the total plus 1000.
        EXPECT_GE(f.sum, f.total);
        EXPECT_LE(f.sum, f.total + 1000);
    }
}

TEST(Opening, IsTheSameAtEveryStart) {
    StartedGame a;
    StartedGame b;
    for (size_t i = 0; i < a->QuarkPieces.size(); ++i) {
        const QuarkPiece& p = a->QuarkPieces[i];
        const QuarkPiece& q = b->QuarkPieces[i];
        EXPECT_EQ(p.Active, q.Active) << i;
        EXPECT_EQ(p.Amount, q.Amount) << i;
        EXPECT_EQ(p.Position.x, q.Position.x) << i;
        EXPECT_EQ(p.Position.y, q.Position.y) << i;
    }
    // Two empty tables would also compare equal, so this makes sure there was something to
    // compare.
    EXPECT_TRUE(a->QuarkPieces[0].Active);
    EXPECT_EQ(a->RandomSeed, b->RandomSeed);
}

TEST(Opening, AFieldIsNeverEmptyAndItsLastPieceIsNotTrimmed) {
    auto g = MakeWorld();
    const Zone zone{{1000, 1000, 0}, 100};
    g->RandomSeed = SeedGiving(0.9995);  // the first amount: round(999.5 + 1) = 1000
    // A total of 0 is met before anything is laid, yet one piece still appears and keeps its full
    // 1000.
    ScatterQuarks(*g, zone, 0);
    EXPECT_TRUE(g->QuarkPieces[0].Active);
    EXPECT_FALSE(g->QuarkPieces[1].Active);
    EXPECT_EQ(g->QuarkPieces[0].Amount, 1000);
}
