/*
 * Draws whole frames and single cursors on the recording canvas and checks what appears, in which
 * order and with which side effects. A test fills the game's tables, places the cursor and calls
 * DrawFrame; the index of a recorded call then tells its layer, as later calls paint over earlier
 * ones. DrawFrame is also where the mouse meets the world: while drawing units and buttons it
 * stores what lies under the cursor, and ChooseCursor reads that afterwards. The cursor tests
 * therefore run a full frame first. Distinct colours are used to tell one object's calls from
 * another's.
 */
#include "render/Graphics.h"

#include <gtest/gtest.h>

#include "render/DrawFixture.h"

namespace {

// Adds a neutral cursor position and search helpers to the shared drawing fixture. The base SetUp
// has to run first, as it prepares the game that the lines after it write to.
struct Frame : DrawFixture {
    void SetUp() override {
        DrawFixture::SetUp();
        g->CursorX = 700;  // away from everything unless a case moves it
        g->CursorY = 500;
    }
    // Index of the first recorded call of this kind and colour, or -1.
    int32_t First(CallKind kind, uint32_t colour) const {
        for (size_t i = 0; i < canvas.Calls.size(); ++i)
            if (canvas.Calls[i].Kind == kind && canvas.Calls[i].Colour == colour)
                return static_cast<int32_t>(i);
        return -1;
    }
    int32_t CountOf(CallKind kind, uint32_t colour) const {
        int32_t n = 0;
        for (const CanvasCall& c : canvas.Calls)
            n += c.Kind == kind && c.Colour == colour;
        return n;
    }
    // Fills a button slot in the game and returns a reference to it, so a test can go on changing
    // it. The box is 20 x 20 with (x, y) as its upper left corner. Each state has its own outline
    // and fill number, so the recorded colour tells which state was drawn; the frame tests look
    // for outline 0x301, which is state 1.
    Button& AddButton(uint8_t i, int16_t x, int16_t y) {
        Button& b = g->Buttons[i];
        b.X = x;
        b.Y = y;
        b.Width = 20;
        b.Height = 20;
        b.Kind = ButtonCommand;
        b.Visible = b.Enabled = true;
        for (int32_t s = 0; s < ButtonStateCount; ++s) {
            b.Colours[ButtonOutline][s] = 0x300 + s;
            b.Colours[ButtonFill][s] = 0x400 + s;
        }
        return b;
    }
};

TEST_F(Frame, AnEmptyWorldShowsGroundStatusButtonsAndCursor) {
    g->Players[1].Credits = 2000;
    AddButton(62, 775, 280);
    DrawFrame(*g);
    ASSERT_FALSE(canvas.Calls.empty());
    // The ground box covers the whole 800 x 600 view and must be the first call, because it would
    // wipe out anything drawn before it.
    const CanvasCall& clear = canvas.Calls[0];
    EXPECT_EQ(clear.Kind, CallKind::FillBox);
    EXPECT_EQ(clear.x1, 0);
    EXPECT_EQ(clear.y1, 0);
    EXPECT_EQ(clear.x2, 800);
    EXPECT_EQ(clear.y2, 600);
    EXPECT_EQ(clear.Colour, static_cast<uint32_t>(g->GroundColour));
    const int32_t credits = canvas.IndexOfText(" 2000");
    const int32_t button = First(CallKind::Polygon, 0x301);
    ASSERT_GT(credits, 0);
    ASSERT_GT(button, credits);
    // Blocks are made of pixel calls, so a count of zero means that no particle, projectile or
    // similar object was drawn from an empty slot.
    EXPECT_EQ(canvas.OfKind(CallKind::Pixel).size(), 0u);
    // The normal cursor last: two flat ellipses around the cursor.
    const CanvasCall& last = canvas.Calls.back();
    EXPECT_EQ(last.Kind, CallKind::Ellipse);
    // The recorded box holds two opposite corners, and their average is the centre of the ellipse.
    EXPECT_EQ((last.x1 + last.x2) / 2, 700);
    EXPECT_EQ((last.y1 + last.y2) / 2, 500);
}

TEST_F(Frame, LayersStackInTheirFixedOrder) {
    // A quark piece, a spark and a projectile under a unit, a meteor over it, then a message, a
    // button and the cursor. Each is told apart by its colour.
    g->WeaponTypes[TestWeapon] = WeaponType{};
    // A tracer length and thickness of 1 make the projectile show up as pixel calls in its
    // weapon's colour, which is what the search below looks for.
    g->WeaponTypes[TestWeapon].TracerLength = 1;
    g->WeaponTypes[TestWeapon].Thickness = 1;
    g->WeaponTypes[TestWeapon].Colour = 0x0A0A01;
    Projectile& shot = g->Projectiles[5];
    shot.Active = true;
    shot.WeaponType = TestWeapon;
    shot.Position = {300, 400, 0};
    g->Sparks[9].Active = true;
    g->Sparks[9].Colour = 0x0A0A02;
    g->Sparks[9].Position = {310, 400, 0};
    g->QuarkPieces[0].Active = true;
    g->QuarkPieces[0].Amount = 1000;
    g->QuarkPieces[0].Position = {320, 400, 0};
    PlaceUnit(4, PlasmaTank, 2, {400, 500, 0});
    g->Meteors[1].Active = true;
    g->Meteors[1].Position = {400, 500, 50};
    Message& m = g->Messages[0];
    m.Active = true;
    m.Text = "Meteor Impact!";
    m.Size = 10;
    m.Colour = 0x0000FF;
    m.Alpha = 1;
    AddButton(62, 775, 280);
    DrawFrame(*g);

    const int32_t projectile = First(CallKind::Pixel, 0x0A0A01);
    const int32_t quark = First(CallKind::Pixel, 0xFFFFA0);
    const int32_t spark = First(CallKind::Pixel, 0x0A0A02);
    // The unit is found by its hull shadow. The meteor is searched as an ellipse, so the kind of
    // call keeps the two apart.
    const int32_t unit = First(CallKind::Polygon, static_cast<uint32_t>(g->ShadowColour));
    const int32_t meteor = First(CallKind::Ellipse, 0x20A0FF);
    const int32_t message = canvas.IndexOfText("Meteor Impact!");
    const int32_t button = First(CallKind::Polygon, 0x301);
    // First gives -1 when nothing matches, and -1 would satisfy the less-than checks below. Each
    // index must therefore be proved valid before the order is compared.
    for (const int32_t index : {projectile, quark, spark, unit, meteor, message, button})
        ASSERT_GE(index, 0);
    EXPECT_LT(projectile, quark);
    EXPECT_LT(quark, spark);
    EXPECT_LT(spark, unit);
    EXPECT_LT(unit, meteor);
    EXPECT_LT(meteor, message);
    EXPECT_LT(message, button);
    EXPECT_LT(button, static_cast<int32_t>(canvas.Calls.size()) - 1);
    EXPECT_EQ(canvas.Calls.back().Kind, CallKind::Ellipse);  // the cursor
}

// A message is written twice with the same text and style: first the shadow, 3 pixels right and 2
// down, then the text itself. The offset is added before rounding, so 350.5 + 3 = 353.5 goes to
// 354 while 350.5 alone goes to 350. Fading is done by mixing both colours with the ground colour,
// with alpha as the share of the text or shadow colour.
TEST_F(Frame, MessagesCarryAFadingDropShadow) {
    Message& m = g->Messages[3];
    m.Active = true;
    m.Text = "Scatter Command Issued";
    m.Size = 7;
    m.Flags = TextBold | TextRight;
    m.Colour = 0xFFFF00;
    m.Alpha = 0.5f;
    m.X = 350.5f;
    m.Y = 300;
    DrawFrame(*g);
    const auto texts = canvas.OfKind(CallKind::Text);
    std::vector<CanvasCall> mine;
    // The frame writes other texts too, so the two calls are picked out by their content.
    for (const CanvasCall& t : texts)
        if (t.Text == m.Text)
            mine.push_back(t);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].x1, 354);  // 353.5 rounds to even
    EXPECT_EQ(mine[0].y1, 302);
    EXPECT_EQ(mine[0].Colour,
              static_cast<uint32_t>(MixColour(g->ShadowColour, g->GroundColour, 0.5f)));
    EXPECT_EQ(mine[1].x1, 350);
    EXPECT_EQ(mine[1].y1, 300);
    EXPECT_EQ(mine[1].Colour, static_cast<uint32_t>(MixColour(0xFFFF00, g->GroundColour, 0.5f)));
    for (const CanvasCall& t : mine) {
        EXPECT_TRUE(t.Style.Bold);
        EXPECT_EQ(t.Style.AlignX, TextAlignX::Right);
        EXPECT_EQ(t.Style.PointSize, 7);
    }
}

// A cloaked unit of player 1 appears on odd ticks and is skipped on even ones, while one of player
// 2 is skipped on the six ticks tried here. Skipping a unit leaves out its hover test as well, so
// pointing at a hidden enemy gives neither a hover flag nor a health bar.
TEST_F(Frame, HumanCloakedUnitsShowOnAlternateTicksOthersNever) {
    PlaceUnit(7, PlasmaTank, 1, {400, 500, 0});
    g->Units[7].Cloaked = true;
    PlaceUnit(8, PlasmaTank, 2, {200, 500, 0});
    g->Units[8].Cloaked = true;
    const uint32_t own = static_cast<uint32_t>(Shade(1, g->UnitTypes[PlasmaTank].FillShade));
    const uint32_t enemy = static_cast<uint32_t>(Shade(2, g->UnitTypes[PlasmaTank].FillShade));
    for (int16_t tick = 1; tick <= 6; ++tick) {
        canvas.Clear();
        g->TickCount = tick;
        // The cursor on the enemy: still no bar, since the hover test runs only for drawn units.
        g->CursorX = 200;
        g->CursorY = 300;
        DrawFrame(*g);
        int32_t ownFills = 0, enemyFills = 0;
        for (const CanvasCall& c : canvas.OfKind(CallKind::Polygon)) {
            // A shadow polygon has one colour for outline and fill. Requiring two different
            // colours makes sure that a body is counted.
            ownFills += c.Filled && c.Fill == own && c.Colour != c.Fill;
            enemyFills += c.Filled && c.Fill == enemy;
        }
        EXPECT_EQ(ownFills > 0, tick % 2 == 1) << tick;
        EXPECT_EQ(enemyFills, 0) << tick;
        EXPECT_FALSE(g->HoverUnitFlag) << tick;
        EXPECT_EQ(First(CallKind::Line, 0x40C040), -1) << tick;
    }
}

// The bar shows for a unit under the cursor, whoever owns it, and for a selected unit of player 1.
// Selecting a unit of player 2 isn't enough. The bar is recognised by its full-health colour, so a
// damaged unit wouldn't be found by this search.
TEST_F(Frame, HealthBarsForOwnSelectedUnitsAndTheHoveredUnit) {
    struct Case {
        uint8_t owner;
        bool selected, hovered, bar;
    };
    const Case cases[] = {
        {1, false, false, false}, {1, true, false, true},  {1, false, true, true},
        {2, false, false, false}, {2, true, false, false}, {2, false, true, true},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        PlaceUnit(3, PlasmaTank, c.owner, {400, 500, 0});
        g->Units[3].Selected = c.selected;
        // The unit appears at (400, 300), so (402, 298) is 2 pixels off on both axes and within
        // its hover reach.
        g->CursorX = c.hovered ? 402.0f : 700.0f;
        g->CursorY = c.hovered ? 298.0f : 500.0f;
        DrawFrame(*g);
        EXPECT_EQ(First(CallKind::Line, 0x40C040) >= 0, c.bar)
            << int(c.owner) << c.selected << c.hovered;
        EXPECT_EQ(g->HoverUnitFlag, c.hovered);
        // The unit number has a meaning only together with the flag, so it is checked just for the
        // hovered cases.
        if (c.hovered) {
            EXPECT_EQ(g->HoverUnit, 3);
        }
    }
}

// Units are tested in slot order and a later hit replaces an earlier one. At x 401 both units are
// in reach and slot 9 wins. At 397 slot 2 is 3 pixels away and slot 9 is 5, so slot 2 stays. At
// 396 the distance is exactly 4, which no longer counts. The two axes are tested separately: (400,
// 303.9) still hits slot 9 at 2 across and 3.9 down, although the straight distance is more than
// 4.
TEST_F(Frame, HoverTestsKeepTheLastUnitAndStrictButtonEdges) {
    // Hover reaches Size + 3 from the unit's view point: 4 pixels for a polygon model.
    PlaceUnit(2, PlasmaTank, 2, {400, 500, 0});
    PlaceUnit(9, PlasmaTank, 2, {402, 500, 0});
    struct Case {
        float x, y;
        bool flag;
        int16_t unit;
    };
    const Case cases[] = {{401, 300, true, 9},
                          {397, 300, true, 2},
                          {396, 300, false, 0},
                          {400, 303.9f, true, 9},
                          {400, 304, false, 0}};
    for (const Case& c : cases) {
        // A frame without a hit leaves the unit number as it was, so it is set to 0 to make a
        // stale value visible. The flag needs no such reset, because the frame clears it itself.
        g->HoverUnit = 0;
        g->CursorX = c.x;
        g->CursorY = c.y;
        DrawFrame(*g);
        EXPECT_EQ(g->HoverUnitFlag, c.flag) << c.x << "," << c.y;
        EXPECT_EQ(g->HoverUnit, c.unit) << c.x << "," << c.y;
    }

    AddButton(62, 775, 280);
    struct Edge {
        float x, y;
        bool inside;
    };
    // The button covers x 775 to 795 and y 280 to 300, and a cursor exactly on one of these edges
    // is outside.
    const Edge edges[] = {{776, 281, true},  {775, 290, false}, {795, 290, false},
                          {785, 280, false}, {785, 300, false}, {794.9f, 299.9f, true}};
    for (const Edge& e : edges) {
        // Cleared by hand, so that the result comes from this frame and not from the case before.
        g->HoverButtonFlag = false;
        g->CursorX = e.x;
        g->CursorY = e.y;
        DrawFrame(*g);
        EXPECT_EQ(g->HoverButtonFlag, e.inside) << e.x << "," << e.y;
        if (e.inside) {
            EXPECT_EQ(g->HoverButton, 62);
        }
    }
}

// The ring is drawn straight after the ground, which makes it call 1. It appears while the left or
// right button is down and the press point is inside the view; x 900 is past the right edge at
// 800. The quark piece is there to prove that world objects come after it.
TEST_F(Frame, SelectionRingLiesUnderEverythingWhileItsPressPointIsInView) {
    g->QuarkPieces[0].Active = true;
    g->QuarkPieces[0].Amount = 1000;
    g->QuarkPieces[0].Position = {400, 500, 0};
    // This value sets the brightness of the outline: 200 is 0xC8, which returns in the expected
    // 0x0000C8 and 0xC80000.
    g->Pulsers[1].Value = 200;
    struct Case {
        uint8_t button;
        int16_t downX;
        bool drawn;
        uint32_t outline, fillFrom;
    };
    const Case cases[] = {
        {PressedLeft, 400, true, 0x0000C8, 0x0000FF},
        {PressedRight, 400, true, 0xC80000, 0xFF0000},
        {NotPressed, 400, false, 0, 0},
        {PressedLeft, 900, false, 0, 0},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        g->ButtonDown = c.button;
        g->DownX = c.downX;
        g->DownY = 500;
        g->DragRadius = 30;
        DrawFrame(*g);
        const CanvasCall& second = canvas.Calls[1];
        // Without a ring, call 1 is some other shape. Kind and line width together identify the
        // ring.
        const bool ring = second.Kind == CallKind::Ellipse && second.Width == 3;
        ASSERT_EQ(ring, c.drawn) << int(c.button) << " " << c.downX;
        if (!ring)
            continue;
        EXPECT_EQ(second.x1, c.downX - 30);
        // The press point is in world coordinates: 500 x 0.6 = 300. The radius of 30 is flattened
        // in the same way, to 18.
        EXPECT_EQ(second.y1, 300 - 18);
        EXPECT_EQ(second.Colour, c.outline);
        EXPECT_TRUE(second.Filled);
        // The fill takes 14 percent of the button's colour and the rest from the ground, so the
        // ring looks like a tint.
        EXPECT_EQ(second.Fill,
                  static_cast<uint32_t>(MixColour(c.fillFrom, g->GroundColour, 0.14f)));
        EXPECT_GT(First(CallKind::Pixel, 0xFFFFA0), 1);
    }
}

// Line k shows HelpTicks - 4 x k characters, limited to the text's length, and isn't drawn while
// that number is zero or less. At 10 the three lines have 10, 6 and 2 characters; at 5 they have
// 5, 1 and none. The underscore depends on the tick count and not on HelpTicks: the same 5 has it
// at tick 13 but not at 12.
TEST_F(Frame, HelpLinesTypeOutOneCharacterPerTickWithABlinkingUnderscore) {
    for (std::string& line : g->HelpLines)
        line = "0123456789";
    g->InfoLines[1] = "Plasma Tank (1)";
    struct Case {
        uint8_t helpTicks;
        int16_t tick;
        const char* line0;
        const char* line1;
        const char* line2;  // nullptr: not drawn
    };
    const Case cases[] = {
        {3, 0, "012", nullptr, nullptr},
        {10, 0, "0123456789", "012345", "01"},
        {14, 0, "0123456789", "0123456789", "012345"},
        {18, 0, "0123456789", "0123456789", "0123456789"},
        {100, 0, "0123456789", "0123456789", "0123456789"},
        {5, 13, "01234_", "0_", nullptr},
        {5, 12, "01234", "0", nullptr},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        g->HelpTicks = c.helpTicks;
        g->TickCount = c.tick;
        DrawFrame(*g);
        std::vector<CanvasCall> help;
        for (const CanvasCall& t : canvas.OfKind(CallKind::Text))
            if (t.x1 == 20)
                help.push_back(t);
        const char* expected[] = {c.line0, c.line1, c.line2};
        size_t n = 0;
        for (int k = 0; k < 3; ++k) {
            if (!expected[k])
                continue;
            ASSERT_LT(n, help.size()) << int(c.helpTicks);
            EXPECT_EQ(help[n].Text, expected[k]) << int(c.helpTicks) << " line " << k;
            EXPECT_EQ(help[n].y1, 40 + 10 * k);
            EXPECT_EQ(help[n].Colour, k == 0 ? 0xFFFFFFu : 0xFFFF20u);
            EXPECT_EQ(help[n].Style.PointSize, 7);
            ++n;
        }
        // Catches lines that were drawn although the case expects none, which the loop above
        // passes over.
        EXPECT_EQ(help.size(), n) << int(c.helpTicks);
    }
    // The unit information follows the cursor in grey, a line every 7 pixels.
    const int32_t info = canvas.IndexOfText("Plasma Tank (1)");
    ASSERT_GE(info, 0);
    EXPECT_EQ(canvas.Calls[info].x1, 708);
    EXPECT_EQ(canvas.Calls[info].y1, 497);
    EXPECT_EQ(canvas.Calls[info].Colour, 0x707070u);
}

// The cases also fix the priority. A hovered button or own unit wins over a drag with the middle
// button, and without a hover that drag hides the cursor as long as something is selected. A
// selection alone gives the selection shape, and an enemy under the cursor needs no selection.
TEST_F(Frame, CursorShapeFollowsSelectionDragAndHover) {
    // The pulsers animate the cursor, so they are fixed here to make sizes and colours
    // predictable. 150 is 0x96, the value in the grey and enemy colours below.
    g->Pulsers[0].Value = 150;
    g->Pulsers[1].Value = 100;
    g->Pulsers[2].Value = 200;
    AddButton(62, 775, 280);
    PlaceUnit(5, PlasmaTank, 1, {200, 500, 0});
    PlaceUnit(6, PlasmaTank, 2, {600, 500, 0});
    struct Case {
        const char* name;
        float x, y;
        uint8_t selectionFlags;
        bool middle;
        CursorKind kind;
    };
    const Case cases[] = {
        {"normal", 700, 500, 0, false, CursorKind::Normal},
        {"selection", 700, 500, SelectedAny, false, CursorKind::Selection},
        {"dragging", 700, 500, SelectedAny, true, CursorKind::None},
        {"button", 785, 290, SelectedAny, true, CursorKind::Button},
        {"own", 200, 300, SelectedAny, true, CursorKind::OwnUnit},
        {"enemy", 600, 300, 0, false, CursorKind::EnemyUnit},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        g->CursorX = c.x;
        g->CursorY = c.y;
        g->Players[1].SelectionFlags = c.selectionFlags;
        g->MouseButtons[MouseMiddle] = c.middle;
        g->HoverButtonFlag = false;
        // The frame has to run before ChooseCursor, because it stores the hover flags for this
        // cursor position. DrawCursor is then called alone on a cleared canvas, so the indexes
        // below count cursor shapes only.
        DrawFrame(*g);
        EXPECT_EQ(ChooseCursor(*g), c.kind) << c.name;

        canvas.Clear();
        DrawCursor(*g);
        const auto& calls = canvas.Calls;
        const uint32_t grey = 0x969696;
        switch (c.kind) {
            case CursorKind::Normal:
                ASSERT_EQ(calls.size(), 2u);
                EXPECT_EQ(calls[0].x2 - calls[0].x1, 6);
                EXPECT_EQ(calls[1].x2 - calls[1].x1, 6);  // 2 x round(100 / 30)
                EXPECT_EQ(calls[1].Colour, grey);
                break;
            case CursorKind::Selection:
                ASSERT_EQ(calls.size(), 8u);  // two rings and two three-stroke chevrons
                EXPECT_EQ(calls[1].x2 - calls[1].x1, 12);
                EXPECT_EQ(calls[3].y1, 497);  // 500 - 5 + 2
                // The stroke leads upwards from its starting point, so the first chevron points
                // down.
                EXPECT_LT(calls[3].y2, calls[3].y1);
                EXPECT_EQ(calls[6].y1, 493);  // 500 - 5 - 2
                break;
            case CursorKind::None:
                EXPECT_TRUE(calls.empty());
                break;
            case CursorKind::Button:
                ASSERT_EQ(calls.size(), 3u);
                // A pointer with its tip exactly on the cursor and a shaft of 10 pixels straight
                // down.
                EXPECT_EQ(calls[0].x1, 785);
                EXPECT_EQ(calls[0].y1, 290);
                EXPECT_EQ(calls[0].y2, 300);
                break;
            case CursorKind::OwnUnit:
                ASSERT_EQ(calls.size(), 9u);
                EXPECT_EQ(calls[0].Colour, 0x64FF64u);  // 2 x (200 - 150) = 100
                break;
            case CursorKind::EnemyUnit:
                ASSERT_EQ(calls.size(), 9u);
                EXPECT_EQ(calls[0].Colour, 0x9696FFu);
                break;
            case CursorKind::Scroll:  // not among these cases: ScrollCursorTest has it
                break;
        }
    }
}

// The label needs the unit that the player's CoreUnit names to be both selected and in view. The
// third case is selected but stands at x 900, beyond the view's right edge at 800.
TEST_F(Frame, ConstructionLabelOnlyWhileTheHumanCoreIsSelectedInView) {
    g->Players[1].CoreUnit = 1;
    struct Case {
        bool selected;
        float x;
        bool shown;
    };
    const Case cases[] = {{true, 400, true}, {false, 400, false}, {true, 900, false}};
    for (const Case& c : cases) {
        canvas.Clear();
        PlaceUnit(1, Core, 1, {c.x, 500, 0});
        g->Units[1].Selected = c.selected;
        DrawFrame(*g);
        const int32_t label = canvas.IndexOfText("Ready");
        ASSERT_EQ(label >= 0, c.shown) << c.selected << " " << c.x;
        if (!c.shown)
            continue;
        // The Core is at (400, 300) on the screen, so the label is 10 pixels to the right and 8
        // up.
        EXPECT_EQ(canvas.Calls[label].x1, 410);  // beside the Core's projected point
        EXPECT_EQ(canvas.Calls[label].y1, 292);
        // Over the units, under the messages and buttons.
        EXPECT_GT(label, First(CallKind::Ellipse, static_cast<uint32_t>(g->ShadowColour)));
    }
}

}  // namespace
