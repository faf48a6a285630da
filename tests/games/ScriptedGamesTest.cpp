// The scripted games of this folder, each a few thousand ticks of hand-written input: every one
// must still do what it was written to show, and end in the recorded state, to the bit. The
// same expected values hold for every build, so the debug build with its sanitizers and the
// optimised one are proven to play the same game.
//
// After an intended change of the rules, run the games with QF_REGENERATE_GAMES=1 to write the
// new values into the .expected.json files (README.md in this folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

#include "TestFiles.h"

namespace {

// Scripts and expected values are read from here, and a regenerating run writes its new values
// back into the same folder.
const std::filesystem::path GamesFolder = std::filesystem::path(QF_SOURCE_DIR) / "tests" / "games";
// A change here needs the expected files written anew: a recorded tick that is no multiple of the
// new value would count as not reached.
constexpr int32_t HashEvery = 500;  // ticks between the intermediate hashes kept

// What a game was written to show: seen on some tick of it, or true at its end. These are not
// regenerated: a rule change that breaks one needs a new look at the game.
struct Intent {
    // SomeTick is tried after each tick until it holds once; AtTheEnd is tried a single time, on
    // the state in which the loop stopped.
    enum When { SomeTick, AtTheEnd } when;
    const char* what;
    // Takes the game as const: a check only looks, so that it cannot move the state whose hashes
    // are compared.
    std::function<bool(const Game&)> holds;
};

struct ScriptedGame {
    const char* name;  // <name>.txt and <name>.expected.json
    std::vector<Intent> intents;
};

// Test names and failures show the game by its name.
void PrintTo(const ScriptedGame& game, std::ostream* out) {
    *out << game.name;
}

bool Live(const Unit& u) {
    return u.Active == UnitActive;
}

// Counting starts at 1 because slot 0 is not used for a unit. Dead units and those of other
// players are left out.
int HumanUnitsOfType(const Game& g, uint8_t type) {
    int n = 0;
    for (size_t i = 1; i < g.Units.size(); ++i)
        if (Live(g.Units[i]) && g.Units[i].Owner == g.HumanPlayer && g.Units[i].UnitType == type)
            ++n;
    return n;
}

// The test is called for live units of the human player only, so the lambdas below need not ask
// for owner or life. With no such unit the answer is false.
bool AnyHumanUnit(const Game& g, const std::function<bool(const Unit&)>& test) {
    for (size_t i = 1; i < g.Units.size(); ++i)
        if (Live(g.Units[i]) && g.Units[i].Owner == g.HumanPlayer && test(g.Units[i]))
            return true;
    return false;
}

// The whole text must match, and the message must still be active, so an intent built on this has
// to be tried while the message is up.
bool Showing(const Game& g, const std::string& text) {
    for (const Message& m : g.Messages)
        if (m.Active && m.Text == text)
            return true;
    return false;
}

int32_t QuarksOnTheGround(const Game& g) {
    int32_t total = 0;
    for (const QuarkPiece& q : g.QuarkPieces)
        total += q.Active ? q.Amount : 0;
    return total;
}

// Built on the first call and shared by the parametrised test and the folder test, so a game is
// entered in one place. The name must equal the stem of its two files.
const std::vector<ScriptedGame>& Games() {
    static const std::vector<ScriptedGame> games = {
        {"building-and-harvesting",
         {{Intent::SomeTick, "a Scavenger comes home with quarks",
           [](const Game& g) {
               // Order and cargo are asked of the same unit: a Scavenger sent home empty does not
               // count.
               return AnyHumanUnit(g, [](const Unit& u) {
                   return u.UnitType == Scavenger && u.Cargo > 0 && u.Order == ReturningHarvest;
               });
           }},
          {Intent::AtTheEnd, "at least four Scavengers are at work",
           [](const Game& g) { return HumanUnitsOfType(g, Scavenger) >= 4; }},
          {Intent::AtTheEnd, "they have earned more credits than the start's 2000",
           [](const Game& g) { return g.Players[g.HumanPlayer].Credits > 2000; }},
          {Intent::AtTheEnd, "the construction queue is worked off",
           [](const Game& g) {
               // Busy stands for the item under construction and QueueCount for those waiting
               // behind it, so both have to be clear.
               return !g.ProductionQueues[g.HumanPlayer].Busy &&
                      g.ProductionQueues[g.HumanPlayer].QueueCount == 0;
           }}}},
        {"tank-battle",
         {{Intent::SomeTick, "eight Plasma Tanks stand ready",
           [](const Game& g) { return HumanUnitsOfType(g, PlasmaTank) == 8; }},
          {Intent::SomeTick, "the right click makes Computer 1's Core their target",
           [](const Game& g) {
               // Captures g because the target is looked up in it. The computers are numbered one
               // below their player index: Computer 1 is player 2, Computer 2 is player 3.
               return AnyHumanUnit(g, [&](const Unit& u) {
                   return u.Target == g.Players[2].CoreUnit && u.Mode == ModeAttacking;
               });
           }},
          {Intent::SomeTick, "the camera follows a tank",
           [](const Game& g) { return g.TrackingOn; }},
          {Intent::SomeTick, "a tank gains an experience level in the battle",
           [](const Game& g) {
               return AnyHumanUnit(
                   g, [](const Unit& u) { return u.UnitType == PlasmaTank && u.Level >= 1; });
           }}}},
        {"air-strike",
         {{Intent::SomeTick, "three bombers at tech level 5",
           [](const Game& g) {
               return g.Players[g.HumanPlayer].TechLevel == 5 &&
                      HumanUnitsOfType(g, Deathblast) == 3;
           }},
          {Intent::SomeTick, "a bomber drops its bombs over its target",
           [](const Game& g) {
               return AnyHumanUnit(g, [](const Unit& u) { return u.Order == DroppingBombs; });
           }},
          {Intent::SomeTick, "a bomber turns for another pass",
           [](const Game& g) {
               return AnyHumanUnit(g, [](const Unit& u) { return u.Order == MovingToDistance; });
           }}}},
        {"wild-weasel",
         {{Intent::SomeTick, "six G11 Lightnings are sent on the mission",
           [](const Game& g) { return Showing(g, "6 Units sent on Wild Weasel Mission"); }},
          {Intent::SomeTick, "Computer 2's three first platforms are destroyed",
           [](const Game& g) {
               // Looks at fixed unit slots. Type and owner are compared as well as life, so a slot
               // taken over by some other unit still counts as a destroyed platform.
               for (int16_t u = 4; u <= 6; ++u)
                   if (Live(g.Units[u]) && g.Units[u].UnitType == Firestorm &&
                       g.Units[u].Owner == 3)
                       return false;
               // At least one Lightning must be alive on that same tick, so losing the whole
               // flight does not pass for a success.
               return HumanUnitsOfType(g, Lightning) > 0;
           }},
          {Intent::SomeTick, "the mission is accomplished",
           [](const Game& g) { return Showing(g, "Mission Accomplished - Wild Weasel"); }}}},
        {"meteor-shower",
         {{Intent::SomeTick, "all ten meteor slots are falling at once",
           [](const Game& g) {
               for (size_t j = 1; j < g.Meteors.size(); ++j)
                   if (!g.Meteors[j].Active)
                       return false;
               return true;
           }},
          {Intent::SomeTick, "an impact shakes the view",
           [](const Game& g) { return Showing(g, "Meteor Impact!") && g.ScreenShake > 0; }},
          {Intent::AtTheEnd, "the blasts have hurt the human Core",
           [](const Game& g) {
               return g.Units[g.Players[g.HumanPlayer].CoreUnit].HitPoints < 5000;
           }},
          {Intent::AtTheEnd, "their payloads lie on the ground: twice the quarks of the start",
           [](const Game& g) { return QuarksOnTheGround(g) > 90000; }}}},
        {"squads-and-selection",
         {{Intent::SomeTick, "Ctrl+4 founds squad 4 with two tanks",
           [](const Game& g) {
               // Checks both directions of the membership: the squad lists two units, and each of
               // the two carries the squad's number. The count comes first, so the two entries are
               // read only when they are filled.
               const Squad& s = g.Squads[g.HumanPlayer][4];
               return s.MemberCount == 2 && g.Units[s.Members[0]].Squad == 4 &&
                      g.Units[s.Members[1]].Squad == 4;
           }},
          {Intent::SomeTick, "the camera follows a G11",
           [](const Game& g) { return g.TrackingOn; }},
          {Intent::SomeTick, "the tanks of squad 4 scatter",
           [](const Game& g) { return Showing(g, "Scatter Command Issued"); }},
          {Intent::SomeTick, "the Turret Module deploys into a Turret",
           [](const Game& g) {
               // Both counts are taken on one tick: the Turret must have replaced the module, not
               // appeared beside it.
               return HumanUnitsOfType(g, Turret) == 1 && HumanUnitsOfType(g, TurretModule) == 0;
           }},
          {Intent::SomeTick, "Shift+1 selects a tank listed in squad 1 that has moved to squad 4",
           [](const Game& g) {
               // A unit carries one squad number, so the two calls can only be met by two
               // different units selected on the same tick.
               return AnyHumanUnit(g, [](const Unit& u) { return u.Selected && u.Squad == 4; }) &&
                      AnyHumanUnit(g, [](const Unit& u) { return u.Selected && u.Squad == 1; });
           }}}},
        {"research-to-ten",
         {{Intent::SomeTick, "level 3 is researched",
           [](const Game& g) {
               return g.Players[g.HumanPlayer].TechLevel == 3 &&
                      !g.Players[g.HumanPlayer].Researching;
           }},
          {Intent::SomeTick, "research still runs at level 10",
           [](const Game& g) {
               // Level and running research are asked together; the end check below wants the same
               // level with Researching off, so the pair shows that the work was stopped by the
               // rules or paid off.
               return g.Players[g.HumanPlayer].TechLevel == 10 &&
                      g.Players[g.HumanPlayer].Researching;
           }},
          {Intent::AtTheEnd, "the research is paid off and the level stays 10",
           [](const Game& g) {
               return g.Players[g.HumanPlayer].TechLevel == 10 &&
                      !g.Players[g.HumanPlayer].Researching;
           }},
          {Intent::AtTheEnd, "the Upgrade Tech Level button is gone for good",
           [](const Game& g) { return !g.Buttons[67].Visible; }}}},
        {"cloak-to-bankruptcy",
         {{Intent::SomeTick, "a Phantom Stealth Tank is cloaked",
           [](const Game& g) {
               return AnyHumanUnit(
                   g, [](const Unit& u) { return u.UnitType == Phantom && u.Cloaked; });
           }},
          {Intent::SomeTick, "the upkeep cannot be paid",
           [](const Game& g) { return Showing(g, "Insufficient Quarks - Units Decloaking"); }},
          {Intent::AtTheEnd, "bankrupt: no more than the upkeep of 2 is left, and no cloak",
           [](const Game& g) {
               // Cloaks are asked about across all live units of the human player, not just the
               // Phantoms.
               return g.Players[g.HumanPlayer].Credits <= 2 &&
                      !AnyHumanUnit(g, [](const Unit& u) { return u.Cloaked; });
           }}}},
    };
    return games;
}

// Unset, empty and "0" mean a normal comparing run; any other value, even "no", turns regenerating
// on.
bool Regenerating() {
    const char* flag = std::getenv("QF_REGENERATE_GAMES");
    return flag != nullptr && *flag != '\0' && std::string(flag) != "0";
}

// A field of the expected file: a JSON pointer into the dump, or "#" and a pointer for the
// number of entries of a list.
DumpJson FieldOf(const DumpJson& dump, const std::string& key) {
    // "#/a/b" loses its mark and gives the number of entries at /a/b, while "/a/b" gives the value
    // itself.
    const bool count = !key.empty() && key[0] == '#';
    const DumpJson::json_pointer pointer(count ? key.substr(1) : key);
    // A missing entry comes back as null, which the regenerating branch reports and which the
    // comparison finds unequal to any recorded value that is not null.
    if (!dump.contains(pointer))
        return DumpJson();
    const DumpJson& value = dump.at(pointer);
    return count ? DumpJson(value.size()) : value;
}

class ScriptedGames : public ::testing::TestWithParam<ScriptedGame> {};

// Plays one script from start to end without a window, then judges it three ways: by its intents,
// by the chosen fields of the final dump, and by the hashes taken on the way and at the end.
TEST_P(ScriptedGames, DoWhatTheyShowAndEndInTheRecordedState) {
    const ScriptedGame& game = GetParam();
    const std::filesystem::path scriptFile = GamesFolder / (std::string(game.name) + ".txt");
    const std::filesystem::path expectedFile =
        GamesFolder / (std::string(game.name) + ".expected.json");

    InputScript script;
    std::string error;
    ASSERT_TRUE(LoadInputScript(scriptFile.string(), script, error)) << error;
    // With an end tick of 0 the loop below would run no tick at all, and the test would judge the
    // starting state.
    ASSERT_GT(script.EndTick, 0) << scriptFile << " needs an end line";

    auto g = std::make_unique<Game>();
    // The input is tied to the game's tick, so the game has to exist first. Canvas and devices are
    // both set before StartUp and the first tick.
    ScriptedInput devices(script, g->Tick);
    NullCanvas blank;
    g->Surface = &blank;
    g->Devices = &devices;
    StartUp(*g);
    std::vector<bool> seen(game.intents.size(), false);
    DumpJson hashes = DumpJson::object();
    // A game that quits stops before its end tick. Its end intents are then judged on that state,
    // and recorded hashes of later ticks count as not reached.
    while (g->Tick < script.EndTick && !g->Quitting) {
        RunTick(*g);
        // Once seen, an intent stays seen and is not tried again, so a condition that holds for a
        // single tick is enough.
        for (size_t i = 0; i < game.intents.size(); ++i)
            if (game.intents[i].when == Intent::SomeTick && !seen[i])
                seen[i] = game.intents[i].holds(*g);
        if (g->Tick % HashEvery == 0)
            hashes[std::to_string(g->Tick)] = HashText(StateHash(*g));
    }
    // These are expectations, not assertions, so every broken intent is reported. They also come
    // before the regenerating branch: such a run still fails on a broken intent, although it goes
    // on to write the file.
    for (size_t i = 0; i < game.intents.size(); ++i) {
        const Intent& intent = game.intents[i];
        if (intent.when == Intent::AtTheEnd)
            seen[i] = intent.holds(*g);
        EXPECT_TRUE(seen[i]) << game.name << ": " << intent.what
                             << (intent.when == Intent::SomeTick ? " (on no tick)"
                                                                 : " (at the end)");
    }

    const DumpJson dump = DumpState(*g);
    // Regenerating needs the file too, since the keys under Fields are chosen by hand and only
    // their values are filled in. A new game starts with a file that lists its keys.
    ASSERT_TRUE(std::filesystem::exists(expectedFile)) << expectedFile << " is missing";
    DumpJson expected = DumpJson::parse(ReadFile(expectedFile));
    ASSERT_TRUE(expected.contains("Fields") && expected["Fields"].is_object()) << expectedFile;

    if (Regenerating()) {
        for (auto& [key, value] : expected["Fields"].items()) {
            value = FieldOf(dump, key);
            EXPECT_FALSE(value.is_null()) << expectedFile << ": the dump has no " << key;
        }
        // The hashes are replaced as a whole, so ticks of an earlier, longer run do not linger.
        expected["Hashes"] = hashes;
        expected["StateHash"] = dump["StateHash"];
        std::ofstream(expectedFile, std::ios::trunc) << expected.dump(2) << "\n";
        std::cout << "wrote " << expectedFile.string() << "\n";
        // Comparing against values written a moment ago would prove nothing.
        return;
    }

    // Only the keys listed in the file are compared one by one; other entries of the dump are not
    // looked at here.
    for (const auto& [key, value] : expected["Fields"].items())
        EXPECT_EQ(FieldOf(dump, key), value) << game.name << ": " << key;
    // The first hash that differs tells where the game went another way.
    for (const auto& [tick, hash] : expected["Hashes"].items()) {
        // Asked before hashes[tick] is read, because indexing a JSON object with an absent key
        // would add that key.
        const bool reached = hashes.contains(tick);
        EXPECT_TRUE(reached && hashes[tick] == hash)
            << game.name << ": at tick " << tick << " the state hash is "
            << (reached ? hashes[tick].get<std::string>() : "(not reached)") << ", expected "
            << hash.get<std::string>();
        // After the game has gone another way, later hashes would only repeat the same news.
        if (!reached || hashes[tick] != hash)
            break;
    }
    // Covers the ticks after the last multiple of 500, which the intermediate hashes do not reach.
    EXPECT_EQ(dump["StateHash"], expected["StateHash"]) << game.name;
}

INSTANTIATE_TEST_SUITE_P(, ScriptedGames, ::testing::ValuesIn(Games()),
                         [](const ::testing::TestParamInfo<ScriptedGame>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "tank-battle" becomes "tank_battle".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

// Catches files that the parametrised test would pass over: a script missing from the list, or
// expected values without a script. The opposite case, a listed game without its files, fails in
// that test.
TEST(ScriptedGamesFolder, EveryScriptHasItsIntentsAndExpectedValues) {
    std::set<std::string> listed;
    for (const ScriptedGame& game : Games())
        listed.insert(game.name);
    for (const auto& entry : std::filesystem::directory_iterator(GamesFolder)) {
        const std::filesystem::path file = entry.path();
        if (file.extension() == ".txt") {
            EXPECT_EQ(listed.count(file.stem().string()), 1u)
                << file << " is not among the games of ScriptedGamesTest.cpp";
        }
        if (file.extension() == ".json") {
            // Two stems are needed: "tank-battle.expected.json" becomes "tank-battle.expected",
            // then "tank-battle".
            EXPECT_TRUE(
                std::filesystem::exists(GamesFolder / (file.stem().stem().string() + ".txt")))
                << file << " belongs to no game";
        }
    }
}

}  // namespace
