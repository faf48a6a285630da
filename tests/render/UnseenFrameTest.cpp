// A surface that keeps nothing lets the frame skip shaping what it would draw; the game must go
// on exactly as when every shape is drawn.
#include <gtest/gtest.h>

#include <memory>

#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

#include "BusyGame.h"

namespace {

// Takes every shape and keeps none, but says it shows them, so the frame works them all out.
class ShapeSink final : public Canvas {
  public:
    int64_t Shapes = 0;
    void Pixel(int32_t, int32_t, uint32_t) override { ++Shapes; }
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override { ++Shapes; }
    void Polygon(const CanvasPoint*, int32_t, uint32_t, uint8_t, bool, uint32_t) override {
        ++Shapes;
    }
    void Ellipse(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t, bool, uint32_t) override {
        ++Shapes;
    }
    void Text(int32_t, int32_t, std::string_view, const TextStyle&) override { ++Shapes; }
    void FillBox(int32_t, int32_t, int32_t, int32_t, uint32_t) override { ++Shapes; }
    void FrameBox(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override { ++Shapes; }
};

TEST(UnseenFrame, TheGameGoesOnAsWhenEverythingIsDrawn) {
    for (const bool worstLoad : {false, true}) {
        const int32_t ticks = worstLoad ? 600 : 2000;
        NullCanvas nothing;
        ShapeSink sink;
        BusyGame unseen(nothing, worstLoad, ticks);
        BusyGame drawn(sink, worstLoad, ticks);
        ASSERT_FALSE(nothing.Shows());
        ASSERT_TRUE(sink.Shows());
        for (int32_t t = 1; t <= ticks; ++t) {
            RunTick(*unseen.g);
            RunTick(*drawn.g);
            // A difference, once made, stays in the game: checking now and then finds it.
            if (t % 20 == 0) {
                ASSERT_EQ(StateHash(*unseen.g), StateHash(*drawn.g))
                    << "tick " << t << (worstLoad ? " from the worst load" : " from the opening");
            }
        }
        EXPECT_GT(sink.Shapes, int64_t{ticks} * 50);
    }
}

}  // namespace
