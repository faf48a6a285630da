/*
 * Checks players, units, quark pieces, squads and effects in the dump, and the tables behind them
 * in the hash. The dump tests start a game, then run a tick or add squads and a ring, and compare
 * records with literals or with the live game. The hash test alters one value at a time in copies,
 * including slots that the dump would not list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

// Gives a test its own started game on the heap, before any tick has run.
std::unique_ptr<Game> Started() {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    return g;
}

TEST(StateDumpWorld, ShowsTheOpeningPosition) {
    auto g = Started();
    RunTick(*g);
    const DumpJson dump = DumpState(*g);

    // Players are listed from player 1, so element 2 is "Computer 2"'s record. One who is not in
    // the game still has a record, with InGame false.
    ASSERT_EQ(dump["Players"].size(), 5u);
    EXPECT_EQ(dump["Players"][0]["Name"], "Kelvorn");
    EXPECT_EQ(dump["Players"][0]["CoreUnit"], 1);
    EXPECT_EQ(dump["Players"][2]["Name"], "Computer 2");
    EXPECT_EQ(dump["Players"][2]["Credits"], 2000.0);
    EXPECT_EQ(dump["Players"][4]["InGame"], false);

    // Units are numbered from 1 as well: element 3 of the list is unit 4, and element 0 is
    // compared with Units[1].
    ASSERT_EQ(dump["Units"].size(), 6u);
    EXPECT_EQ(dump["Units"][3]["Index"], 4);
    EXPECT_EQ(dump["Units"][3]["UnitType"], 9);
    EXPECT_EQ(dump["Units"][3]["Owner"], 3);
    EXPECT_EQ(dump["Units"][0]["Position"], DumpVector(g->Units[1].Position));

    // The expected number of pieces is counted from the live table, so the test does not depend on
    // how many the start lays out.
    int pieces = 0;
    for (const QuarkPiece& p : g->QuarkPieces)
        pieces += p.Active ? 1 : 0;
    ASSERT_EQ(dump["QuarkPieces"].size(), static_cast<size_t>(pieces));
    const DumpJson& first = dump["QuarkPieces"][0];
    EXPECT_EQ(first["Index"], 0);
    EXPECT_EQ(first["Amount"], g->QuarkPieces[0].Amount);

    // No squad is in use at the start, and effects appear as counts, not as records.
    EXPECT_TRUE(dump["Squads"].empty());
    EXPECT_EQ(dump["Effects"]["Sparks"], 0);
    EXPECT_EQ(dump["Effects"]["Debris"], 0);
}

TEST(StateDumpWorld, ListsSquadsInUseAndCountsEffects) {
    auto g = Started();
    // Units 4 and 5 both belong to player 3 and must end up together in that player's squad 1, not
    // in one squad each.
    AutoAssignSquad(*g, 4);
    AutoAssignSquad(*g, 5);
    SpawnRing(*g, Vector3{}, 1.0f, 0, 5);
    const DumpJson dump = DumpState(*g);
    ASSERT_EQ(dump["Squads"].size(), 1u);
    EXPECT_EQ(dump["Squads"][0]["Player"], 3);
    EXPECT_EQ(dump["Squads"][0]["Number"], 1);
    EXPECT_EQ(dump["Squads"][0]["Name"], g->Squads[3][1].Name);
    EXPECT_EQ(dump["Squads"][0]["Members"], DumpJson::array({4, 5}));
    EXPECT_EQ(dump["Effects"]["Rings"], 1);
}

TEST(StateHashWorld, EveryWorldTableCounts) {
    auto started = Started();
    const uint64_t base = StateHash(*started);
    // Several cases hit unused slots, such as unit 200 when the opening position has six units.
    // Leftover values in a free slot therefore make two games hash differently.
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Credits", [](Game& g) { g.Players[2].Credits -= 0.5f; }},
        {"Palette", [](Game& g) { g.Players[5].Palette[6] = 1; }},
        {"HumanPlayer", [](Game& g) { g.HumanPlayer = 2; }},
        {"free unit slot", [](Game& g) { g.Units[200].Target = 3; }},
        {"Push", [](Game& g) { g.Units[1].Push.z = 0.25f; }},
        {"AimError", [](Game& g) { g.Units[6].AimError = 4; }},
        {"QuarkPieces", [](Game& g) { g.QuarkPieces[0].Amount -= 1; }},
        {"Squads", [](Game& g) { g.Squads[5][100].Members[250] = 9; }},
        {"Sparks", [](Game& g) { g.Sparks[600].Fade = 1; }},
        {"Debris", [](Game& g) { g.Debris[40].ScreenPoints[3].x = 1; }},
        {"Beams", [](Game& g) { g.Beams[20].Life = 1; }},
        {"EmitterKinds", [](Game& g) { g.EmitterKinds[7].Spread = 0; }},
    };
    for (const auto& [name, change] : changes) {
        // Copying the started game leaves the original untouched, so `base` stays valid for each
        // case.
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

}  // namespace
