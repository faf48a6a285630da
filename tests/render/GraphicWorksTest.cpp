/*
 * Checks the drawing primitives and the point transforms by comparing exact numbers. The primitive
 * tests give a fresh game a recording canvas, call one draw function and read back what reached
 * the canvas, so the index of a call is also its place in the paint order. The transform tests
 * need no canvas, since RotatePoint and PlaceDebrisPoint write their result into a vector. Both
 * fixtures fill the angle tables first, because rotation results are compared with those entries.
 * A test that draws again clears the canvas in between, so that counts and indexes restart at
 * zero.
 */
#include "render/GraphicWorks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "render/CameraModule.h"
#include "render/RecordingCanvas.h"
#include "shell/Game.h"

namespace {

// GoogleTest builds a new fixture for each test, so changes to the game or to the recorded calls
// don't carry over. The fixture owns the canvas and the game gets a plain pointer to it, which
// lets a test take the surface away by setting that pointer to null.
struct Primitives : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    RecordingCanvas canvas;
    void SetUp() override {
        InitAngleTables(*g);
        InitWeaponTypes(*g);
        InitCamera(*g);
        g->Surface = &canvas;
    }
};

// The box is centred on the point, and its height is the diameter times the aspect. For diameter 5
// at 0.6 the height is 3, whose half 1.5 goes to the even 2, while the horizontal radius is 2. For
// 12 the height 7.2 gives a vertical radius of 4. A diameter of 0 still sends one ellipse, with
// both corners on the centre.
TEST_F(Primitives, EllipseBoxesRoundTheirHalfHeightToEven) {
    struct Case {
        int16_t diameter;
        float aspect;
        int32_t rx, ry;
    };
    const Case cases[] = {{10, 0.6f, 5, 3}, {5, 0.6f, 2, 2},  {20, 0.6f, 10, 6},
                          {12, 0.6f, 6, 4}, {16, 1.0f, 8, 8}, {0, 0.6f, 0, 0}};
    for (const Case& c : cases) {
        canvas.Clear();
        DrawEllipse(*g, 100, 200, c.diameter, 2, 0x123456, c.aspect, true, 0x654321);
        ASSERT_EQ(canvas.Calls.size(), 1u);
        const CanvasCall& e = canvas.Calls[0];
        EXPECT_EQ(e.Kind, CallKind::Ellipse);
        EXPECT_EQ(e.x1, 100 - c.rx) << c.diameter;
        EXPECT_EQ(e.y1, 200 - c.ry) << c.diameter;
        EXPECT_EQ(e.x2, 100 + c.rx) << c.diameter;
        EXPECT_EQ(e.y2, 200 + c.ry) << c.diameter;
        EXPECT_EQ(e.Colour, 0x123456u);
        EXPECT_EQ(e.Width, 2);
        EXPECT_TRUE(e.Filled);
        EXPECT_EQ(e.Fill, 0x654321u);
    }
    // With the fill switched off, the fill colour argument has no influence on the Filled flag.
    canvas.Clear();
    DrawEllipse(*g, 0, 0, 10, 1, 0xFF, 1.0f, false, 0);
    EXPECT_FALSE(canvas.Calls[0].Filled);
}

// A block is a square of single pixel calls, size times size of them. The first column and row are
// at the given coordinate minus half the size, in whole-number division, plus 1. Size 1 therefore
// lands on 100 - 0 + 1 = 101, and size 4 covers 100 - 2 + 1 = 99 up to 102. Other drawing tests
// rely on this offset when they check the first pixel of a block.
TEST_F(Primitives, BlocksStartOnePixelPastTheirCorner) {
    DrawBlock(*g, 100, 100, 1, 0x00FF00);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    EXPECT_EQ(canvas.Calls[0].x1, 101);
    EXPECT_EQ(canvas.Calls[0].y1, 101);
    EXPECT_EQ(canvas.Calls[0].Colour, 0x00FF00u);

    canvas.Clear();
    DrawBlock(*g, 100, 100, 4, 0x1);
    ASSERT_EQ(canvas.Calls.size(), 16u);
    // The starting values lie far outside the expected range in the opposite direction, so the
    // first pixel replaces all four.
    int32_t minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const CanvasCall& c : canvas.Calls) {
        minX = std::min(minX, c.x1);
        maxX = std::max(maxX, c.x1);
        minY = std::min(minY, c.y1);
        maxY = std::max(maxY, c.y1);
    }
    EXPECT_EQ(minX, 99);
    EXPECT_EQ(maxX, 102);
    EXPECT_EQ(minY, 99);
    EXPECT_EQ(maxY, 102);

    // Size 0 is a valid request that sends no pixels.
    canvas.Clear();
    DrawBlock(*g, 100, 100, 0, 0x1);
    EXPECT_TRUE(canvas.Calls.empty());
}

// The argument order is x1, x2, y1, y2, unlike the point-by-point order of the recorded call.
// Passing 10, 20, 30, 40 draws from (10, 30) to (20, 40); a caller that passes x, y, x, y would
// compile and draw a different line.
TEST_F(Primitives, LineTakesBothXsBeforeBothYs) {
    DrawLine(*g, 10, 20, 30, 40, 0xABCDEF, 3);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    const CanvasCall& l = canvas.Calls[0];
    EXPECT_EQ(l.Kind, CallKind::Line);
    EXPECT_EQ(l.x1, 10);
    EXPECT_EQ(l.y1, 30);
    EXPECT_EQ(l.x2, 20);
    EXPECT_EQ(l.y2, 40);
    EXPECT_EQ(l.Width, 3);
    EXPECT_EQ(l.Colour, 0xABCDEFu);
}

// An arrow is three lines that share the tip: the shaft first, then the barbs at the angle plus
// and minus the spread. Angles grow clockwise on the screen because y runs downwards, so 90
// degrees leads from the tip to (100, 110). The barbs, 5 long, lie at 120 and 60 degrees: 5 x sin
// 60 = 4.33 puts both ends on y 104.
TEST_F(Primitives, ArrowWithNoGapIsAnUpwardPointerWithItsTipOnThePoint) {
    DrawArrow(*g, 100, 100, 90, 10, 0x808080, 1, 30, 5, 0);
    ASSERT_EQ(canvas.Calls.size(), 3u);
    for (const CanvasCall& c : canvas.Calls) {
        EXPECT_EQ(c.Kind, CallKind::Line);
        EXPECT_EQ(c.x1, 100);
        EXPECT_EQ(c.y1, 100);
    }
    // The shaft runs straight down; the barbs open downwards, left (120) and right (60).
    EXPECT_EQ(canvas.Calls[0].x2, 100);
    EXPECT_EQ(canvas.Calls[0].y2, 110);
    EXPECT_EQ(canvas.Calls[1].x2, 98);  // 100 - 2.5 rounds to even
    EXPECT_EQ(canvas.Calls[1].y2, 104);
    EXPECT_EQ(canvas.Calls[2].x2, 102);  // 100 + 2.5 rounds to even
    EXPECT_EQ(canvas.Calls[2].y2, 104);
}

TEST_F(Primitives, ArrowWithAGapPointsBackAtThePoint) {
    // The marker arrow at the right edge: tip at 800, shaft back to 775, barbs opening left.
    DrawArrow(*g, 800, 300, 180, 25, 0x00F0F0, 2, 60, 8, 0);
    ASSERT_EQ(canvas.Calls.size(), 3u);
    EXPECT_EQ(canvas.Calls[0].x1, 800);
    EXPECT_EQ(canvas.Calls[0].x2, 775);
    EXPECT_EQ(canvas.Calls[0].y2, 300);
    EXPECT_EQ(canvas.Calls[1].x2, 796);  // towards 240: up and left
    EXPECT_EQ(canvas.Calls[1].y2, 293);
    EXPECT_EQ(canvas.Calls[2].x2, 796);  // towards 120: down and left
    EXPECT_EQ(canvas.Calls[2].y2, 307);

    canvas.Clear();
    // The length counts from the given point and not from the tip. With length 10 and gap 3 the
    // shaft runs from 53 to 60, so a larger gap shortens it.
    DrawArrow(*g, 50, 50, 0, 10, 0x1, 1, 30, 5, 3);
    EXPECT_EQ(canvas.Calls[0].x1, 53);  // the tip stands off by the gap
    EXPECT_EQ(canvas.Calls[0].x2, 60);
}

// The flags are bits: 1 bold, 2 italic, 4 right, 8 bottom, 16 centre. The centre bit wins over the
// other two alignment bits. 20 = 16 + 4 is centred and not right-aligned, and 29 = 16 + 8 + 4 + 1
// is bold, centred and at the top although the bottom bit is set.
TEST_F(Primitives, TextFlagsChooseWeightSlantAndAlignment) {
    struct Case {
        uint8_t flags;
        bool bold, italic;
        TextAlignX x;
        TextAlignY y;
    };
    const Case cases[] = {
        {0, false, false, TextAlignX::Left, TextAlignY::Top},
        {1, true, false, TextAlignX::Left, TextAlignY::Top},
        {2, false, true, TextAlignX::Left, TextAlignY::Top},
        {4, false, false, TextAlignX::Right, TextAlignY::Top},
        {8, false, false, TextAlignX::Left, TextAlignY::Bottom},
        {12, false, false, TextAlignX::Right, TextAlignY::Bottom},
        {16, false, false, TextAlignX::Centre, TextAlignY::Top},
        {20, false, false, TextAlignX::Centre, TextAlignY::Top},
        {29, true, false, TextAlignX::Centre, TextAlignY::Top},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        DrawText(*g, "Impact", 30, 40, 0x00FFFF, 9, c.flags);
        ASSERT_EQ(canvas.Calls.size(), 1u);
        const CanvasCall& t = canvas.Calls[0];
        EXPECT_EQ(t.Text, "Impact");
        EXPECT_EQ(t.x1, 30);
        EXPECT_EQ(t.y1, 40);
        EXPECT_EQ(t.Style.Colour, 0x00FFFFu);
        EXPECT_EQ(t.Style.PointSize, 9);
        // The flags are a byte, which a stream would print as a character, so they are widened to
        // show the number on failure.
        EXPECT_EQ(t.Style.Bold, c.bold) << int(c.flags);
        EXPECT_EQ(t.Style.Italic, c.italic) << int(c.flags);
        EXPECT_EQ(t.Style.AlignX, c.x) << int(c.flags);
        EXPECT_EQ(t.Style.AlignY, c.y) << int(c.flags);
    }
}

// DrawPolygon takes as many corners as its count says, so the fourth entry of the array is ignored
// here. DrawQuad has no count and reads four entries from the same array. Ties go to the even
// neighbour: 2.5 becomes 2, 3.5 becomes 4 and 11.5 becomes 12.
TEST_F(Primitives, PolygonCornersRoundToEvenAndQuadsUseFourCorners) {
    const Vector3 points[4] = {
        {2.5f, 3.5f, 0}, {10.5f, 3.49f, 0}, {11.5f, 20.51f, 0}, {-0.5f, 7, 0}};
    DrawPolygon(*g, 3, points, 1, 0x111111, false, 0x222222);
    ASSERT_EQ(canvas.Calls.size(), 1u);
    const CanvasCall& p = canvas.Calls[0];
    ASSERT_EQ(p.Points.size(), 3u);
    EXPECT_EQ(p.Points[0].x, 2);
    EXPECT_EQ(p.Points[0].y, 4);
    EXPECT_EQ(p.Points[1].x, 10);
    EXPECT_EQ(p.Points[1].y, 3);
    EXPECT_EQ(p.Points[2].x, 12);
    EXPECT_EQ(p.Points[2].y, 21);
    EXPECT_FALSE(p.Filled);

    canvas.Clear();
    DrawQuad(*g, points, 2, 0x111111, true, 0x222222);
    ASSERT_EQ(canvas.Calls[0].Points.size(), 4u);
    EXPECT_EQ(canvas.Calls[0].Points[3].x, 0);  // -0.5 rounds to even
    EXPECT_TRUE(canvas.Calls[0].Filled);
    EXPECT_EQ(canvas.Calls[0].Fill, 0x222222u);
    EXPECT_EQ(canvas.Calls[0].Width, 2);
}

// The corners are already in view space: x and y are the screen position and z is the screen y of
// the shadow line below it. The first corner (10, 20, 40) is painted at y 20 for the body and at y
// 40 for the shadow. The shadow has to come first, or it would cover the body where they overlap.
// It uses the shadow colour for outline and fill and ignores the colours passed in.
TEST_F(Primitives, ShadowedPolygonDrawsItsShadowOnTheShadowLineFirst) {
    const Vector3 raised[3] = {{10, 20, 40}, {30, 20, 40}, {20, 5, 25}};
    DrawShadowedPolygon(*g, 3, raised, 1, 0xAAAAAA, true, 0xBBBBBB);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    const CanvasCall& shadow = canvas.Calls[0];
    const CanvasCall& body = canvas.Calls[1];
    EXPECT_EQ(shadow.Points[0].y, 40);
    EXPECT_EQ(shadow.Points[2].y, 25);
    EXPECT_EQ(shadow.Colour, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_TRUE(shadow.Filled);
    EXPECT_EQ(shadow.Fill, static_cast<uint32_t>(g->ShadowColour));
    EXPECT_EQ(body.Points[0].y, 20);
    EXPECT_EQ(body.Points[2].y, 5);
    EXPECT_EQ(body.Colour, 0xAAAAAAu);
    EXPECT_EQ(body.Fill, 0xBBBBBBu);

    // Corners on the ground: the polygon lies exactly over its shadow.
    const Vector3 flat[3] = {{10, 20, 20}, {30, 20, 20}, {20, 5, 5}};
    canvas.Clear();
    DrawShadowedPolygon(*g, 3, flat, 1, 0xAAAAAA, false, 0xBBBBBB);
    ASSERT_EQ(canvas.Calls.size(), 2u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(canvas.Calls[0].Points[k].x, canvas.Calls[1].Points[k].x);
        EXPECT_EQ(canvas.Calls[0].Points[k].y, canvas.Calls[1].Points[k].y);
    }
    EXPECT_FALSE(canvas.Calls[0].Filled);  // an outline casts an outline
    EXPECT_FALSE(canvas.Calls[1].Filled);
}

// A null surface is a permitted state in which a draw call does nothing. The fixture's canvas
// still exists, so an empty list proves that the calls went nowhere.
TEST_F(Primitives, NothingIsDrawnWithoutASurface) {
    g->Surface = nullptr;
    DrawBlock(*g, 1, 1, 3, 0);
    DrawText(*g, "x", 1, 1, 0, 7, 0);
    EXPECT_TRUE(canvas.Calls.empty());
}

// RotatePoint needs the angle tables and PlaceDebrisPoint the camera's projection settings. The
// surface isn't set here, so a test that draws belongs in the other fixture.
struct Transform : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    void SetUp() override {
        InitAngleTables(*g);
        InitCamera(*g);
    }
};

// The comparison is exact, so the table entries for 0 degrees must not add even a small rounding
// error to a coordinate.
TEST_F(Transform, ZeroAnglesLeaveAPointUnchanged) {
    const Vector3 p{3.25f, -7.5f, 11.0f};
    Vector3 r;
    RotatePoint(*g, p, r, Vector3{0, 0, 0});
    EXPECT_EQ(r.x, p.x);
    EXPECT_EQ(r.y, p.y);
    EXPECT_EQ(r.z, p.z);
}

// The angles are turns about x, y and z, in degrees. A z turn takes (1, 0, 0) to (cos z, -sin z,
// 0), so a caller who wants an object to face a heading passes the negated heading. The tolerance
// covers table entries that are not exactly 0 at 90 or 270 degrees.
TEST_F(Transform, RotatesAboutEachAxisInTheGamesSense) {
    struct Case {
        Vector3 p, angles, expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 270}, {0, 1, 0}},  // yaw -90: the nose points down the screen
        {{1, 0, 0}, {0, 0, 90}, {0, -1, 0}},  // the z turn runs against the heading
        {{0, 1, 0}, {90, 0, 0}, {0, 0, 1}},   // a roll of 90 lifts the side axis
        {{1, 0, 0}, {0, 90, 0}, {0, 0, -1}},  // pitch 90 dips the nose
        {{0, 0, 1}, {0, 90, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, -90}, {0, 1, 0}},   // negative angles fold into 0..359
        {{1, 0, 0}, {0, 0, 810}, {0, -1, 0}},  // 810 folds to 90
    };
    for (const Case& c : cases) {
        Vector3 r;
        RotatePoint(*g, c.p, r, c.angles);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
        EXPECT_NEAR(r.z, c.expected.z, 1e-6)
            << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    }
    // The table's cosine of 90 is not exactly 0, and the result keeps it.
    Vector3 r;
    RotatePoint(*g, Vector3{1, 0, 0}, r, Vector3{0, 0, 90});
    EXPECT_NE(r.x, 0.0f);
    EXPECT_EQ(r.x, g->CosTable[90]);
}

// Rounding to whole degrees comes before folding into 0..359. 359.6 first becomes 360 and then 0;
// folding first would leave 360 as the table index. -10 folds to 350, and 725 - 720 gives 5. The
// results must equal the table entries exactly, so there is no interpolation between degrees.
TEST_F(Transform, AnglesAreRoundedToWholeDegreesTiesToEven) {
    struct Case {
        float angle;
        int16_t whole;
    };
    const Case cases[] = {{44.5f, 44}, {45.5f, 46}, {-10, 350}, {725, 5}, {359.6f, 0}};
    for (const Case& c : cases) {
        Vector3 r;
        RotatePoint(*g, Vector3{1, 0, 0}, r, Vector3{0, 0, c.angle});
        EXPECT_EQ(r.x, g->CosTable[c.whole]) << c.angle;
        EXPECT_EQ(r.y, -g->SinTable[c.whole]) << c.angle;
    }
}

// Source and result may be the same vector. Three non-zero angles mix the coordinates, so writing
// x before the old x has been read for y and z would change the outcome. The length to keep is the
// root of 4 + 9 + 25 = 38.
TEST_F(Transform, RotatingInPlaceReadsTheWholePointFirst) {
    const Vector3 angles{30, 40, 50};
    const Vector3 p{2, -3, 5};
    Vector3 apart;
    RotatePoint(*g, p, apart, angles);
    Vector3 inPlace = p;
    RotatePoint(*g, inPlace, inPlace, angles);
    EXPECT_EQ(inPlace.x, apart.x);
    EXPECT_EQ(inPlace.y, apart.y);
    EXPECT_EQ(inPlace.z, apart.z);
    // A rotation keeps the length.
    EXPECT_NEAR(std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z),
                std::sqrt(38.0f), 1e-5);
}

TEST_F(Transform, DebrisPointsLieFlatBesideTheProjectedPosition) {
    // (100, 500, 100) projects to x 100, view y 200, shadow line 300.
    Vector3 r;
    // The offset's x and y change places: x is 100 + 4 and y is 200 - 3. The call also leaves the
    // projected position in the game's shared WorkPoint, so a value kept there by the caller is
    // overwritten.
    PlaceDebrisPoint(*g, Vector3{100, 500, 100}, Vector3{3, 4, 0}, r);
    EXPECT_EQ(g->WorkPoint.x, 100.0f);
    EXPECT_FLOAT_EQ(r.x, 104);
    EXPECT_FLOAT_EQ(r.y, 197);
    EXPECT_FLOAT_EQ(r.z, 305);  // shadow line moved by the length 5 less the offset's height 0

    // Height in the offset only moves the shadow line back, and the camera shifts everything.
    g->CameraX = 50;
    // The position is rounded before the camera is subtracted: 100.4 becomes 100, less 50 gives
    // 50. The offset's length is 2 and its height is 2, so the shadow line stays at 300.
    PlaceDebrisPoint(*g, Vector3{100.4f, 500, 100}, Vector3{0, 0, 2}, r);
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, 200);
    EXPECT_FLOAT_EQ(r.z, 300);

    // In place: the result may be the offset itself.
    Vector3 offset{3, 4, 0};
    g->CameraX = 0;
    PlaceDebrisPoint(*g, Vector3{100, 500, 100}, offset, offset);
    EXPECT_FLOAT_EQ(offset.x, 104);
    EXPECT_FLOAT_EQ(offset.y, 197);
    EXPECT_FLOAT_EQ(offset.z, 305);
}

}  // namespace
