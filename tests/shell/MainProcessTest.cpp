/*
 * Checks what start-up prepares, what a single tick draws first of all on the view, and that the
 * work point keeps what it is given. CountingCanvas stands in for the screen: it ignores every
 * drawing call but FillBox, whose extent it checks and whose colour it keeps. Devices and canvas
 * are attached to the game before StartUp and RunTick are called.
 */
#include "shell/MainProcess.h"

#include <gtest/gtest.h>

#include <memory>

#include "interface/FakeInputDevices.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {
// Counts the boxes that clear the whole view, and keeps the colour of the last.
class CountingCanvas final : public Canvas {
  public:
    int Boxes = 0;
    uint32_t LastColour = 0;
    void Pixel(int32_t, int32_t, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
    void Polygon(const CanvasPoint*, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Text(int32_t, int32_t, std::string_view, const TextStyle&) override {}
    // The extent is checked inside the call, so a box of any other size fails whichever test drew
    // it, and it is counted all the same.
    void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 uint32_t colour) override {
        EXPECT_EQ(left, 0);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(right, 800);
        EXPECT_EQ(bottom, 600);
        ++Boxes;
        LastColour = colour;
    }
    void FrameBox(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
};
}  // namespace

TEST(RunTick, EachTickClearsTheViewToTheGround) {
    auto g = std::make_unique<Game>();
    FakeInputDevices devices;
    CountingCanvas canvas;
    g->Devices = &devices;
    g->Surface = &canvas;
    StartUp(*g);
    RunTick(*g);
    EXPECT_EQ(g->Tick, 1);
    // The count covers StartUp as well as the tick, so start-up itself must fill no box.
    EXPECT_EQ(canvas.Boxes, 1);
    EXPECT_EQ(canvas.LastColour, 0x2A4011u);
}

TEST(StartUp, PreparesWhatTheFirstTickReads) {
    auto g = std::make_unique<Game>();
    FakeInputDevices devices;
    g->Devices = &devices;
    // Surface is left unset here: start-up is run without a canvas.
    StartUp(*g);
    EXPECT_EQ(g->HumanPlayer, 1);
    // The single-precision value nearest to pi, compared exactly.
    EXPECT_EQ(g->Pi, 3.14159274f);
    EXPECT_EQ(g->WeaponTypes[FirestormWeapon].Colour, 0x80B9D4);
    EXPECT_EQ(g->ShadowColour, 0x0E1506);
    EXPECT_EQ(g->VerticalScale, 0.6f);
    EXPECT_EQ(g->Pulsers[2].Value, 160);
    EXPECT_EQ(devices.KeyboardAcquires, 1);
    EXPECT_EQ(devices.Pins, 1);
    // Start-up prepares the game but runs no tick of it.
    EXPECT_EQ(g->Tick, 0);
    EXPECT_EQ(g->TickCount, 0);
}

TEST(WorkPoint, HoldsTheLastPointSet) {
    auto g = std::make_unique<Game>();
    SetWorkPoint(*g, 1.5f, -2, 300);
    EXPECT_EQ(g->WorkPoint.x, 1.5f);
    EXPECT_EQ(g->WorkPoint.y, -2.0f);
    EXPECT_EQ(g->WorkPoint.z, 300.0f);
}
