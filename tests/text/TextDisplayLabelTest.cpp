/*
 * Checks the label that shows what the human player is building, by recording the text calls it
 * makes on the canvas. LabelFixture fills the weapon and unit tables, picks player 1 with a text
 * colour and sets the work point, from which the label takes its position. Each test then fills in
 * the production of player 1, calls DrawConstructionLabel and reads the recorded calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/RecordingCanvas.h"
#include "shell/Game.h"
#include "text/TextDisplay.h"
#include "units/UnitConstsModule.h"

namespace {

struct LabelFixture {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    RecordingCanvas canvas;

    LabelFixture() {
        // Weapon types come first, because unit types take some of their ranges from them.
        InitWeaponTypes(*g);
        InitUnitTypes(*g);
        g->Surface = &canvas;
        g->HumanPlayer = 1;
        g->Players[1].TextColour = 0x40C0FF;
        // The fractions show that positions are rounded after the offset is added: 100.4 + 8 =
        // 108.4 gives 108, while 200.6 - 11 = 189.6 gives 190.
        g->WorkPoint = Vector3{100.4f, 200.6f, 0};
    }
};

}  // namespace

TEST(ConstructionLabel, ShowsTheUnitAndItsPercentage) {
    const struct {
        uint8_t building;
        float progress;
        const char* name;
        const char* percent;
    } cases[] = {
        {3, 0.45f, "Constructing Plasma Tank", " ( 45% complete )"},
        {10, 0.999f, "Constructing Phantom Stealth Tank", " ( 99% complete )"},  // rounded down
        {1, 0.0f, "Constructing Scavenger", " ( 0% complete )"},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so that Calls starts out empty.
        LabelFixture f;
        // Queues are indexed by player, and the fixture makes player 1 the human one.
        Production& production = f.g->ProductionQueues[1];
        production.Busy = true;
        production.Building = c.building;
        production.Progress = c.progress;
        DrawConstructionLabel(*f.g);

        // Must stop the test on a wrong count, since both calls are read by index below.
        ASSERT_EQ(f.canvas.Calls.size(), 2u) << c.name;
        const CanvasCall& first = f.canvas.Calls[0];
        const CanvasCall& second = f.canvas.Calls[1];
        EXPECT_EQ(first.Kind, CallKind::Text);
        EXPECT_EQ(first.Text, c.name);
        EXPECT_EQ(first.x1, 108);  // 100.4 + 8
        EXPECT_EQ(first.y1, 190);  // 200.6 - 11
        EXPECT_EQ(second.Text, c.percent);
        EXPECT_EQ(second.x1, 108);
        EXPECT_EQ(second.y1, 198);  // 200.6 - 3
        for (const CanvasCall& call : f.canvas.Calls) {
            EXPECT_EQ(call.Colour, 0x40C0FFu);
            EXPECT_EQ(call.Style.PointSize, 7);
            EXPECT_FALSE(call.Style.Bold);
            EXPECT_FALSE(call.Style.Italic);
            EXPECT_EQ(call.Style.AlignX, TextAlignX::Left);
            EXPECT_EQ(call.Style.AlignY, TextAlignY::Top);
        }
    }
}

TEST(ConstructionLabel, ReadyWhenNothingIsBuilt) {
    LabelFixture f;
    Production& production = f.g->ProductionQueues[1];
    // Busy is left false and that alone decides: the building type and the half progress set here
    // must have no effect on the text.
    production.Building = ReaverTank;  // the type last built stays behind after completion
    production.Progress = 0.5f;
    DrawConstructionLabel(*f.g);

    ASSERT_EQ(f.canvas.Calls.size(), 1u);
    const CanvasCall& call = f.canvas.Calls[0];
    EXPECT_EQ(call.Text, "Ready");
    // "Ready" has offsets of its own: 100.4 + 10 = 110.4 gives 110, and 200.6 - 8 = 192.6 gives
    // 193.
    EXPECT_EQ(call.x1, 110);  // 100.4 + 10
    EXPECT_EQ(call.y1, 193);  // 200.6 - 8
    EXPECT_EQ(call.Colour, 0x40C0FFu);
}
