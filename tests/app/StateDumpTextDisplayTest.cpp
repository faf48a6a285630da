/*
 * Covers on-screen messages in the dump, and messages, word lists and unit types in the hash. The
 * dump test posts, ages and posts again, so that a message slot is freed and reused before the
 * dump is read. The hash test posts a message before taking its base hash, which gives the message
 * cases real content to alter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

TEST(StateDumpMessages, ListsOnlyTheActiveMessages) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    PostMessage(*g, "Scatter Command Issued", 50, 350, 300, 7, 0xFFFF00, 0.02f, 0, -0.5f,
                TextBold | TextRight);
    PostMessage(*g, "Tracking On", 1, 360, 500, 8, 0xFF0000, 0, 0, 0, TextBold);
    AgeMessages(*g);  // ends the single-tick label in slot 1
    PostMessage(*g, "Meteor Impact!", 60, 10, 20, 10, 0x0000FF, 0, 0, 0, 0);  // takes slot 1

    const DumpJson messages = DumpState(*g)["Messages"];
    ASSERT_EQ(messages.size(), 2u);
    // One ageing step takes Life from 50 to 49 and moves Y by -0.5, from 300 to 299.5. Colour
    // 0xFFFF00 is 16776960 in decimal, and the two text flags combine to 5.
    EXPECT_EQ(messages[0].dump(),
              R"({"Index":0,"Text":"Scatter Command Issued","Life":49,"X":350.0,"Y":299.5,)"
              R"("Colour":16776960,"Flags":5})");
    EXPECT_EQ(messages[1]["Index"], 1);
    EXPECT_EQ(messages[1]["Text"], "Meteor Impact!");

    // A game that was never started gives an empty list, not a missing key.
    auto empty = std::make_unique<Game>();
    EXPECT_TRUE(DumpState(*empty)["Messages"].empty());
}

TEST(StateHashMessages, MessagesWordsAndUnitTypesCount) {
    auto started = std::make_unique<Game>();
    StartUp(*started);
    PostMessage(*started, "Scatter Command Issued", 50, 350, 300, 7, 0xFFFF00, 0.02f, 0, -0.5f,
                TextBold | TextRight);
    const uint64_t base = StateHash(*started);
    // The text case differs from the posted message only in the case of one letter, and
    // Messages[30] is a slot that was never posted to.
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Messages.Active", [](Game& g) { g.Messages[30].Active = true; }},
        {"Messages.Text", [](Game& g) { g.Messages[0].Text = "Scatter Command issued"; }},
        {"Messages.Alpha", [](Game& g) { g.Messages[0].Alpha = 0.5f; }},
        {"Messages.VY", [](Game& g) { g.Messages[0].VY = -1; }},
        {"WordLists", [](Game& g) { g.WordLists[5].Count = 5; }},
        {"UnitTypes.Range", [](Game& g) { g.UnitTypes[ReaverTank].Range = 491; }},
        {"UnitTypes.Model", [](Game& g) { g.UnitTypes[Scavenger].Model[0].Points[3].y = 0; }},
        {"UnitTypes.SquadNameTemplate",
         [](Game& g) { g.UnitTypes[PlasmaTank].SquadNameTemplate = ""; }},
    };
    for (const auto& [name, change] : changes) {
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

}  // namespace
