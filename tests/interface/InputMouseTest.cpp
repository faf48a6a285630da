// The mouse as the player uses it, tick by tick: selecting by click and by area, orders with the
// right button, presses on buttons, the middle-button drag, edge scrolling and the camera bounds.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"
#include "seam/Keys.h"

namespace interface_test {
namespace {

using Mouse = InterfaceFixture;

// A generator state whose next two draws are above 0.75 and below 0.25.
uint32_t HighThenLow() {
    auto scratch = std::make_unique<Game>();
    for (int k = 760; k < 1000; ++k) {
        scratch->RandomSeed = SeedGiving(k / 1000.0);
        const uint32_t state = scratch->RandomSeed;
        NextRandom(*scratch);
        if (NextRandom(*scratch) < 0.25f)
            return state;
    }
    ADD_FAILURE() << "no such pair";
    return 0;
}

TEST_F(Mouse, LeftClickSelectsOwnUnitsWithin20ReplacingOrWithShiftAdding) {
    const int16_t near = Place(PlasmaTank, 410, 500, 0, 1);
    const int16_t nearer = Place(PlasmaTank, 385, 500, 0, 1);
    const int16_t outside = Place(PlasmaTank, 421, 500, 0, 1);
    const int16_t before = Place(PlasmaTank, 900, 900, 0, 1, true);
    const int16_t enemy = Place(PlasmaTank, 405, 500, 0, 2);
    const int16_t harvester = Place(Scavenger, 400, 512, 0, 1);    // never selected by area
    const int16_t aircraft = Place(Interceptor, 400, 500, 95, 1);  // too high for the circle
    MoveTo(ViewX(400), ViewY(500));
    Click(MouseLeft);
    EXPECT_TRUE(g->Units[near].Selected);
    EXPECT_TRUE(g->Units[nearer].Selected);
    EXPECT_FALSE(g->Units[outside].Selected);
    EXPECT_FALSE(g->Units[before].Selected);  // the click replaced the selection
    EXPECT_FALSE(g->Units[enemy].Selected);
    EXPECT_FALSE(g->Units[harvester].Selected);
    EXPECT_FALSE(g->Units[aircraft].Selected);

    // With Shift held the units inside are added; near lies exactly 20 away and stays selected.
    PressKey(KeyLeftShift);
    MoveTo(ViewX(430), ViewY(500));
    Click(MouseLeft);
    EXPECT_TRUE(g->Units[outside].Selected);
    EXPECT_TRUE(g->Units[near].Selected);
    EXPECT_TRUE(g->Units[nearer].Selected);
}

TEST_F(Mouse, ShortLeftClickOnAUnitSelectsOnlyItALongPressDoesNot) {
    struct Case {
        int held;  // ticks the button is seen held before its release
        bool onlyClicked;
    };
    for (const Case c : {Case{1, true}, Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.held);
        g = MakeWorld();
        SetUp();
        const int16_t clicked = Place(PlasmaTank, 400, 500, 0, 1);
        const int16_t beside = Place(PlasmaTank, 410, 500, 0, 1);
        MoveTo(ViewX(400), ViewY(500));
        Click(MouseLeft, c.held);
        EXPECT_TRUE(g->Units[clicked].Selected);
        EXPECT_EQ(g->Units[beside].Selected, !c.onlyClicked);
    }
}

TEST_F(Mouse, ShortLeftClickOnAnEnemyMarksItAndKeepsTheAreaSelection) {
    const int16_t own = Place(PlasmaTank, 410, 500, 0, 1);
    const int16_t enemy = Place(PlasmaTank, 400, 500, 0, 2);
    MoveTo(ViewX(400), ViewY(500));
    Click(MouseLeft);
    EXPECT_TRUE(g->Units[enemy].Selected);
    EXPECT_TRUE(g->Units[own].Selected);
}

TEST_F(Mouse, RightClickOrdersIntoRadius20AndADragIntoItsCircle) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    MoveTo(ViewX(400), ViewY(500));
    Click(MouseRight);
    const Unit& u = g->Units[tank];
    EXPECT_EQ(u.Order, Moving);
    EXPECT_EQ(u.OrderZone.Radius, 20);
    EXPECT_EQ(u.OrderZone.Center.x, 400.0f);
    EXPECT_EQ(u.OrderZone.Center.y, 500.0f);
    EXPECT_TRUE(g->Units[tank].Selected);

    // Press at (600, 500) and drag 60 to the right: the ring follows, the order takes its circle.
    MoveTo(ViewX(600), ViewY(500));
    Hold(MouseRight);
    Tick();
    EXPECT_EQ(g->ButtonDown, PressedRight);
    EXPECT_EQ(g->DownX, 600);
    EXPECT_EQ(g->DownY, 500);
    devices.Mouse.DX = 60;
    Tick();
    EXPECT_EQ(g->DragRadius, 60);
    Let(MouseRight);
    Tick();
    EXPECT_EQ(g->ButtonDown, NotPressed);
    EXPECT_EQ(g->DragRadius, 0);
    EXPECT_EQ(u.OrderZone.Radius, 60);
    EXPECT_EQ(u.OrderZone.Center.x, 600.0f);
}

TEST_F(Mouse, RightClickWithVHeldSendsTheWildWeasel) {
    // No anti-air platform in the circle: the unit falls back instead of moving there.
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    PressKey(KeyV);
    MoveTo(ViewX(400), ViewY(500));
    Click(MouseRight);
    EXPECT_EQ(g->Units[tank].Order, Retreating);
}

TEST_F(Mouse, ShortRightClickOnAnEnemyMakesItTheTargetButNotOnAnOwnUnit) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t enemy = Place(PlasmaTank, 430, 500, 0, 2);
    const int16_t friendly = Place(PlasmaTank, 700, 500, 0, 1);
    // Press 30 to the side and release over the enemy: the circle of radius 30 misses it, so
    // only the click on it makes it the target.
    MoveTo(ViewX(400), ViewY(500));
    Hold(MouseRight);
    Tick();
    devices.Mouse.DX = 30;
    Tick();
    Let(MouseRight);
    Tick();
    EXPECT_EQ(g->Units[tank].Mode, ModeAttacking);
    EXPECT_EQ(g->Units[tank].Target, enemy);

    MoveTo(ViewX(700), ViewY(500));
    Click(MouseRight);
    EXPECT_EQ(g->Units[tank].Mode, ModeMoving);
    EXPECT_NE(g->Units[tank].Target, friendly);
}

TEST_F(Mouse, APressOnAButtonActsOnReleaseOverTheGroundAndDoesNothingThere) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    g->Players[1].SelectionFlags = SelectedAny;
    const Button& hunt = g->Buttons[62];
    MoveTo(hunt.X + 10.0f, hunt.Y + 10.0f);
    Hold(MouseLeft);
    Tick();
    EXPECT_EQ(g->PressedButton, 62);
    EXPECT_EQ(hunt.Pressed, PressedLeft);
    // Dragged away over empty ground: a ground click there would clear the selection.
    devices.Mouse.DX = -500;
    Tick();
    Let(MouseLeft);
    Tick();
    EXPECT_EQ(g->Units[tank].Order, Hunting);
    EXPECT_TRUE(g->Units[tank].Selected);
    EXPECT_EQ(hunt.Pressed, NotPressed);
    EXPECT_EQ(g->PressedButton, 0);
}

TEST_F(Mouse, MiddleButtonFreezesTheCursorAndScrollsTwoAndAHalfTimesTheMotion) {
    g->CameraX = 1000;
    g->CameraY = 1000;
    MoveTo(300, 200);
    Hold(MouseMiddle);
    PressKey(KeyLeft);  // overridden by the drag
    devices.Mouse.DX = 10;
    devices.Mouse.DY = -3;
    Tick();
    EXPECT_EQ(g->CursorX, 300.0f);
    EXPECT_EQ(g->CursorY, 200.0f);
    EXPECT_EQ(g->CameraX, 1025);
    EXPECT_EQ(g->CameraY, 992);      // -7.5 rounds to even
    EXPECT_EQ(g->ShownScrollDX, 0);  // no scroll arrow while dragging the view
}

TEST_F(Mouse, TheCursorStopsAtTheEdgeAndFurtherMotionScrolls) {
    struct Case {
        float x, y;      // cursor before
        int32_t dx, dy;  // motion
        float cursorX, cursorY;
        int16_t cameraX, cameraY;
    };
    const Case cases[] = {
        {10, 300, -30, 0, 0, 300, 980, 1000},  {790, 300, 30, 0, 800, 300, 1020, 1000},
        {400, 15, 0, -40, 400, 0, 1000, 975},  {400, 590, 0, 25, 400, 600, 1000, 1015},
        {10, 300, -10, 0, 0, 300, 1000, 1000},  // reaching the edge itself does not scroll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g->CameraX = 1000;
        g->CameraY = 1000;
        g->CursorX = c.x;
        g->CursorY = c.y;
        devices.Mouse.DX = c.dx;
        devices.Mouse.DY = c.dy;
        Tick();
        EXPECT_EQ(g->CursorX, c.cursorX);
        EXPECT_EQ(g->CursorY, c.cursorY);
        EXPECT_EQ(g->CameraX, c.cameraX);
        EXPECT_EQ(g->CameraY, c.cameraY);
    }
}

TEST_F(Mouse, TheCameraStaysInTheWorldWhileAnchoredMessagesMoveByTheWholeRequest) {
    g->CameraX = 5;
    g->CameraY = 2996;
    PostMessage(*g, "anchored", 10, 100, 100, 7, 0xFFFFFF, 0, 0, 0, 0);
    PostMessage(*g, "fixed", 10, 100, 100, 7, 0xFFFFFF, 0, 0, 0, ScreenFixed);
    PressKey(KeyLeft);
    PressKey(KeyDown);
    Tick();
    EXPECT_EQ(g->CameraX, 0);
    EXPECT_EQ(g->CameraY, 3000);
    const Message* anchored = FindMessage(*g, "anchored");
    const Message* fixed = FindMessage(*g, "fixed");
    ASSERT_NE(anchored, nullptr);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(anchored->X, 110.0f);
    EXPECT_EQ(anchored->Y, 100.0f - 10 * g->VerticalScale);
    EXPECT_EQ(fixed->X, 100.0f);
    EXPECT_EQ(fixed->Y, 100.0f);
}

TEST_F(Mouse, ScreenShakeJittersTheCameraAndFadesByOneEachTick) {
    g->CameraX = 1000;
    g->CameraY = 1000;
    g->ScreenShake = 3;
    // The jitter draws first in the tick: a high then a low number at level 2 move the camera
    // one unit right and one up.
    g->RandomSeed = HighThenLow();
    Tick();
    EXPECT_EQ(g->ScreenShake, 2);
    EXPECT_EQ(g->CameraX, 1001);
    EXPECT_EQ(g->CameraY, 999);
    Tick(2);
    EXPECT_EQ(g->ScreenShake, 0);
    Tick();
    EXPECT_EQ(g->ScreenShake, 0);  // never below 0
}

TEST_F(Mouse, TheScatterRadiusShowsWhileXIsHeld) {
    PressKey(KeyX);
    Tick(10);
    LiftKey(KeyX);
    Tick();
    // The label of the release tick shows the radius the scatter takes: ten ticks of 8.
    EXPECT_NE(FindMessage(*g, "Divergence Distance: 80"), nullptr);
    EXPECT_EQ(g->DivergenceDistance, 0.0f);
    Tick();
    EXPECT_EQ(ActiveMessages(*g), 0);
}

TEST_F(Mouse, ALongHeldScatterRadiusReadsInWholeDigits) {
    for (const float radius : {99992.0f, 100000.0f, 200000.0f, 1000000.0f}) {
        g->DivergenceDistance = radius;
        Tick();
        const std::string text =
            "Divergence Distance: " + std::to_string(static_cast<int32_t>(radius));
        EXPECT_NE(FindMessage(*g, text), nullptr) << text;
    }
}

}  // namespace
}  // namespace interface_test
