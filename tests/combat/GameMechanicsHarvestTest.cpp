// Harvesting and troop drops.
#include <gtest/gtest.h>

#include "players/EconomyFixture.h"

namespace {

// A piece lying still at (x, y, 0) in the lowest free slot.
int16_t LayPiece(Game& g, float x, float y, int16_t amount) {
    // Stops before index MaxQuarkPieces, the extra slot at the end of the array. In an emptied
    // field the first piece laid gets index 0 and the second gets index 1.
    for (int16_t i = 0; i < MaxQuarkPieces; ++i) {
        QuarkPiece& piece = g.QuarkPieces[i];
        if (piece.Active)
            continue;
        // Clearing Active leaves the other fields of an old piece in place, so the whole slot is
        // reset before it is reused.
        piece = QuarkPiece{};
        piece.Active = true;
        piece.Position = Vector3{x, y, 0};
        piece.Amount = amount;
        return i;
    }
    // No slot was free. The callers don't check for this, because they lay one or two pieces in a
    // field that EmptyField has just cleared.
    return -1;
}

// A harvester of the human player at (x, y), collecting from piece p.
int16_t HarvesterAt(Game& g, float x, float y, int16_t p) {
    // The unit is created first and its orders are overwritten afterwards. In harvesting mode
    // Target is an index into QuarkPieces; once the harvester heads home, the same field holds a
    // unit index.
    const Vector3 at{x, y, 0};
    const int16_t u = CreateUnit(g, Scavenger, at, Human);
    g.Units[u].Order = Harvesting;
    g.Units[u].Mode = ModeHarvesting;
    g.Units[u].Target = p;
    return u;
}

// Clears the opening quark fields, so that only the pieces a test lays exist.
std::unique_ptr<Game> EmptyField() {
    // Switching the pieces off keeps the rest of the opening, including the human player's Core,
    // which the unloading tests need.
    auto g = NewOpening();
    for (QuarkPiece& piece : g->QuarkPieces)
        piece.Active = false;
    return g;
}

// One quark is taken on every third tick, so 149 ticks give 49 and tick 150 gives the fiftieth.
// HarvestStep is called directly, which is why the test advances TickCount itself.
TEST(Harvesting, FillsFiftyQuarksInOneHundredFiftyTicksThenHeadsHome) {
    auto g = EmptyField();
    const int16_t p = LayPiece(*g, 2000, 2000, 1000);
    const int16_t u = HarvesterAt(*g, 2000, 2000, p);
    for (int16_t tick = 1; tick <= 149; ++tick) {
        g->TickCount = tick;
        HarvestStep(*g, u);
    }
    EXPECT_EQ(g->Units[u].Cargo, 49);
    EXPECT_EQ(g->Units[u].Order, Harvesting);
    g->TickCount = 150;
    HarvestStep(*g, u);
    const Unit& harvester = g->Units[u];
    EXPECT_EQ(harvester.Cargo, 50);
    // What the harvester gained has left the piece: 1000 - 50.
    EXPECT_EQ(g->QuarkPieces[p].Amount, 950);
    EXPECT_EQ(harvester.Order, ReturningHarvest);
    EXPECT_EQ(harvester.Mode, ModeAttacking);
    // Filling up changes order, mode and target in the same step, so Target now names the Core's
    // unit instead of a piece.
    EXPECT_EQ(harvester.Target, g->Players[Human].CoreUnit);
}

// The range limit is strict: 14 away collects, exactly 15 away does not.
TEST(Harvesting, CollectsOnlyWithinRangeOfThePiece) {
    auto g = EmptyField();
    const int16_t p = LayPiece(*g, 2000, 2000, 1000);
    const int16_t near = HarvesterAt(*g, 2014, 2000, p);  // Range is 15
    const int16_t far = HarvesterAt(*g, 2015, 2000, p);
    // Tick 3 is a collecting tick, so distance is the only thing that can keep the far harvester
    // empty.
    g->TickCount = 3;
    HarvestStep(*g, near);
    HarvestStep(*g, far);
    EXPECT_EQ(g->Units[near].Cargo, 1);
    EXPECT_EQ(g->Units[far].Cargo, 0);
    EXPECT_EQ(g->Units[far].Mode, ModeHarvesting);
}

// The piece holds three quarks. On tick 3 both harvesters take one, and on tick 6 the first takes
// the last, so the order of the calls decides which of them finds the piece gone.
TEST(Harvesting, TwoHarvestersShareAPieceAndTheSecondLooksForAnother) {
    auto g = EmptyField();
    const int16_t shared = LayPiece(*g, 2000, 2000, 3);
    const int16_t other = LayPiece(*g, 2100, 2000, 500);
    const int16_t a = HarvesterAt(*g, 2000, 2000, shared);
    const int16_t b = HarvesterAt(*g, 2000, 2000, shared);
    g->TickCount = 3;
    HarvestStep(*g, a);
    HarvestStep(*g, b);
    g->TickCount = 6;
    HarvestStep(*g, a);  // takes the last quark
    EXPECT_FALSE(g->QuarkPieces[shared].Active);
    EXPECT_EQ(g->Units[a].Cargo, 2);
    HarvestStep(*g, b);  // finds the piece gone
    EXPECT_EQ(g->Units[b].Cargo, 1);
    EXPECT_EQ(g->Units[b].Mode, ModeHarvesting);
    // The second harvester keeps its one quark and its mode and turns to the piece 100 away. The
    // step that picks the new target collects nothing.
    EXPECT_EQ(g->Units[b].Target, other);
}

TEST(Harvesting, UnloadsAtTheCoreAndGoesBackToWork) {
    auto g = EmptyField();
    const Vector3 core = g->Units[g->Players[Human].CoreUnit].Position;
    const int16_t u = HarvesterAt(*g, core.x + 5, core.y, 0);
    Unit& harvester = g->Units[u];
    // The harvester was created at height 0. Matching the Core's height leaves the 5 units along x
    // as the whole distance.
    harvester.Position.z = core.z;
    harvester.Cargo = 50;
    harvester.Order = ReturningHarvest;
    // The opening balance is read instead of assumed, so the test checks just the 50 added.
    const float before = g->Players[Human].Credits;
    ReturnStep(*g, u);
    EXPECT_EQ(g->Players[Human].Credits, before + 50);
    EXPECT_EQ(harvester.Cargo, 0);
    EXPECT_EQ(harvester.Order, Harvesting);
    EXPECT_NE(FindMessage(*g, "+ 50"), nullptr);

    ReturnStep(*g, u);  // an empty hold unloads nothing
    EXPECT_EQ(g->Players[Human].Credits, before + 50);
}

TEST(Harvesting, KeepsItsLoadOutOfRangeOrWhenTheCoreIsGone) {
    auto g = EmptyField();
    const int16_t coreUnit = g->Players[Human].CoreUnit;
    const Vector3 core = g->Units[coreUnit].Position;
    // An offset of exactly 15 is already too far, while the unloading test above succeeds at 5.
    const int16_t far = HarvesterAt(*g, core.x + 15, core.y, 0);
    const int16_t near = HarvesterAt(*g, core.x, core.y, 0);
    g->Units[far].Position.z = core.z;  // just out of range
    g->Units[near].Position.z = core.z;
    g->Units[far].Cargo = 50;
    g->Units[near].Cargo = 50;
    const float before = g->Players[Human].Credits;
    ReturnStep(*g, far);
    EXPECT_EQ(g->Units[far].Cargo, 50);

    // The near harvester stands right on the Core's position, so the Core being gone is the one
    // thing that can stop it. Repeating the step shows that the load isn't credited on a later
    // call either.
    g->Units[coreUnit].Active = 0;  // the Core destroyed
    for (int i = 0; i < 10; ++i)
        ReturnStep(*g, near);
    EXPECT_EQ(g->Units[near].Cargo, 50);
    EXPECT_EQ(g->Players[Human].Credits, before);
}

// The carrier starts with 12 troops and its timer at 0. The first step releases one and sets the
// timer to 1; the second finds the timer running and releases none.
TEST(TroopDrops, DropsOneTroopPerIntervalNearTheCarrier) {
    auto g = EmptyField();
    const Vector3 at{1000, 1000, 60};
    const int16_t carrier = CreateUnit(*g, Gyrocopter, at, Human);
    ASSERT_EQ(g->Units[carrier].Troops, 12);
    DropStep(*g, carrier);
    // A reference, not a copy, so the check after the second step sees the carrier's current
    // state.
    const Unit& c = g->Units[carrier];
    EXPECT_EQ(c.Troops, 11);
    EXPECT_EQ(c.ActionTimer, 1);
    // Relies on the new troop taking the slot right after the carrier.
    const int16_t troop = static_cast<int16_t>(carrier + 1);
    const Unit& t = g->Units[troop];
    EXPECT_EQ(t.Active, UnitActive);
    EXPECT_EQ(t.UnitType, Troops);
    EXPECT_EQ(t.Owner, Human);
    EXPECT_EQ(t.Order, Hunting);
    // The drop point is scattered around the carrier, so the test bounds the offset on each axis
    // instead of expecting an exact position.
    EXPECT_LE(std::abs(t.Position.x - at.x), 9.0f);
    EXPECT_LE(std::abs(t.Position.y - at.y), 9.0f);
    EXPECT_LE(std::abs(t.Position.z - at.z), 9.0f);

    DropStep(*g, carrier);  // the timer holds the next drop
    EXPECT_EQ(c.Troops, 11);
}

// A drop that finds no free slot costs nothing: the troop stays aboard and the timer stays at 0,
// so a later step can try again.
TEST(TroopDrops, FullUnitTableKeepsTroopsAndTimer) {
    auto g = EmptyField();
    const Vector3 at{1000, 1000, 60};
    const int16_t carrier = CreateUnit(*g, Gyrocopter, at, Human);
    FillUnitTable(*g);
    DropStep(*g, carrier);
    EXPECT_EQ(g->Units[carrier].Troops, 12);
    EXPECT_EQ(g->Units[carrier].ActionTimer, 0);

    g->Units[carrier].Troops = 0;  // nothing on board: nothing dropped
    // Unit slots run up to and including MaxUnits. Freeing the last one makes the empty hold the
    // only reason why no troop appears.
    g->Units[MaxUnits].Active = 0;
    DropStep(*g, carrier);
    EXPECT_EQ(g->Units[MaxUnits].Active, 0);
}

}  // namespace
