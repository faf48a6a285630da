// The key map as the player uses it: quitting, selection and squad keys, commands, production,
// tracking, the meteor key and the tech level key.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "seam/Keys.h"

namespace interface_test {
namespace {

using Keys = InterfaceFixture;

TEST_F(Keys, EscapeAndAltF4QuitButF4AloneDoesNot) {
    struct Case {
        uint8_t key, modifier;
        bool quits;
    };
    for (const Case c :
         {Case{KeyEscape, 0, true}, Case{KeyF4, KeyLeftAlt, true}, Case{KeyF4, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // A new Game has no devices attached, so SetUp has to run again for each case. Replacing
        // the fake as well clears its keys and sets the release count back to 0 before InitInput
        // runs.
        g = MakeWorld();
        devices = FakeInputDevices{};
        SetUp();
        if (c.modifier != 0)
            PressKey(c.modifier);
        PressKey(c.key);
        Tick();
        EXPECT_EQ(g->Quitting, c.quits);
        EXPECT_EQ(devices.Releases, c.quits ? 1 : 0);  // the keyboard is let go on quitting
    }
}

TEST_F(Keys, CtrlDigitJoinsTheSelectionToItsSquadOnceWhileHeld) {
    const int16_t a = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 120, 100, 0, 1, true);
    Place(PlasmaTank, 140, 100, 0, 1);
    PressKey(KeyLeftCtrl);
    PressKey(KeyDigit1);
    // Three ticks with the keys down must still give two members: the squad is joined on the
    // press, not on every tick. The third tank is not selected and stays out.
    Tick(3);
    const Squad& one = g->Squads[1][1];
    ASSERT_EQ(one.MemberCount, 2);
    EXPECT_EQ(one.Members[0], a);
    EXPECT_EQ(one.Members[1], b);
    // The 0 key is squad 10.
    LiftKey(KeyDigit1);
    // Ctrl is still down and both tanks are still selected, so this press moves them on to squad
    // 10.
    PressKey(KeyDigit0);
    Tick();
    EXPECT_EQ(g->Squads[1][10].MemberCount, 2);
    EXPECT_EQ(g->Units[a].Squad, 10);
}

TEST_F(Keys, ShiftDigitSelectsExactlyThatSquad) {
    const int16_t member = Place(PlasmaTank, 100, 100, 0, 1);
    // Starts selected while the squad member does not, so the test sees both halves: the squad is
    // added and everything else is dropped.
    const int16_t other = Place(PlasmaTank, 120, 100, 0, 1, true);
    AddToSquad(*g, member, 1, 3);
    PressKey(KeyLeftShift);
    PressKey(KeyDigit3);
    Tick();
    EXPECT_TRUE(g->Units[member].Selected);
    EXPECT_FALSE(g->Units[other].Selected);
}

TEST_F(Keys, AltDigitOrdersThatUnitTypeOncePerPress) {
    g->Players[1].Credits = 0;  // nothing gets built, so the queue shows every order
    PressKey(KeyLeftAlt);
    PressKey(KeyDigit3);
    Tick(3);
    const Production& q = g->ProductionQueues[1];
    EXPECT_TRUE(q.Busy);
    EXPECT_EQ(q.Building, PlasmaTank);
    // The first order goes straight into construction, so the queue stays empty. A repeat on the
    // second or third held tick would show up here as 1 or 2.
    EXPECT_EQ(q.QueueCount, 0);
    LiftKey(KeyDigit3);
    // A tick with the key up is needed; without it the next poll would see the key as still held
    // and order nothing.
    Tick();
    PressKey(KeyDigit3);
    Tick();
    EXPECT_EQ(q.QueueCount, 1);
    EXPECT_EQ(g->Buttons[2].Badge, "1");
}

TEST_F(Keys, BackspaceCancelsTheConstructionAndWithShiftClearsTheQueue) {
    g->Players[1].Credits = 0;
    // Of the three orders one is under construction and two wait. Shift with Backspace drops the
    // two waiting and leaves the construction; Backspace alone then cancels that.
    for (int i = 0; i < 3; ++i)
        OrderUnit(*g, 1, PlasmaTank);
    const Production& q = g->ProductionQueues[1];
    Tap(KeyBackspace, KeyLeftShift);
    EXPECT_TRUE(q.Busy);
    EXPECT_EQ(q.QueueCount, 0);
    EXPECT_EQ(g->Buttons[2].Badge, "");
    Tap(KeyBackspace);
    EXPECT_FALSE(q.Busy);
}

TEST_F(Keys, HeldCommandKeysActOnTheSelection) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t harvester = Place(Scavenger, 120, 100, 0, 1);
    const int16_t phantom = Place(Phantom, 140, 100, 10, 1, true);
    const int16_t module = Place(TurretModule, 160, 100, 0, 1, true);
    const int16_t core = Place(Core, 500, 500, 20, 1);
    g->Players[1].Credits = 1000;

    PressKey(KeyC);
    Tick();
    LiftKey(KeyC);
    EXPECT_TRUE(g->Units[phantom].CloakWanted);

    PressKey(KeyD);
    Tick();
    LiftKey(KeyD);
    // Deploying changes the type of the unit in place, so the same index now refers to the turret.
    EXPECT_EQ(g->Units[module].UnitType, Turret);  // deployed

    PressKey(KeyH);
    Tick();
    LiftKey(KeyH);
    EXPECT_EQ(g->Units[tank].Order, Hunting);

    PressKey(KeyW);
    Tick();
    LiftKey(KeyW);
    EXPECT_TRUE(g->Units[harvester].Selected);
    EXPECT_FALSE(g->Units[tank].Selected);

    // The harvester is the selected unit at this point, so the test also shows that Ctrl+A
    // replaces the selection instead of adding to it.
    PressKey(KeyLeftCtrl);
    PressKey(KeyA);
    Tick();
    LiftKey(KeyA);
    LiftKey(KeyLeftCtrl);
    EXPECT_TRUE(g->Units[tank].Selected);
    EXPECT_TRUE(g->Units[phantom].Selected);
    EXPECT_FALSE(g->Units[harvester].Selected);  // the fighting units only
    EXPECT_FALSE(g->Units[core].Selected);

    // Delete acts on what Ctrl+A has just selected. The Core is not part of it and stays active.
    PressKey(KeyDelete);
    Tick();
    EXPECT_EQ(g->Units[tank].Active, 0);
    EXPECT_EQ(g->Units[core].Active, UnitActive);
}

TEST_F(Keys, TFollowsASelectedUnitAndTAgainStops) {
    const int16_t tank = Place(PlasmaTank, 1000, 1000, 0, 1, true);
    Tap(KeyT);
    EXPECT_TRUE(g->TrackingOn);
    EXPECT_EQ(g->TrackedUnit, tank);
    // The camera puts the tank in the middle of the 800 wide view: 1000 - 400 = 600.
    EXPECT_EQ(g->CameraX, 600);
    EXPECT_EQ(g->CameraY, 500);
    EXPECT_NE(FindMessage(*g, "Tracking On"), nullptr);
    // The jump to the tank is not shown as a scroll, so the cursor gets no scroll arrow for it.
    EXPECT_EQ(g->ShownScrollDX, 0);

    // The cursor cannot wander off the view while the camera follows.
    devices.Mouse.DX = -50;
    // Motion beyond the left edge would scroll a free camera. Here the cursor is held at 0 and the
    // camera stays on the tank.
    Tick();
    EXPECT_EQ(g->CursorX, 0.0f);
    EXPECT_EQ(g->CameraX, 600);

    Tap(KeyT);
    EXPECT_FALSE(g->TrackingOn);
    EXPECT_EQ(FindMessage(*g, "Tracking On"), nullptr);
}

TEST_F(Keys, TWithNothingSelectedLeavesTrackingOff) {
    Place(PlasmaTank, 1000, 1000, 0, 1);
    Tap(KeyT);
    EXPECT_FALSE(g->TrackingOn);
}

TEST_F(Keys, TrackingStopsWhenTheTrackedUnitIsRemoved) {
    const int16_t tank = Place(PlasmaTank, 1000, 1000, 0, 1, true);
    Tap(KeyT);
    ASSERT_TRUE(g->TrackingOn);
    DestroyUnit(*g, tank);
    // No tick runs in between: removing the unit ends the tracking at once, so the camera is not
    // left following an index that is no longer in use.
    EXPECT_FALSE(g->TrackingOn);
    PressKey(KeyRight);
    Tick();
    EXPECT_EQ(g->CameraX, 610);  // the arrows scroll again
}

TEST_F(Keys, ArrowScrollsAreShownForTheCursor) {
    // Away from the borders of the world, so the full step of 10 shows in both directions.
    g->CameraX = 1000;
    g->CameraY = 1000;
    PressKey(KeyLeft);
    PressKey(KeyDown);
    Tick();
    EXPECT_EQ(g->CameraX, 990);
    EXPECT_EQ(g->CameraY, 1010);
    EXPECT_EQ(g->ShownScrollDX, -10);
    EXPECT_EQ(g->ShownScrollDY, 10);
    // ScrollDX is the request and is cleared within the tick, while ShownScrollDX keeps the step
    // for drawing the cursor until the next tick replaces it.
    EXPECT_EQ(g->ScrollDX, 0);  // the request itself is used up
    LiftKey(KeyLeft);
    LiftKey(KeyDown);
    Tick();
    EXPECT_EQ(g->ShownScrollDX, 0);
}

TEST_F(Keys, TheMeteorPointIsDrawnEveryTickAndEnterCallsTheMeteorThere) {
    // Nothing else draws in these ticks: the key map takes two numbers every tick.
    const uint32_t before = g->RandomSeed;
    Tick();
    // A second game replays the generator from the same seed. Equal seeds after two draws show
    // that the tick took the same number.
    auto expected = std::make_unique<Game>();
    expected->RandomSeed = before;
    NextRandom(*expected);
    NextRandom(*expected);
    EXPECT_EQ(g->RandomSeed, expected->RandomSeed);

    g->RandomSeed = SeedGiving(0.25);
    // Works out the second draw in advance by discarding the first. The first gives x, 0.25 * 2000
    // = 500, and the second gives y on the same scale.
    const float second = [&] {
        expected->RandomSeed = g->RandomSeed;
        NextRandom(*expected);
        return NextRandom(*expected);
    }();
    PressKey(KeyEnter);
    Tick();
    EXPECT_TRUE(g->Meteors[1].Active);
    EXPECT_TRUE(g->MapMarkers[1].Active);
    EXPECT_EQ(g->MapMarkers[1].Position.x, 500.0f);
    EXPECT_EQ(g->MapMarkers[1].Position.y, second * 2000);
}

TEST_F(Keys, TheWildWeaselHintShowsWhileVIsHeldWithASelection) {
    constexpr std::string_view hint = "Right-Drag to select Area For Wild Weasel Mission:";
    PressKey(KeyV);
    Tick();
    EXPECT_EQ(FindMessage(*g, hint), nullptr);
    // The flag is set by hand, with no unit placed. V was already down in the tick before, so the
    // missing selection alone kept the hint away.
    g->Players[1].SelectionFlags = SelectedAny;
    Tick();
    const Message* m = FindMessage(*g, hint);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->X, 800.0f);
    EXPECT_EQ(m->Y, 600.0f);
    EXPECT_EQ(m->Flags, TextRight | TextBottom);
    LiftKey(KeyV);
    Tick();
    EXPECT_EQ(FindMessage(*g, hint), nullptr);
}

TEST_F(Keys, CtrlLRaisesTheTechLevelOncePerPressUpTo10) {
    Tap(KeyL);
    EXPECT_EQ(g->Players[1].TechLevel, 1);  // not without Ctrl
    PressKey(KeyLeftCtrl);
    PressKey(KeyL);
    Tick(4);  // held: one level
    EXPECT_EQ(g->Players[1].TechLevel, 2);
    // Twelve more presses from level 2 would lead to 14, so the level has to stop at 10. Each
    // round lifts the key for a tick to make the next press count as new.
    for (int i = 0; i < 12; ++i) {
        LiftKey(KeyL);
        Tick();
        PressKey(KeyL);
        Tick();
    }
    EXPECT_EQ(g->Players[1].TechLevel, 10);
}

}  // namespace
}  // namespace interface_test
