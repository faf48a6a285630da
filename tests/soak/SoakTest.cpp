// The soak player and the state checks that long runs rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "seam/Canvas.h"
#include "shell/Game.h"
#include "soak/SoakRun.h"
#include "soak/StateCheck.h"

namespace {

// Gives a game that has already run 50 ticks, so the checks see units at work and not just the
// opening. The game keeps a pointer to the canvas, so the caller must keep blank alive for as long
// as it uses the game.
std::unique_ptr<Game> StartedGame(NullCanvas& blank) {
    auto g = std::make_unique<Game>();
    g->Surface = &blank;
    StartUp(*g);
    for (int i = 0; i < 50; ++i)
        RunTick(*g);
    return g;
}

TEST(StateCheck, AFreshGameIsSound) {
    NullCanvas blank;
    auto g = StartedGame(blank);
    std::vector<std::string> faults;
    EXPECT_TRUE(CheckState(*g, faults));
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();

    // A harvester sent elsewhere keeps its quark piece as its target: not a unit, and not read
    // as one.
    g->Units[4].Mode = ModeMoving;
    // 367 is above the 300 units but within the 500 quark pieces, so it would be reported if the
    // check took it for a unit number.
    g->Units[4].Target = 367;
    EXPECT_TRUE(CheckState(*g, faults)) << faults.front();
}

// Each row breaks one rule; the check must name the field.
TEST(StateCheck, NamesEveryBrokenRule) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        // The expected start of the fault text. For the squad badge rows this is a longer phrase,
        // not just the name of a field.
        const char* field;
        std::function<void(Game&)> breakIt;
    };
    // Many rows use the first value outside a range, such as a heading of 360 or a count one above
    // its maximum, so a bound that is off by one shows up here.
    const Case cases[] = {
        {"Units[1].Owner", [](Game& g) { g.Units[1].Owner = 0; }},
        {"Units[1].UnitType", [](Game& g) { g.Units[1].UnitType = UnitTypeCount; }},
        {"Units[2].Heading", [](Game& g) { g.Units[2].Heading = 360; }},
        {"Units[1].Position", [nan](Game& g) { g.Units[1].Position.y = nan; }},
        {"Units[1].Velocity", [](Game& g) { g.Units[1].Velocity.x = INFINITY; }},
        {"Units[1].Target",
         [](Game& g) {
             // Attacking makes the target a unit number, so MaxUnits + 1 is already too high. The
             // next row leaves the mode alone and has to go past MaxQuarkPieces instead.
             g.Units[1].Mode = ModeAttacking;
             g.Units[1].Target = MaxUnits + 1;
         }},
        {"Units[2].Target", [](Game& g) { g.Units[2].Target = MaxQuarkPieces + 1; }},
        {"Units[2] names squad 7", [](Game& g) { g.Units[2].Squad = 7; }},
        {"Players[2].TechLevel", [](Game& g) { g.Players[2].TechLevel = TopTechLevel + 1; }},
        {"Players[1].Credits", [nan](Game& g) { g.Players[1].Credits = nan; }},
        {"ProductionQueues[1].QueueCount",
         [](Game& g) { g.ProductionQueues[1].QueueCount = MaxQueue + 1; }},
        {"ProductionQueues[3].Queue[5]",
         [](Game& g) { g.ProductionQueues[3].Queue[5] = ReaverTank; }},
        {"Squads[1][3].Members[0]",
         [](Game& g) {
             // One member puts entry 0 in use, so that the bad unit number in it counts.
             g.Squads[1][3].MemberCount = 1;
             g.Squads[1][3].Members[0] = MaxUnits + 1;
         }},
        {"Squads[2][1].MemberCount",
         [](Game& g) { g.Squads[2][1].MemberCount = MaxSquadMembers + 2; }},
        {"Projectiles[7].Target",
         [](Game& g) {
             // The slot is put in use first, so that its target of -1 belongs to a live
             // projectile.
             g.Projectiles[7].Active = true;
             g.Projectiles[7].Target = -1;
         }},
        {"Messages[4].Text",
         [](Game& g) {
             // An active message with 200 characters is longer than the check accepts.
             g.Messages[4].Active = true;
             g.Messages[4].Text.assign(200, 'x');
         }},
        {"CameraX", [](Game& g) { g.CameraX = 3001; }},
        {"TargetCounts[2]", [](Game& g) { g.TargetCounts[2] = MaxTargetListRows + 1; }},
        {"HoverButton", [](Game& g) { g.HoverButton = MaxButtons + 1; }},
        {"squad 5 of 0 live members shows on 1 buttons",
         [](Game& g) {
             // Squad 5 has no live members, so no button should show it, even with a badge that
             // gives the right count.
             g.Buttons[22].Item = 5;
             g.Buttons[22].Badge = "0";
         }},
        {"Buttons[22].Badge is \"2\" for squad 1 of 1 live members",
         [](Game& g) {
             // The player's core becomes the one live member of squad 1, so the true badge would
             // be "1".
             AutoAssignSquad(g, g.Players[1].CoreUnit);
             g.Buttons[22].Badge = "2";
         }},
    };
    NullCanvas blank;
    for (const Case& c : cases) {
        // Each case starts from its own game, so the damage done by one row cannot leak into the
        // next.
        auto g = StartedGame(blank);
        c.breakIt(*g);
        std::vector<std::string> faults;
        EXPECT_FALSE(CheckState(*g, faults)) << c.field;
        // Exactly one fault is wanted: the broken rule must be found and must not set off others.
        // It has to be an ASSERT because the next line reads faults[0].
        ASSERT_EQ(faults.size(), 1u) << c.field;
        // rfind with position 0 finds the text only at the very start, which makes this a prefix
        // test. The rest of the fault message is free to change.
        EXPECT_EQ(faults[0].rfind(c.field, 0), 0u) << faults[0];
    }
}

// The soak player reaches every kind of input the game reads, and its recorded input, written
// as a script and read back, plays the very same game.
TEST(SoakPlayer, PlaysEverythingAndItsScriptPlaysTheSameGame) {
    // RunSoak fills this through options.Record while it plays, and the replay below is built from
    // it.
    InputScript record;
    SoakOptions options;
    options.Ticks = 6000;
    options.Seed = 7;
    options.Record = &record;
    const SoakResult played = RunSoak(options);
    // A FaultTick of 0 means that no check failed. Nothing after this would mean much if one had,
    // so the test stops here.
    ASSERT_EQ(played.FaultTick, 0) << played.Faults.front();
    EXPECT_FALSE(played.Quit);
    EXPECT_EQ(played.TicksRun, 6000);

    // Only presses are gathered, not releases, and sets are used because it matters whether a key
    // was pressed at all, not how often.
    std::set<int> keys, buttons;
    bool moved = false;
    std::string text;
    for (const ScriptEvent& e : record.Events) {
        if (e.Kind == ScriptEventKind::Key && e.Down)
            keys.insert(e.Code);
        if (e.Kind == ScriptEventKind::Button && e.Down)
            buttons.insert(e.Code);
        moved = moved || e.Kind == ScriptEventKind::Mouse;
        // The events are turned into script text and parsed again below, so the written form is
        // tested along with the replay.
        text += ScriptLine(e);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(buttons, (std::set<int>{0, 1, 2}));
    // The arrows, Delete, H, W, X, D, T, A, C, Enter, the modifiers and some digits.
    for (int key : {203, 205, 200, 208, 35, 17, 45, 32, 20, 30, 46, 28, 29, 42, 56})
        EXPECT_EQ(keys.count(key), 1u) << "key " << key;
    EXPECT_EQ(keys.count(1), 0u) << "Escape ends the game";
    EXPECT_EQ(keys.count(62), 0u) << "Alt+F4 ends the game";

    InputScript readBack;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "soak", readBack, error)) << error;
    // Only the length and the script are given. Seed stays at its default instead of the 7 used
    // for recording, so equal hashes show that the recorded input alone decides how the game goes.
    SoakOptions replay;
    replay.Ticks = 6000;
    replay.Script = &readBack;
    const SoakResult replayed = RunSoak(replay);
    EXPECT_EQ(replayed.Hash, played.Hash);
    EXPECT_EQ(replayed.CheckHashes, played.CheckHashes);
}

// A script's first line names the setup of its game; anything else leaves the defaults.
TEST(SoakPlayer, TheFirstLineOfAScriptNamesItsSetup) {
    struct Case {
        const char* text;
        uint64_t seed;
        int32_t crowd;
        float credits;
    };
    // Values out of bounds are pulled in: a crowd of 999 becomes 300 and credits of -5 become 0. A
    // seed that is no number leaves the default of 1 and does not stop the options after it from
    // being read, so --crowd 12 still counts.
    const Case cases[] = {
        {"# soak player, game 3: --seed 77 --crowd 290 --rich 1000\n1 key A down\n", 77, 290, 1000},
        {"# --crowd 999 --rich -5\n", 1, 300, 0},  // held within their bounds
        {"# --seed nonsense --crowd 12\n", 1, 12, 0},
        {"1 key A down\n# --seed 5 --crowd 10\n", 1, 0, 0},  // only the first line counts
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so an option that was not set shows its default and not the
        // value of the row before.
        SoakOptions options;
        ReadSetupLine(c.text, options);
        EXPECT_EQ(options.Seed, c.seed) << c.text;
        EXPECT_EQ(options.CrowdUnits, c.crowd) << c.text;
        EXPECT_EQ(options.StartingCredits, c.credits) << c.text;
    }
}

// Inputs that once broke the game, or that push the input to its limits, stay sound.
TEST(SoakRegressions, EveryKeptInputPlaysSoundly) {
    // The folder is found from the source directory set at build time, so the test does not depend
    // on where it is started.
    const std::filesystem::path folder =
        std::filesystem::path(QF_SOURCE_DIR) / "tests" / "soak" / "regressions";
    int played = 0;
    // Every entry in the folder is played, so adding a script there is enough to keep it tested.
    // The order of entries is not fixed, which is why each check prints the file name.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode passes the bytes on unchanged, line endings included.
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string error;
        const SoakResult r = PlayScriptText(text.str(), 100000, 10, error);
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(error, "") << name;
        // A script that ran no ticks would have no faults either, so it must not pass as sound.
        EXPECT_GT(r.TicksRun, 0) << name;
        EXPECT_EQ(r.FaultTick, 0) << name << ": " << (r.Faults.empty() ? "" : r.Faults.front());
        EXPECT_FALSE(r.Quit) << name;
        ++played;
    }
    // An empty folder would otherwise let the test pass without playing anything.
    EXPECT_GT(played, 0);
}

}  // namespace
