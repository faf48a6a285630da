#include "shell/MainProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "interface/FakeInputDevices.h"
#include "render/Canvas.h"
#include "shell/Game.h"
#include "shell/Host.h"

namespace {
// A window whose clock only moves when the loop waits, handles events, or a tick takes time.
class FakeHost final : public Host {
  public:
    explicit FakeHost(Game& game, uint32_t start) : g(game), Now(start) {}

    Game& g;
    uint32_t Now;
    uint32_t PassCost = 0;             // ms each event pass takes
    std::vector<uint32_t> TickCosts;   // ms taken by the n-th tick (0 after the list ends)
    uint32_t CloseAfter = 0xFFFFFFFF;  // ms after the start at which the window is closed
    int PassLimit = 100000;            // a runaway loop ends the test instead of hanging it

    uint32_t Start = Now;
    int Passes = 0;
    int Waits = 0;
    bool CursorShown = true;
    uint32_t CursorHiddenAt = 0;
    bool Closed = false;
    std::vector<uint32_t> TickStarts;  // the clock at every presented tick (ticks take no time)

    bool ProcessEvents() override {
        ++Passes;
        Now += PassCost;
        return Now - Start < CloseAfter && Passes < PassLimit;
    }
    uint32_t Milliseconds() override { return Now; }
    void ShowSystemCursor(bool show) override {
        CursorShown = show;
        if (!show)
            CursorHiddenAt = Now;
    }
    void Present() override {
        TickStarts.push_back(Now);
        EXPECT_EQ(static_cast<uint32_t>(g.LastTickTime), Now);
        const size_t n = TickStarts.size() - 1;
        Now += n < TickCosts.size() ? TickCosts[n] : 0;
    }
    void WaitForEventOrTimeout(uint32_t milliseconds) override {
        ++Waits;
        Now += milliseconds;
    }
    void Close() override { Closed = true; }
};

class CountingCanvas final : public Canvas {
  public:
    int Boxes = 0;
    uint32_t LastColour = 0;
    void Pixel(int32_t, int32_t, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
    void Polygon(const CanvasPoint*, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Text(int32_t, int32_t, std::string_view, const TextStyle&) override {}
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

struct LoopFixture : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    FakeInputDevices devices;
    CountingCanvas canvas;

    std::unique_ptr<FakeHost> HostStartingAt(uint32_t start) {
        auto host = std::make_unique<FakeHost>(*g, start);
        g->WindowHost = host.get();
        g->Devices = &devices;
        g->Surface = &canvas;
        StartUp(*g);
        return host;
    }
};

std::vector<uint32_t> Gaps(const std::vector<uint32_t>& times) {
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}
}  // namespace

TEST_F(LoopFixture, TicksBeginOneSecondAfterLoadThenEvery25Ms) {
    auto host = HostStartingAt(5000);
    host->CloseAfter = 1110;
    MainLoop(*g);
    // Nothing moves for the first second; then the cursor is hidden and the tick clock starts.
    EXPECT_EQ(host->CursorHiddenAt, 6000u);
    ASSERT_EQ(host->TickStarts.size(), 4u);
    EXPECT_EQ(host->TickStarts.front(), 6025u);
    EXPECT_EQ(Gaps(host->TickStarts), (std::vector<uint32_t>{25, 25, 25}));
    EXPECT_EQ(g->Tick, 4);
    EXPECT_EQ(g->TickCount, 4);
}

TEST_F(LoopFixture, PassesThirtyMsApartRunOneTickEach) {
    auto host = HostStartingAt(0);
    host->PassCost = 30;
    host->CloseAfter = 1000 + 30 * 20;
    MainLoop(*g);
    ASSERT_GE(host->TickStarts.size(), 15u);
    for (uint32_t gap : Gaps(host->TickStarts))
        ASSERT_EQ(gap, 30u);
}

TEST_F(LoopFixture, ASlowTickIsFollowedByOneTickNotByTheMissedOnes) {
    auto host = HostStartingAt(0);
    host->TickCosts = {0, 80, 0, 0};
    host->CloseAfter = 1200;
    MainLoop(*g);
    const std::vector<uint32_t> gaps = Gaps(host->TickStarts);
    ASSERT_GE(gaps.size(), 4u);
    EXPECT_EQ(gaps[0], 25u);
    EXPECT_EQ(gaps[1], 80u);  // the slow tick
    EXPECT_EQ(gaps[2], 25u);
    EXPECT_EQ(gaps[3], 25u);
}

TEST_F(LoopFixture, KeepsTickingAcrossTheWrapOfTheClock) {
    auto host = HostStartingAt(0xFFFFFFFFu - 1100);
    host->CloseAfter = 1400;
    MainLoop(*g);
    const std::vector<uint32_t>& starts = host->TickStarts;
    ASSERT_GE(starts.size(), 10u);
    EXPECT_GT(starts.front(), 0xFFFF0000u);
    EXPECT_LT(starts.back(), 1000u);
    for (uint32_t gap : Gaps(starts))
        ASSERT_EQ(gap, 25u);
}

TEST_F(LoopFixture, WaitsBetweenTicksInsteadOfSpinning) {
    auto host = HostStartingAt(0);
    host->CloseAfter = 1000 + 25 * 100 + 1;
    MainLoop(*g);
    ASSERT_EQ(host->TickStarts.size(), 100u);
    // One pass that waits and one that ticks, per tick, plus the first second's.
    EXPECT_LE(host->Passes, 2 * 100 + 4);
    EXPECT_LE(host->Waits, 100 + 2);
}

TEST_F(LoopFixture, ClosingTheWindowQuitsTheGame) {
    auto host = HostStartingAt(0);
    host->CloseAfter = 1100;
    MainLoop(*g);
    EXPECT_TRUE(g->Quitting);
    EXPECT_TRUE(host->Closed);
    EXPECT_TRUE(host->CursorShown);
    EXPECT_EQ(devices.Releases, 1);
}

TEST_F(LoopFixture, ClosingDuringTheFirstSecondRunsNoTick) {
    auto host = HostStartingAt(0);
    host->CloseAfter = 500;
    MainLoop(*g);
    EXPECT_TRUE(g->Quitting);
    EXPECT_EQ(g->Tick, 0);
    EXPECT_TRUE(host->CursorShown);
}

TEST_F(LoopFixture, QuittingInsideATickEndsItAndTheLoop) {
    auto host = HostStartingAt(0);
    int ticksAtQuit = 0;
    devices.OnReadKeyboard = [&] {
        if (g->Tick == 3) {
            ticksAtQuit = g->Tick;
            QuitGame(*g);
        }
    };
    MainLoop(*g);
    EXPECT_EQ(ticksAtQuit, 3);
    EXPECT_EQ(g->Tick, 3);
    // The quitting tick draws nothing and is not presented.
    EXPECT_EQ(canvas.Boxes, 2);
    EXPECT_EQ(host->TickStarts.size(), 2u);
    EXPECT_TRUE(host->Closed);
    EXPECT_TRUE(host->CursorShown);
    EXPECT_EQ(devices.Releases, 1);
}

TEST_F(LoopFixture, EachTickClearsTheViewToTheGround) {
    auto host = HostStartingAt(0);
    RunTick(*g);
    EXPECT_EQ(g->Tick, 1);
    EXPECT_EQ(canvas.Boxes, 1);
    EXPECT_EQ(canvas.LastColour, 0x2A4011u);
}

TEST(StartUp, PreparesWhatTheFirstTickReads) {
    auto g = std::make_unique<Game>();
    FakeInputDevices devices;
    g->Devices = &devices;
    StartUp(*g);
    EXPECT_EQ(g->HumanPlayer, 1);
    EXPECT_EQ(g->Pi, 3.14159274f);
    EXPECT_EQ(g->WeaponTypes[FirestormWeapon].Colour, 0x80B9D4);
    EXPECT_EQ(g->ShadowColour, 0x0E1506);
    EXPECT_EQ(g->VerticalScale, 0.6f);
    EXPECT_EQ(g->Pulsers[2].Value, 160);
    EXPECT_EQ(devices.KeyboardAcquires, 1);
    EXPECT_EQ(devices.Pins, 1);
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
