/*
 * Checks the button panel in the state dump and the interface state in the state hash. The dump
 * test places orders and runs a tick before it reads the buttons, while the hash test changes one
 * field at a time in copies of a started game. Button numbers and help texts are literals here, so
 * a new layout means new expectations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

TEST(StateDumpInterface, ListsEveryButtonLaidOut) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    g->Players[1].Credits = 0;
    // One order goes into building and the other waits; after the tick, the first button's badge
    // reads "1".
    OrderUnit(*g, 1, Scavenger);
    OrderUnit(*g, 1, Scavenger);
    RunTick(*g);
    const DumpJson dump = DumpState(*g);
    const DumpJson& buttons = dump["Buttons"];
    // Indices run from 0 to 68, and the Exit Game button is the last. A hidden button is listed as
    // well, with Visible false, as button 2 shows.
    ASSERT_EQ(buttons.size(), 69u);
    EXPECT_EQ(buttons[0]["Index"], 0);
    EXPECT_EQ(buttons[0]["Kind"], 0);
    EXPECT_EQ(buttons[0]["Item"], 1);
    EXPECT_EQ(buttons[0]["Visible"], true);
    EXPECT_EQ(buttons[0]["Badge"], "1");
    EXPECT_EQ(buttons[0]["ModelType"], 1);
    EXPECT_EQ(buttons[2]["Visible"], false);  // the Plasma Tank wants tech level 3
    EXPECT_EQ(buttons[22]["Kind"], 1);
    EXPECT_EQ(buttons[22]["Enabled"], false);
    EXPECT_EQ(buttons[67]["Help"],
              DumpJson::array({"Upgrade Tech Level", "Next Level: 2", "Research Cost: 800"}));
    EXPECT_EQ(buttons[68]["Help"][0], "Exit Game");
}

TEST(StateHashInterface, ButtonsAndHoverTextsCount) {
    auto started = std::make_unique<Game>();
    StartUp(*started);
    const uint64_t base = StateHash(*started);
    // The Colours case changes slot 70, beyond the last index in the dump above, so the hash
    // covers more than the listed buttons.
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Pressed", [](Game& g) { g.Buttons[5].Pressed = PressedLeft; }},
        {"Colours", [](Game& g) { g.Buttons[70].Colours[1][3] = 1; }},
        {"Help", [](Game& g) { g.Buttons[30].Help[2] = "x"; }},
        {"HelpTicks", [](Game& g) { g.HelpTicks = 3; }},
        {"InfoLines", [](Game& g) { g.InfoLines[2] = "Moving"; }},
        {"ShownScrollDY", [](Game& g) { g.ShownScrollDY = -10; }},
    };
    for (const auto& [name, change] : changes) {
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

}  // namespace
