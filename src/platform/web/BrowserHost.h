// The page as the game's window: the picture on an HTML canvas, the page's clock, and the
// keyboard and mouse through emscripten's html5 events. The browser delivers its events between
// the page's timer callbacks: the keys pressed and the focus lost are told to the runner as they
// come (a fullscreen request is only granted inside the key's own event), and the keys, buttons
// and motion are held for the game's next read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "seam/HeldInput.h"
#include "seam/Host.h"

class PixelCanvas;

// What the host asks of the page around it.
struct PageCalls {
    std::function<void()> Wake;    // an event has come that the runner should see at once
    std::function<void()> Start;   // the picture was clicked while no game was going
    std::function<void()> PlayOn;  // a click on the picture has given the game the mouse again
    std::function<void(bool)> MouseHeld;  // the game playing holds the mouse now, or not
};

class BrowserHost final : public Host {
  public:
    // Shows `picture` on the page's canvas `#picture`; it must outlive the host.
    BrowserHost(PixelCanvas& picture, PageCalls page);
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    HeldInput& Input() { return input_; }
    // A game is being played, so the mouse belongs to it: a click on the picture captures the
    // pointer, losing it pauses the game, and the keys the game reads are kept from the browser.
    // While a record is watched, only the keys are the viewer's.
    void GameStarted(bool wantsPointer);
    void GameEnded();
    bool WantsPointer() const { return wantsPointer_; }
    // Asks the browser for the pointer for the game playing, unless it has it or was asked.
    void AskForPointer();

    bool ProcessEvents() override;
    uint32_t Milliseconds() override;
    // The game holds the mouse (the pointer locked to the picture, the system cursor hidden)
    // exactly while the cursor is hidden: a pause lets it go, for the page's own controls, and
    // playing on asks for it again. While a record is watched the mouse is the viewer's.
    void ShowSystemCursor(bool show) override;
    void Present() override;
    // The page never waits: its timer calls the runner again.
    void WaitForEventOrTimeout(uint32_t) override {}
    // What to set the page's timer to for a wait of `milliseconds` from the clock's last
    // reading: 0 to call the runner again at once, with no timer.
    uint32_t TimerFor(uint32_t milliseconds);
    void Close() override { closed_ = true; }
    void ToggleFullscreen() override;

    // The html5 callbacks, in the browser's event handlers.
    // Each returns whether the browser's own action for the event is to be left out.
    bool OnKey(const char* code, bool down, bool repeat, bool ctrl);
    bool OnMouseButton(int domButton, bool down);
    void OnMouseMove(int32_t dx, int32_t dy);
    void OnPointerLock(bool locked);
    void OnPointerLockRefused();
    void OnFocusLost();

  private:
    // Tells the runner that the focus came or went, and wakes it.
    void Focus(bool focused);
    // The page's clock in µs; Milliseconds() are its whole milliseconds.
    static int64_t Microseconds();

    PixelCanvas& picture_;
    PageCalls page_;
    HeldInput input_;
    std::vector<uint32_t> rgba_;  // the picture in the canvas's byte order, made once
    bool playing_ = false;
    bool wantsPointer_ = false;
    bool pointerLocked_ = false;
    bool pointerAsked_ = false;      // and not yet granted or refused
    bool playOnWhenLocked_ = false;  // the pointer was asked for by a click on the picture
    bool closed_ = false;
    int64_t lastReading_ = 0;  // µs, what Milliseconds() last read
};
