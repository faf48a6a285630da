// What the shell needs from the window system: events, a millisecond clock, the system cursor,
// presenting the composed frame, and waiting without spinning.
#pragma once

#include <cstdint>

class Host {
  public:
    virtual ~Host() = default;

    // Handles pending window events; returns false once the window has been closed.
    virtual bool ProcessEvents() = 0;
    // Milliseconds since some fixed point; wraps modulo 2^32.
    virtual uint32_t Milliseconds() = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Puts the frame the game has just composed on the screen.
    virtual void Present() = 0;
    // Sleeps until an event arrives or `milliseconds` have passed, whichever is first.
    virtual void WaitForEventOrTimeout(uint32_t milliseconds) = 0;
    virtual void Close() = 0;
};
