// A window host that lets the runner look at the game after every tick the window shows, and
// end the game from outside, as closing the window would.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/Host.h"

// What the runner does at each point; any may be left empty. Set up before play, so calling
// them allocates nothing.
struct HostWatch {
    std::function<void()> AfterTick;  // after each tick's frame is shown
    std::function<bool()> KeepGoing;  // false: end the game now, as if the window had closed
    std::function<void()> BeforeEnd;  // the game is about to be ended from outside
};

class WatchedHost final : public Host {
  public:
    WatchedHost(Host& host, HostWatch watch) : host_(host), watch_(std::move(watch)) {}

    bool ProcessEvents() override {
        if (!ended_) {
            if (!host_.ProcessEvents())
                closed_ = true;
            else if (watch_.KeepGoing && !watch_.KeepGoing())
                stopped_ = true;
            ended_ = closed_ || stopped_;
            // The shell quits the game once this returns false; the game as it stands now is
            // the last one the player saw.
            if (ended_ && watch_.BeforeEnd)
                watch_.BeforeEnd();
        }
        return !ended_;
    }
    uint32_t Milliseconds() override { return host_.Milliseconds(); }
    void ShowSystemCursor(bool show) override { host_.ShowSystemCursor(show); }
    void Present() override {
        host_.Present();
        if (watch_.AfterTick)
            watch_.AfterTick();
    }
    void WaitForEventOrTimeout(uint32_t milliseconds) override {
        host_.WaitForEventOrTimeout(milliseconds);
    }
    void Close() override { host_.Close(); }

    // The game did not end by itself: the window was closed, or KeepGoing said stop.
    bool EndedFromOutside() const { return ended_; }
    bool Closed() const { return closed_; }

  private:
    Host& host_;
    HostWatch watch_;
    bool closed_ = false;
    bool stopped_ = false;
    bool ended_ = false;
};
