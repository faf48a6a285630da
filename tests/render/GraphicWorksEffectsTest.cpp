/*
 * Checks the canvas calls made for projectiles, quark pieces, rings, beams, meteors, debris and
 * map markers. Most of these are drawn at WorkPoint, so the tests call Project with the position
 * before drawing; debris brings points already in view coordinates, and a map marker is placed
 * from its own Position. The calls are read in drawing order, in which a shadow comes before the
 * thing that casts it. Expected colours are mixed with the same MixColour and ground colour that
 * the game uses.
 */
#include <gtest/gtest.h>

#include "render/DrawFixture.h"
#include "render/Graphics.h"

namespace {

using EffectDrawing = DrawFixture;

// A weapon slot of our own so the cases do not depend on the weapon table's values.

void SetWeapon(Game& g, uint8_t tracer, uint8_t thickness, bool shadow) {
    // A tracer length of 1 gives a pixel, or a square block when the thickness is above 1. The
    // longer tracer used for the streaks gives a line as wide as the thickness.
    WeaponType& w = g.WeaponTypes[TestWeapon];
    w.TracerLength = tracer;
    w.Thickness = thickness;
    w.CastsShadow = shadow;
    w.Colour = 0x00FFFF;
}

TEST_F(EffectDrawing, ProjectilesArePixelsBlocksOrStreaks) {
    Projectile& p = g->Projectiles[0];
    p.WeaponType = TestWeapon;
    // WorkPoint stays as it is through the three drawings below, so one projection serves them.
    Project({400, 500, 20});  // view (400, 280), shadow line 300

    SetWeapon(*g, 1, 1, true);
    DrawProjectile(*g, 0);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    EXPECT_EQ(canvas.Calls[0].Kind, CallKind::Pixel);
    EXPECT_EQ(canvas.Calls[0].y1, 300);
    EXPECT_EQ(canvas.Calls[0].Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(canvas.Calls[1].y1, 280);
    EXPECT_EQ(canvas.Calls[1].Colour, 0x00FFFFu);

    canvas.Clear();
    SetWeapon(*g, 1, 1, false);
    DrawProjectile(*g, 0);
    EXPECT_EQ(canvas.Calls.size(), 1u);

    canvas.Clear();
    SetWeapon(*g, 1, 3, true);
    DrawProjectile(*g, 0);
    ASSERT_EQ(canvas.Calls.size(), 18u);  // two 3 x 3 blocks, shadow first
    // Calls 0 to 8 are the shadow's pixels, and call 9 is the first of the projectile's own.
    EXPECT_EQ(canvas.Calls[0].Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(canvas.Calls[9].Colour, 0x00FFFFu);
}

TEST_F(EffectDrawing, StreaksRunAlongTheFlightForeshortenedLikeTheView) {
    Projectile& p = g->Projectiles[3];
    p.WeaponType = TestWeapon;
    SetWeapon(*g, 6, 2, true);
    struct Case {
        Vector3 velocity;
        int32_t x2, y2;
    };
    // Only the direction of the velocity counts: speeds of 2, 3 and 5 all give a streak of 6
    // before foreshortening. Along y the end is at 300 + 3.6, rounded to 304. A zero velocity has
    // no direction and must give a line of no length, not a division by zero.
    const Case cases[] = {
        {{0, 0, -2}, 400, 306},  // straight down: 6 pixels down the view
        {{0, 0, 0}, 400, 300},   // standing still: no length
        {{3, 0, 0}, 406, 300},   // across: full length
        {{0, 5, 0}, 400, 304},   // along y: 6 x 0.6 = 3.6
    };
    for (const Case& c : cases) {
        canvas.Clear();
        p.Velocity = c.velocity;
        Project({400, 500, 0});
        DrawProjectile(*g, 3);
        ASSERT_EQ(canvas.Calls.size(), 1u);  // streaks cast no shadow
        const CanvasCall& l = canvas.Calls[0];
        EXPECT_EQ(l.Kind, CallKind::Line);
        EXPECT_EQ(l.x1, 400);
        EXPECT_EQ(l.y1, 300);
        EXPECT_EQ(l.x2, c.x2) << c.velocity.x << c.velocity.y << c.velocity.z;
        EXPECT_EQ(l.y2, c.y2) << c.velocity.x << c.velocity.y << c.velocity.z;
        EXPECT_EQ(l.Width, 2);
    }
}

TEST_F(EffectDrawing, QuarkPiecesShowTheirAmountOrThePulseWhicheverIsBrighter) {
    struct Case {
        int16_t amount;
        float pulse, factor;
    };
    // The factor is the larger of amount / 1000 and the pulse: 50 gives 0.05, so the pulse of 0.1
    // wins, while 500 gives 0.5 and loses only to 0.9. Amounts above 1000 look the same as 1000.
    const Case cases[] = {{50, 0.1f, 0.1f},
                          {500, 0.1f, 0.5f},
                          {500, 0.9f, 0.9f},
                          {1000, 0.1f, 1.0f},
                          {1001, 0.1f, 1.0f}};
    for (const Case& c : cases) {
        g->QuarkPieces[7].Amount = c.amount;
        g->Pulse = c.pulse;
        EXPECT_EQ(QuarkPieceColour(*g, 7), MixColour(0xFFFFA0, g->GroundColour, c.factor))
            << c.amount;
    }
    // At the starting tick the pulse rests at 0.1, which is still brighter than 50 / 1000.
    g->Pulse = PulseLevel(*g);
    g->QuarkPieces[7].Amount = 50;
    Project({100, 100, 0});
    DrawQuarkPiece(*g, 7);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].Colour,
              static_cast<uint32_t>(MixColour(0xFFFFA0, g->GroundColour, 0.1f)));
}

TEST_F(EffectDrawing, PulseRestsAtATenthAndFlashesEvery200Ticks) {
    struct Case {
        int16_t tick;
        float level;
    };
    // Only tick mod 200 matters. From 1 to 29 the level is (30 - n) / 30, so it jumps up at once
    // and then falls, at 29 even below the resting tenth; at the other ticks it is 0.1. Tick 829
    // is 29 in its period, and 999 is 199.
    const Case cases[] = {{0, 0.1f},   {1, 29.0f / 30}, {15, 0.5f},  {29, 1.0f / 30},
                          {30, 0.1f},  {199, 0.1f},     {200, 0.1f}, {201, 29.0f / 30},
                          {999, 0.1f}, {829, 1.0f / 30}};
    for (const Case& c : cases) {
        g->TickCount = c.tick;
        EXPECT_FLOAT_EQ(PulseLevel(*g), c.level) << c.tick;
    }
}

TEST_F(EffectDrawing, RingsAndBeamsFadeIntoTheGround) {
    Ring& r = g->Rings[2];
    r.Radius = 10.4f;
    r.Colour = 0xFFFFFF;
    for (const float brightness : {1.0f, 0.5f, 0.0f}) {
        canvas.Clear();
        r.Brightness = brightness;
        Project({400, 500, 0});
        DrawRing(*g, 2);
        ASSERT_EQ(canvas.Calls.size(), 1u);
        const CanvasCall& e = canvas.Calls[0];
        EXPECT_EQ(e.x1, 390);  // diameter round(20.8) = 21, half 10
        // The ring is flattened by the vertical scale, so half its height comes to 6: 300 - 6 =
        // 294.
        EXPECT_EQ(e.y1, 294);
        EXPECT_FALSE(e.Filled);
        EXPECT_EQ(e.Colour,
                  static_cast<uint32_t>(MixColour(0xFFFFFF, g->GroundColour, brightness)));
    }
    canvas.Clear();
    r.Brightness = 0;
    DrawRing(*g, 2);
    // A ring with no brightness left is still drawn, in the plain ground colour.
    EXPECT_EQ(canvas.Calls[0].Colour, static_cast<uint32_t>(g->GroundColour));

    Beam& b = g->Beams[1];
    b.From = {400, 500, 0};
    b.Colour = 0x0000FF;
    b.Brightness = 0.5f;
    b.To = {600, 700, 30};
    canvas.Clear();
    // The near end is projected ahead of the call, as for the other effects. The far end is
    // projected while the beam is drawn, from b.To.
    Project(b.From);
    DrawBeam(*g, 1);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].x2, 600);
    EXPECT_EQ(canvas.Calls[0].y2, 390);  // 700 x 0.6 - 30
    EXPECT_EQ(canvas.Calls[0].Colour,
              static_cast<uint32_t>(MixColour(0x0000FF, g->GroundColour, 0.5f)));
    // The far end out of view: nothing at all, though the near end is in view.
    b.To = {900, 700, 0};
    canvas.Clear();
    Project(b.From);
    DrawBeam(*g, 1);
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(EffectDrawing, MeteorsAreOrangeDiscsOverTheirShadow) {
    Project({400, 500, 100});
    DrawMeteor(*g, 1);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    // The disc is 10 across, and its shadow is flattened to 10 x 0.6 = 6 high, so it starts 3
    // above the ground line.
    EXPECT_EQ(canvas.Calls[0].y1, 297);  // the shadow on the ground line 300
    EXPECT_EQ(canvas.Calls[0].Fill, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(canvas.Calls[1].y1, 195);  // the disc at view y 200
    EXPECT_EQ(canvas.Calls[1].y2, 205);
    EXPECT_EQ(canvas.Calls[1].Fill, 0x20A0FFu);
}

TEST_F(EffectDrawing, DebrisIsABlobUnderItsFirstCornerAndAnOutline) {
    DebrisPiece& d = g->Debris[4];
    d.PointCount = 3;
    d.Colour = 0x123456;
    // The third component of each point is the view y of the ground below it. The array has room
    // for four corners, and PointCount keeps the unused last one out of the outline.
    d.ScreenPoints = {Vector3{100.5f, 50, 80}, Vector3{104, 47, 81}, Vector3{98, 45, 82},
                      Vector3{}};
    DrawDebris(*g, 4);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    EXPECT_EQ(canvas.Calls[0].Kind, CallKind::Ellipse);
    EXPECT_EQ(canvas.Calls[0].x1, 98);  // 100.5 rounds to 100
    // The blob lies on the ground line of the first corner, 80 - 2, not at that corner's own y of
    // 50.
    EXPECT_EQ(canvas.Calls[0].y1, 78);
    EXPECT_EQ(canvas.Calls[0].Fill, 0x303030u);
    EXPECT_EQ(canvas.Calls[1].Kind, CallKind::Polygon);
    ASSERT_EQ(canvas.Calls[1].Points.size(), 3u);
    EXPECT_EQ(canvas.Calls[1].Points[1].y, 47);
    EXPECT_FALSE(canvas.Calls[1].Filled);
}

TEST_F(EffectDrawing, MapMarkersOffTheViewPointOutFromItsEdge) {
    MapMarker& m = g->MapMarkers[1];
    m.Active = true;
    m.Text = "Impact";
    // The pulser's value becomes the blue and green channels of the marker: 200 is 0xC8.
    g->Pulsers[2].Value = 200;
    const uint32_t cyan = 0xC8C800;

    m.Position = {400, 500, 0};
    DrawMapMarker(*g, 1);
    // In view a marker is a ring and its text; out of view it is the text and the three lines of
    // an arrow.
    ASSERT_EQ(canvas.Calls.size(), 2u);
    EXPECT_EQ(canvas.Calls[0].Kind, CallKind::Ellipse);
    EXPECT_EQ(canvas.Calls[0].x1, 390);
    EXPECT_EQ(canvas.Calls[0].Width, 3);
    EXPECT_EQ(canvas.Calls[0].Colour, cyan);
    EXPECT_EQ(canvas.Calls[1].Text, "Impact");
    // The text starts 10 to the right of the marker's centre and 4 above it.
    EXPECT_EQ(canvas.Calls[1].x1, 410);
    EXPECT_EQ(canvas.Calls[1].y1, 296);

    // Projected to (1200, 300): text at (770, 312), arrow tip on the right edge pointing right.
    canvas.Clear();
    m.Position = {1200, 500, 0};
    DrawMapMarker(*g, 1);
    ASSERT_EQ(canvas.Calls.size(), 4u);
    EXPECT_EQ(canvas.Calls[0].Kind, CallKind::Text);
    EXPECT_EQ(canvas.Calls[0].x1, 770);
    EXPECT_EQ(canvas.Calls[0].y1, 312);
    const CanvasCall& shaft = canvas.Calls[1];
    EXPECT_EQ(shaft.x1, 800);
    EXPECT_EQ(shaft.y1, 300);
    // The shaft is 25 long and runs from the tip back towards the view's centre at (400, 300).
    EXPECT_EQ(shaft.x2, 775);
    EXPECT_EQ(shaft.y2, 300);
    EXPECT_EQ(shaft.Width, 2);
    EXPECT_EQ(shaft.Colour, cyan);
    EXPECT_LT(canvas.Calls[2].x2, 800);  // both barbs open back towards the centre
    EXPECT_LT(canvas.Calls[3].x2, 800);

    // Above the view: the tip sits on the top edge.
    canvas.Clear();
    m.Position = {400, -2000, 0};
    DrawMapMarker(*g, 1);
    ASSERT_EQ(canvas.Calls.size(), 4u);
    // The marker projects to (400, -1200). It is straight above the centre, so the tip keeps x 400
    // and the shaft runs 25 down from the edge.
    EXPECT_EQ(canvas.Calls[1].x1, 400);
    EXPECT_EQ(canvas.Calls[1].y1, 0);
    EXPECT_EQ(canvas.Calls[1].y2, 25);
}

}  // namespace
