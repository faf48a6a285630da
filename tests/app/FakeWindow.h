// A window for the session tests: a host whose clock moves only when the loop waits, handles its
// events or a test says a tick took time, with keys and focus changes that arrive when the clock
// reaches them; and a picture that keeps what was drawn on it since the game last cleared it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SessionActivity.h"
#include "seam/Canvas.h"
#include "seam/Host.h"

// What has been drawn since the game's frame last cleared the whole view.
class PictureCanvas final : public Canvas {
  public:
    int Frames = 0;                    // clears of the whole view: frames the game drew here
    std::vector<std::string> Texts;    // since the last clear
    std::vector<uint32_t> BoxColours;  // likewise, of the filled boxes

    bool Shows(std::string_view text) const {
        for (const std::string& t : Texts)
            if (t == text)
                return true;
        return false;
    }
    bool HasBox(uint32_t colour) const {
        for (uint32_t c : BoxColours)
            if (c == colour)
                return true;
        return false;
    }

    void Pixel(int32_t, int32_t, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
    void Polygon(const CanvasPoint*, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Text(int32_t, int32_t, std::string_view text, const TextStyle&) override {
        Texts.emplace_back(text);
    }
    void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 uint32_t colour) override {
        if (left == 0 && top == 0 && right == 800 && bottom == 600) {
            ++Frames;
            Texts.clear();
            BoxColours.clear();
            return;
        }
        BoxColours.push_back(colour);
    }
    void FrameBox(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
};

class FakeHost final : public Host {
  public:
    explicit FakeHost(uint32_t start = 0) : Now(start), Start(start) {}

    uint32_t Now;
    const uint32_t Start;
    uint32_t PassCost = 0;             // ms each event pass takes
    uint32_t CloseAfter = 0xFFFFFFFF;  // ms after the start at which the window is closed
    int PassLimit = 100000;            // a runaway loop ends the test instead of hanging it
    std::function<bool()> StillOpen;   // when set, false closes the window
    std::function<void()> OnEvents;    // runs as each event pass begins
    std::function<void()> OnPresent;   // runs as each picture is presented

    int Passes = 0;
    int Waits = 0;
    int Presents = 0;
    bool CursorShown = true;
    uint32_t CursorHiddenAt = 0;
    std::vector<uint32_t> CursorShownAt;  // when the cursor was shown again
    bool Closed = false;
    int FullscreenToggles = 0;

    // A key pressed, or the focus lost or gained, `after` ms from the start.
    void KeyAt(uint32_t after, uint8_t code) { events_.push_back({after, code, false, false}); }
    void FocusAt(uint32_t after, bool focused) { events_.push_back({after, 0, true, focused}); }

    bool ProcessEvents() override {
        ++Passes;
        Now += PassCost;
        if (OnEvents)
            OnEvents();
        for (Event& e : events_) {
            if (e.Delivered || e.After > Now - Start || Listener() == nullptr)
                continue;
            e.Delivered = true;
            if (e.Focus)
                Listener()->FocusChanged(e.Focused);
            else
                Listener()->KeyPressed(e.Code);
        }
        if (StillOpen && !StillOpen())
            return false;
        return Now - Start < CloseAfter && Passes < PassLimit;
    }
    uint32_t Milliseconds() override { return Now; }
    void ShowSystemCursor(bool show) override {
        CursorShown = show;
        if (show)
            CursorShownAt.push_back(Now);
        else
            CursorHiddenAt = Now;
    }
    void Present() override {
        ++Presents;
        if (OnPresent)
            OnPresent();
    }
    void WaitForEventOrTimeout(uint32_t milliseconds) override {
        ++Waits;
        Now += milliseconds;
    }
    void Close() override { Closed = true; }
    void ToggleFullscreen() override { ++FullscreenToggles; }

  private:
    struct Event {
        uint32_t After = 0;
        uint8_t Code = 0;
        bool Focus = false;
        bool Focused = false;
        bool Delivered = false;
    };
    std::vector<Event> events_;
};

// Makes each tick a session runs take a millisecond of the fake host's clock, so that a slice of
// unseen ticks (a seek, a load) holds some 20 of them instead of all at once.
struct TickCost final : TickListener {
    FakeHost& host;
    int32_t ticks = 0;
    uint32_t firstTickAt = 0;  // when the first tick ran

    explicit TickCost(FakeHost& h) : host(h) {}
    void AfterTick(const Game&, bool) override {
        if (ticks++ == 0)
            firstTickAt = host.Now;
        host.Now += 1;
    }
};
