/*
 * Draws one unit at a time on the recording canvas and checks the shapes, their order and their
 * colours against positions worked out by hand. A test puts a unit into a slot, sets the fields
 * under study, such as heading, aim, bank or hit points, and then calls DrawUnit or DrawHealthBar
 * for that slot. World points become screen points by scaling y by 0.6 and subtracting the height,
 * so a unit at (400, 500, 0) appears at (400, 300). Shadows skip the height and are recorded
 * before the body they belong to, which is why many checks start at index 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Numeric.h"
#include "render/DrawFixture.h"

namespace {

using UnitDrawing = DrawFixture;

// A model polygon turns with the heading and the turret by heading plus aim, here 90 + 30 = 120
// degrees. The expected corners are the model corners turned, moved to the unit, projected and
// rounded at the end: 504.2 x 0.6 = 302.52 gives the shadow 303, and less the height 3 it gives
// 300.
TEST_F(UnitDrawing, PlasmaTankTurnsItsHullToTheHeadingAndItsTurretFurtherByTheAim) {
    const int16_t u = PlaceUnit(1, PlasmaTank, 1, {400, 500, 0});
    g->Units[u].Heading = 90;
    g->Units[u].AimError = 30;
    DrawUnit(*g, u, true, true);
    const auto polygons = canvas.OfKind(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 3u);  // hull shadow, hull, turret (no shadow)
    // Hull nose corner (4.2, -2, 3) turned to 90 lands at world (402, 504.2), height 3.
    EXPECT_EQ(polygons[0].Points[0].x, 402);
    EXPECT_EQ(polygons[0].Points[0].y, 303);  // shadow line 302.52
    EXPECT_EQ(polygons[0].Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(polygons[1].Points[0].x, 402);
    EXPECT_EQ(polygons[1].Points[0].y, 300);  // 302.52 - 3
    // Turret tip (8, 0, 5) turned to 120: world (396, 506.93), height 5.
    EXPECT_EQ(polygons[2].Points[0].x, 396);
    EXPECT_EQ(polygons[2].Points[0].y, 299);
    EXPECT_EQ(polygons[2].Points.size(), 3u);
}

// A bank of -1, 0 or 1 draws the aircraft level. Beyond that the sign decides which wing dips: at
// 3 this tip moves down the screen from 254 to 257, and at -3 up to 250.
TEST_F(UnitDrawing, AircraftRollOnlyBeyondOneUnitOfBank) {
    // The bank cases are about an air mover, so the test stops here if the type table gives this
    // type another locomotion.
    ASSERT_EQ(g->UnitTypes[Interceptor].Locomotion, LocomotionAir);
    struct Case {
        int16_t bank;
        int32_t wingTipY;
    };
    // Wing tip (-2, 7, 0) at heading 0 from (400, 500, 50): level it sits at view y 254.2.
    const Case cases[] = {{0, 254}, {1, 254}, {-1, 254}, {3, 257}, {-3, 250}};
    for (const Case& c : cases) {
        canvas.Clear();
        const int16_t u = PlaceUnit(1, Interceptor, 2, {400, 500, 50});
        g->Units[u].Bank = c.bank;
        DrawUnit(*g, u, true, true);
        const auto polygons = canvas.OfKind(CallKind::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[1].Points[1].x, 398) << c.bank;
        EXPECT_EQ(polygons[1].Points[1].y, c.wingTipY) << c.bank;
        // The tip's shadow is at (500 + 7) x 0.6 = 304.2 when level, and the slightly narrower
        // span of a rolled wing still rounds to 304.
        EXPECT_EQ(polygons[0].Points[1].y, 304) << c.bank;  // the shadow ignores the roll's height
    }
}

// A falling aircraft gets its roll from the tick and not from its bank, so banks of 0 and 3 must
// give the same corner.
TEST_F(UnitDrawing, FallingAircraftTumbleWhateverTheirBank) {
    g->TickCount = 7;
    const Vector3 at{400, 500, 50};
    Vector3 tip;
    // The expected corner goes through RotatePoint itself, with the roll of 126 that belongs to
    // tick 7 and a pitch of -20. The last angle is the heading of 30 negated, because the z turn
    // runs against the heading. Changing the tick or the heading in this test means changing this
    // vector too.
    RotatePoint(*g, g->UnitTypes[Interceptor].Model[0].Points[1], tip, Vector3{126, -20, -30});
    const int32_t x = RoundLong(tip.x + at.x);
    // The same projection as in the drawing code under test: scale y, subtract the height and
    // round once at the end. Rounding the parts separately could be a pixel off.
    const int32_t y = RoundLong((tip.y + at.y) * g->VerticalScale - (tip.z + at.z));
    for (const int16_t bank : {0, 3}) {
        canvas.Clear();
        const int16_t u = PlaceUnit(1, Interceptor, 2, at);
        g->Units[u].Heading = 30;
        g->Units[u].Bank = bank;
        g->Units[u].Falling = true;
        DrawUnit(*g, u, true, true);
        const auto polygons = canvas.OfKind(CallKind::Polygon);
        ASSERT_EQ(polygons.size(), 2u);
        EXPECT_EQ(polygons[1].Points[1].x, x) << bank;
        EXPECT_EQ(polygons[1].Points[1].y, y) << bank;
    }
}

// Casting a shadow is a property of each model polygon and not of the whole unit. The first type
// has a single polygon without one, so the only call must be in another colour.
TEST_F(UnitDrawing, ShadowsOnlyUnderPolygonsThatCastThem) {
    PlaceUnit(1, Scavenger, 1, {400, 500, 0});
    DrawUnit(*g, 1, true, true);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_NE(canvas.Calls[0].Colour, static_cast<uint32_t>(g->ShadowColour));

    // Firestorm: shadowed hull, unshadowed deck, two unshadowed gun lines.
    canvas.Clear();
    PlaceUnit(1, Firestorm, 1, {400, 500, 0});
    DrawUnit(*g, 1, true, true);
    ASSERT_EQ(canvas.Calls.size(), 5u);
    const CallKind kinds[] = {CallKind::Polygon, CallKind::Polygon, CallKind::Polygon,
                              CallKind::Line, CallKind::Line};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(canvas.Calls[i].Kind, kinds[i]) << i;
        // One comparison covers both directions: the first call must have the shadow colour and
        // the other four must not.
        EXPECT_EQ(canvas.Calls[i].Colour == static_cast<uint32_t>(g->ShadowColour), i == 0) << i;
    }
}

// Two effects compete for the outline of player 1's units, and the fill stays on shade 0 in both.
// The blink shows at ticks 13, 14 and 16 but not at 12 or 17, and is back at 38. Selection gives
// shade 5 at ticks 3 and 4 and has ended at 5, where the type's own shade 2 returns. Units of
// player 2 show neither effect, even when selected.
TEST_F(UnitDrawing, HumanOutlinesBlinkAndSelectedOnesFlashShadeFive) {
    // The K8 Meteor's outline shade 2 blinks to shade 6.
    struct Case {
        int16_t tick;
        uint8_t owner;
        bool selected;
        uint8_t shade;
    };
    const Case cases[] = {
        {12, 1, false, 2}, {13, 1, false, 6}, {16, 1, false, 6}, {17, 1, false, 2},
        {38, 1, false, 6}, {13, 2, false, 2}, {3, 1, true, 5},   {4, 1, true, 5},
        {5, 1, true, 2},   {3, 2, true, 2},   {14, 1, true, 6},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        g->TickCount = c.tick;
        const int16_t u = PlaceUnit(1, K8Meteor, c.owner, {400, 500, 0});
        g->Units[u].Selected = c.selected;
        DrawUnit(*g, u, true, true);
        const auto polygons = canvas.OfKind(CallKind::Polygon);
        // The first polygon is the shadow, so the second one is the first to carry the owner's
        // shades; without this check the index below could run past the end.
        ASSERT_GE(polygons.size(), 2u);
        EXPECT_EQ(polygons[1].Colour, static_cast<uint32_t>(Shade(c.owner, c.shade)))
            << "tick " << c.tick << " owner " << int(c.owner);
        EXPECT_EQ(polygons[1].Fill, static_cast<uint32_t>(Shade(c.owner, 0)));
    }
}

// The upright circle spans 300 - 8 to 300 + 8, while the shadow has the same width but is
// flattened by the vertical scale.
TEST_F(UnitDrawing, DiscsLieAShadowOnTheGroundUnderAnUprightCircle) {
    PlaceUnit(1, Core, 1, {400, 500, 0});
    DrawUnit(*g, 1, true, true);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    const CanvasCall& shadow = canvas.Calls[0];
    const CanvasCall& body = canvas.Calls[1];
    EXPECT_EQ(shadow.Kind, CallKind::Ellipse);
    EXPECT_EQ(shadow.x1, 392);
    EXPECT_EQ(shadow.y1, 296);  // 16 x 0.6 = 9.6: half of 9 rounds to 4
    EXPECT_EQ(shadow.x2, 408);
    EXPECT_EQ(shadow.y2, 304);
    EXPECT_TRUE(shadow.Filled);
    EXPECT_EQ(shadow.Fill, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(body.x1, 392);
    EXPECT_EQ(body.y1, 292);
    EXPECT_EQ(body.y2, 308);
    EXPECT_EQ(body.Width, 2);
    EXPECT_EQ(body.Fill, static_cast<uint32_t>(Shade(1, 0)));

    // With the last flag off, one of the two circles is left out.
    canvas.Clear();
    DrawUnit(*g, 1, true, false);
    EXPECT_EQ(canvas.Calls.size(), 1u);
}

TEST_F(UnitDrawing, RotorCraftHasTailBlocksAndThreeBladesThroughTheHub) {
    // The blades turn with this shared angle, so it is fixed before drawing to make the first
    // blade's end predictable.
    g->SpinAngle12 = 0;
    const int16_t u = PlaceUnit(1, Gyrocopter, 2, {400, 500, 100});  // view (400, 200), line 300
    DrawUnit(*g, u, false, false);  // drawn whole whatever the flags
    const auto lines = canvas.OfKind(CallKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x1, 400);
    EXPECT_EQ(lines[0].y1, 200);
    EXPECT_EQ(lines[0].x2, 390);  // tail boom behind heading 0
    EXPECT_EQ(lines[0].y2, 200);
    EXPECT_EQ(lines[0].Width, 2);
    // Each blade is one line right through the hub at (400, 200), so its two ends are mirror
    // images. Their sums must be twice the hub's coordinates, whatever the blade's angle.
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(lines[k].x1 + lines[k].x2, 800) << k;
        EXPECT_EQ(lines[k].y1 + lines[k].y2, 400) << k;
        EXPECT_EQ(lines[k].Width, 1);
    }
    EXPECT_EQ(lines[1].x1, 406);  // first blade at 60 degrees
    EXPECT_EQ(lines[1].y1, 206);
    const auto pixels = canvas.OfKind(CallKind::Pixel);
    ASSERT_EQ(pixels.size(), 32u);  // two 4 x 4 blocks
    // A 4 x 4 block starts one pixel above the line it is drawn on: 300 - 2 + 1 = 299 for the
    // shadow and 200 - 2 + 1 = 199 for the body, whose 16 pixels begin at index 16.
    EXPECT_EQ(pixels[0].y1, 299);   // the shadow block first, on the ground line
    EXPECT_EQ(pixels[0].Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(pixels[16].y1, 199);
}

// Heading and aim are added, so 0 + 90 and 90 + 0 give the same barrel. Its length is 10 in the
// world, which shows as 10 pixels sideways but as 10 x 0.6 = 6 pixels down the screen.
TEST_F(UnitDrawing, TurretBarrelFollowsHeadingPlusAim) {
    struct Case {
        int16_t heading, aim;
        int32_t x2, y2;
    };
    const Case cases[] = {
        {0, 0, 410, 300}, {0, 90, 400, 306}, {90, 0, 400, 306}, {180, 0, 390, 300}};
    for (const Case& c : cases) {
        canvas.Clear();
        const int16_t u = PlaceUnit(1, Turret, 2, {400, 500, 0});
        g->Units[u].Heading = c.heading;
        g->Units[u].AimError = c.aim;
        DrawUnit(*g, u, true, true);
        ASSERT_EQ(canvas.Calls.size(), 2u);
        EXPECT_EQ(canvas.Calls[0].Kind, CallKind::Ellipse);
        EXPECT_FALSE(canvas.Calls[0].Filled);
        const CanvasCall& barrel = canvas.Calls[1];
        EXPECT_EQ(barrel.x1, 400);
        EXPECT_EQ(barrel.y1, 300);
        EXPECT_EQ(barrel.x2, c.x2) << c.heading << " " << c.aim;
        EXPECT_EQ(barrel.y2, c.y2) << c.heading << " " << c.aim;
    }
}

// The bar starts at 400 less half its length and ends at the start plus length x hit points /
// maximum + 1, rounded to even. At 750 of 500 that is 392 + 22.5 + 1 = 415.5, which gives 416. The
// colour is mixed from 0x0000C0 when empty to 0x40C040 when full. Half health gives the middle of
// each channel: 0x20, 0x60, 0x80.
TEST_F(UnitDrawing, HealthBarLengthAndColourFollowHitPoints) {
    g->UnitTypes[PlasmaTank].MaxHitPoints = 500;  // a 15-pixel bar
    struct Case {
        int16_t hitPoints;
        int32_t end;
        uint32_t colour;
    };
    const Case cases[] = {
        {250, 400, 0x206080},  // 392 + 7.5 + 1 rounds to even
        {500, 408, 0x40C040},  // 16 pixels at full health
        {-40, 393, 0x0000C0},  // below zero counts as empty
        {750, 416, 0x40C040},  // overhealed: longer, but the colour stays green
    };
    for (const Case& c : cases) {
        canvas.Clear();
        const int16_t u = PlaceUnit(1, PlasmaTank, 1, {400, 500, 0});
        g->Units[u].HitPoints = c.hitPoints;
        DrawHealthBar(*g, u);
        ASSERT_EQ(canvas.Calls.size(), 1u);
        const CanvasCall& bar = canvas.Calls[0];
        EXPECT_EQ(bar.x1, 392);  // 400 - 7.5 rounds to even
        EXPECT_EQ(bar.y1, 290);
        EXPECT_EQ(bar.x2, c.end) << c.hitPoints;
        EXPECT_EQ(bar.y2, 290);
        EXPECT_EQ(bar.Colour, c.colour) << c.hitPoints;
        EXPECT_EQ(bar.Width, 1);
    }

    struct Length {
        int16_t maxHitPoints, length;
    };
    // The values stand on both sides of each step. The length grows once the maximum is above 10,
    // 60, 120, 250 or 1000, and a maximum equal to the limit still gets the shorter bar.
    const Length lengths[] = {{1001, 20}, {1000, 15}, {251, 15}, {250, 10}, {121, 10},
                              {120, 8},   {61, 8},    {60, 4},   {11, 4},   {10, 0}};
    for (const Length& l : lengths)
        EXPECT_EQ(HealthBarLength(l.maxHitPoints), l.length) << l.maxHitPoints;

    // No length: a single pixel whatever the hit points.
    g->UnitTypes[PlasmaTank].MaxHitPoints = 10;
    canvas.Clear();
    PlaceUnit(1, PlasmaTank, 1, {400, 500, 0});
    g->Units[1].HitPoints = 3;
    DrawHealthBar(*g, 1);
    EXPECT_EQ(canvas.Calls[0].x1, 400);
    EXPECT_EQ(canvas.Calls[0].x2, 401);
}

// A dot is a 2 x 2 block, so three dots make 12 pixels and every fourth one starts a new dot. The
// row begins at the left end of the bar, 392, two pixels below its y of 290.
TEST_F(UnitDrawing, ExperienceDotsSitUnderTheBarThreePixelsApart) {
    g->UnitTypes[PlasmaTank].MaxHitPoints = 500;
    const int16_t u = PlaceUnit(1, PlasmaTank, 1, {400, 500, 0});
    g->Units[u].Level = 3;
    DrawHealthBar(*g, u);
    const auto pixels = canvas.OfKind(CallKind::Pixel);
    ASSERT_EQ(pixels.size(), 12u);
    for (size_t dot = 0; dot < 3; ++dot) {
        EXPECT_EQ(pixels[dot * 4].x1, 392 + 3 * static_cast<int32_t>(dot));
        EXPECT_EQ(pixels[dot * 4].y1, 292);
        EXPECT_EQ(pixels[dot * 4].Colour, 0xFFFFFFu);  // white at level 3
    }

    canvas.Clear();
    g->Units[u].Level = 1;
    DrawHealthBar(*g, u);
    const auto one = canvas.OfKind(CallKind::Pixel);
    ASSERT_EQ(one.size(), 4u);
    // The level sets the share of the first colour in the mix as level / 3: one third white here,
    // and pure white at level 3.
    EXPECT_EQ(one[0].Colour, static_cast<uint32_t>(MixColour(0xFFFFFF, 0xFF5050, 1.0f / 3)));
}

}  // namespace
