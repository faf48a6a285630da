/*
 * Checks what DrawButton sends to the recording canvas: the button's square first, then a small
 * preview of its model, a second large one while the button is hovered, and a badge on some kinds.
 * A test sets up the button, the hover state and the tick, draws, and reads the recorded calls by
 * position or by kind. Calls pile up until the canvas is cleared, so it is cleared before each
 * further drawing. PreviewUnit is left as the last preview set it, and its heading is checked as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/DrawFixture.h"

namespace {

struct ButtonDrawing : DrawFixture {
    // A production button like the fourth one of the top row, with one colour per part and state.
    Button& MakeButton(uint8_t i, int16_t modelType, bool enabled) {
        Button& b = g->Buttons[i];
        // Starting from an empty button drops what an earlier case left in the slot, such as its
        // badge.
        b = Button{};
        b.X = 77;
        b.Y = 5;
        b.Width = 20;
        b.Height = 20;
        b.Kind = ButtonProduction;
        b.Enabled = enabled;
        b.Visible = true;
        b.ModelType = modelType;
        for (int32_t s = 0; s < ButtonStateCount; ++s) {
            // The hundreds digit tells the part and the last digit the state, so a recorded colour
            // shows which entry of the table was used.
            b.Colours[ButtonOutline][s] = 0x100 + s;
            b.Colours[ButtonFill][s] = 0x200 + s;
        }
        return b;
    }
    void Hover(uint8_t i, bool leftHeld) {
        // These fields belong to the game, not to the button, and clearing the canvas or making a
        // button leaves them set.
        g->HoverButtonFlag = true;
        g->HoverButton = i;
        g->MouseButtons[0] = leftHeld;
    }
};

TEST_F(ButtonDrawing, StateFollowsEnabledHoverAndTheLeftButton) {
    struct Case {
        bool enabled, hovered, leftHeld;
        int32_t state;
    };
    // State 0 is disabled, 1 enabled, 2 hovered and 3 hovered with the left button held. Being
    // disabled outweighs the cursor, and a held mouse button counts only over the button itself.
    const Case cases[] = {
        {false, false, false, 0}, {false, true, true, 0}, {true, false, false, 1},
        {true, false, true, 1},   {true, true, false, 2}, {true, true, true, 3},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        MakeButton(4, 0, c.enabled);
        g->HoverButtonFlag = c.hovered;
        g->HoverButton = 4;
        g->MouseButtons[0] = c.leftHeld;
        DrawButton(*g, 4);
        ASSERT_FALSE(canvas.Calls.empty());
        const CanvasCall& quad = canvas.Calls[0];
        ASSERT_EQ(quad.Kind, CallKind::Polygon);
        EXPECT_EQ(quad.Colour, static_cast<uint32_t>(0x100 + c.state)) << c.enabled << c.hovered;
        EXPECT_EQ(quad.Fill, static_cast<uint32_t>(0x200 + c.state)) << c.enabled << c.hovered;
        EXPECT_TRUE(quad.Filled);
        ASSERT_EQ(quad.Points.size(), 4u);
        EXPECT_EQ(quad.Points[0].x, 77);
        EXPECT_EQ(quad.Points[0].y, 5);
        // The third point is the corner opposite the first: 77 + 20 and 5 + 20.
        EXPECT_EQ(quad.Points[2].x, 97);
        EXPECT_EQ(quad.Points[2].y, 25);
    }
    // Hovering another button leaves this one enabled but not hovered.
    canvas.Clear();
    MakeButton(4, 0, true);
    Hover(5, true);
    DrawButton(*g, 4);
    EXPECT_EQ(canvas.Calls[0].Colour, 0x101u);
}

TEST_F(ButtonDrawing, ModelRestsAtFortyFiveAndTurnsWhileHoveredWithALargeCopy) {
    g->TickCount = 50;
    // Resting: the turret tip (8, 0, 5) turned to 45 from the centre (87, 15).
    MakeButton(3, PlasmaTank, true);
    DrawButton(*g, 3);
    auto polygons = canvas.OfKind(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 3u);  // the square and the two model polygons, no shadows
    EXPECT_EQ(g->PreviewUnit.Heading, 45);
    // The tip's 8 pixels turned by 45 give 5.66 each way: x is 87 + 5.66, rounded to 93, and y is
    // 15 + 5.66 x 0.6 - 5 = 13.4, rounded to 13.
    EXPECT_EQ(polygons[2].Points[0].x, 93);
    EXPECT_EQ(polygons[2].Points[0].y, 13);

    // Hovered, even with the button held: the small model at (50 mod 40) x 9 = 90, the large
    // one at 50 in the corner.
    for (const bool held : {false, true}) {
        canvas.Clear();
        Hover(3, held);
        DrawButton(*g, 3);
        polygons = canvas.OfKind(CallKind::Polygon);
        // The square, two polygons of the small model and two of the large one, in that order.
        // Index 2 is therefore the small turret and index 4 the large one.
        ASSERT_EQ(polygons.size(), 5u);
        // At 90 the tip points straight down the view, so x stays at the centre.
        EXPECT_EQ(polygons[2].Points[0].x, 87);
        EXPECT_EQ(polygons[2].Points[0].y, 15);  // 15 + 4.8 - 5
        // The large preview is drawn last, so its heading, the tick count itself, is the one that
        // remains.
        EXPECT_EQ(g->PreviewUnit.Heading, 50);
        EXPECT_EQ(g->PreviewUnit.Owner, g->HumanPlayer);
    }

    // Disabled and under the cursor: no hover, no large preview.
    canvas.Clear();
    MakeButton(3, PlasmaTank, false);
    Hover(3, false);
    DrawButton(*g, 3);
    EXPECT_EQ(canvas.OfKind(CallKind::Polygon).size(), 3u);
    EXPECT_EQ(g->PreviewUnit.Heading, 45);
}

TEST_F(ButtonDrawing, LargePreviewDoublesPolygonModelsOnly) {
    g->TickCount = 0;  // both previews face 0
    MakeButton(3, PlasmaTank, true);
    Hover(3, false);
    DrawButton(*g, 3);
    const auto polygons = canvas.OfKind(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[2].Points[0].x, 95);  // 87 + 8
    EXPECT_EQ(polygons[2].Points[0].y, 10);  // 15 - 5
    EXPECT_EQ(polygons[4].Points[0].x, 46);  // 30 + 16
    // Doubled, the tip is 16 to the right of the large preview's centre (30, 60) and 10 above it.
    EXPECT_EQ(polygons[4].Points[0].y, 50);  // 60 - 10
    // The type's own model is not scaled.
    EXPECT_EQ(g->UnitTypes[PlasmaTank].Model[1].Points[0].x, 8.0f);

    // A disc is the same 10 pixels in both.
    canvas.Clear();
    MakeButton(3, TurretModule, true);
    // The hover set above still holds, so this button too gets both previews.
    DrawButton(*g, 3);
    const auto discs = canvas.OfKind(CallKind::Ellipse);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[0].x2 - discs[0].x1, 10);
    EXPECT_EQ(discs[1].x2 - discs[1].x1, 10);
    // The large preview is centred at x 30, and half of 10 is 5.
    EXPECT_EQ(discs[1].x1, 25);
    EXPECT_EQ(discs[0].Fill, static_cast<uint32_t>(Shade(1, g->UnitTypes[TurretModule].FillShade)));
}

TEST_F(ButtonDrawing, RotorCraftPreviewHasNoShadowBlock) {
    MakeButton(3, Gyrocopter, true);
    DrawButton(*g, 3);
    const auto pixels = canvas.OfKind(CallKind::Pixel);
    // A shadow block would add another 16 pixels.
    ASSERT_EQ(pixels.size(), 16u);  // one 4 x 4 block
    for (const CanvasCall& p : pixels)
        EXPECT_NE(p.Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(canvas.OfKind(CallKind::Line).size(), 4u);  // tail and three blades
}

TEST_F(ButtonDrawing, BadgesOnlyOnProductionAndSquadButtons) {
    for (const int32_t kind : {ButtonProduction, ButtonSquad, ButtonCommand, ButtonSystem}) {
        canvas.Clear();
        Button& b = MakeButton(3, 0, true);
        // MakeButton makes a production button, so the kind has to be changed after it.
        b.Kind = kind;
        b.Badge = "2";
        DrawButton(*g, 3);
        const auto texts = canvas.OfKind(CallKind::Text);
        const bool badged = kind == ButtonProduction || kind == ButtonSquad;
        ASSERT_EQ(texts.size(), badged ? 1u : 0u) << kind;
        if (!badged)
            continue;
        EXPECT_EQ(texts[0].Text, "2");
        // The text hangs from the button's bottom right corner, and its right and bottom alignment
        // keeps it on the inside.
        EXPECT_EQ(texts[0].x1, 97);
        EXPECT_EQ(texts[0].y1, 25);
        EXPECT_EQ(texts[0].Style.AlignX, TextAlignX::Right);
        EXPECT_EQ(texts[0].Style.AlignY, TextAlignY::Bottom);
        EXPECT_EQ(texts[0].Style.PointSize, 7);
        EXPECT_EQ(texts[0].Colour, 0xFFFFFFu);
    }
}

TEST_F(ButtonDrawing, PreviewBlinksButNeverFlashesForSelection) {
    MakeButton(3, K8Meteor, true);
    const UnitType& t = g->UnitTypes[K8Meteor];
    // With equal shades the two ticks below could not be told apart.
    ASSERT_NE(t.OutlineShade, t.BlinkShade);
    for (const int16_t tick : {2, 14}) {
        canvas.Clear();
        g->TickCount = tick;
        g->PreviewUnit.Selected = true;  // never read by the preview
        DrawButton(*g, 3);
        const uint8_t shade = tick == 14 ? t.BlinkShade : t.OutlineShade;
        // Polygon 0 is the square, in the button's own colours; the model starts at 1.
        EXPECT_EQ(canvas.OfKind(CallKind::Polygon)[1].Colour,
                  static_cast<uint32_t>(Shade(1, shade)))
            << tick;
    }
}

}  // namespace
