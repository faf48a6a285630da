// A short game played through whole ticks from the opening: the Core picked by a click, a unit
// built from its button, its squad selected from the squad button, and the Exit Game button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "interface/FakeInputDevices.h"
#include "shell/Game.h"

namespace {

struct Play : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    FakeInputDevices devices;

    void SetUp() override {
        g->Devices = &devices;
        StartUp(*g);
    }

    void MoveTo(float x, float y) {
        devices.Mouse.DX = static_cast<int32_t>(std::lround(x - g->CursorX));
        devices.Mouse.DY = static_cast<int32_t>(std::lround(y - g->CursorY));
        RunTick(*g);
        devices.Mouse.DX = 0;
        devices.Mouse.DY = 0;
    }

    void Click() {
        devices.Mouse.Buttons[MouseLeft] = DownBit;
        RunTick(*g);
        devices.Mouse.Buttons[MouseLeft] = 0;
        RunTick(*g);
    }

    void ClickButton(uint8_t i) {
        MoveTo(g->Buttons[i].X + 10.0f, g->Buttons[i].Y + 10.0f);
        Click();
    }
};

TEST_F(Play, PickTheCoreBuildAScavengerSelectItsSquadAndExit) {
    RunTick(*g);
    const int16_t core = g->Players[1].CoreUnit;
    const Vector3 at = g->Units[core].Position;
    MoveTo(at.x - g->CameraX, (at.y - g->CameraY) * g->VerticalScale - at.z);
    Click();
    EXPECT_TRUE(g->Units[core].Selected);  // a click reaches what an area never selects

    ClickButton(0);
    const Production& q = g->ProductionQueues[1];
    ASSERT_TRUE(q.Busy);
    EXPECT_EQ(q.Building, Scavenger);
    const Button& squad = g->Buttons[22];
    for (int tick = 0; tick < 2000 && !squad.Visible; ++tick)
        RunTick(*g);
    ASSERT_TRUE(squad.Visible);
    EXPECT_EQ(squad.ModelType, Scavenger);
    EXPECT_EQ(squad.Badge, "1");

    ClickButton(22);
    const int16_t scavenger = g->Squads[1][squad.Item].Members[0];
    EXPECT_TRUE(g->Units[scavenger].Selected);
    EXPECT_FALSE(g->Units[core].Selected);

    ClickButton(68);
    EXPECT_TRUE(g->Quitting);
    EXPECT_EQ(devices.Releases, 1);
}

}  // namespace
