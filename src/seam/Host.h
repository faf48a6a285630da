// What the shell and its runner need from the window system: events, a millisecond clock, the
// system cursor, presenting the composed frame, desktop fullscreen, and waiting without spinning.
#pragma once

#include <cstdint>

// What a host tells the runner around the game while it handles the window's events: keys as
// they go down (set-1 codes, as InputDevices reports them; F11 and F12 too, which the runner
// answers the same on every platform) and the window's focus. The game reads its keyboard
// through InputDevices and never sees these.
class HostEvents {
  public:
    virtual ~HostEvents() = default;
    virtual void KeyPressed(uint8_t code) = 0;
    virtual void FocusChanged(bool focused) = 0;
};

class Host {
  public:
    virtual ~Host() = default;

    // Handles pending window events, reporting key presses and focus changes to the listener;
    // returns false once the window has been closed.
    virtual bool ProcessEvents() = 0;
    // Milliseconds since some fixed point; wraps modulo 2^32.
    virtual uint32_t Milliseconds() = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Puts the frame the game has just composed on the screen.
    virtual void Present() = 0;
    // Sleeps until an event arrives or the clock reads `milliseconds` more than it did when last
    // read, whichever is first; on time, inside that millisecond rather than after it, for a
    // tick that starts late delays all those after it.
    virtual void WaitForEventOrTimeout(uint32_t milliseconds) = 0;
    virtual void Close() = 0;
    // Desktop fullscreen on, or off again; a host that has none leaves it.
    virtual void ToggleFullscreen() {}

    // Where ProcessEvents reports key presses and focus changes; nobody when null. Not owned.
    void ReportEventsTo(HostEvents* listener) { listener_ = listener; }
    // Stops reporting to `listener` if it is still the one reported to: a listener going away
    // must not silence the one that took its place.
    void StopReportingTo(const HostEvents* listener) {
        if (listener_ == listener)
            listener_ = nullptr;
    }

  protected:
    HostEvents* Listener() const { return listener_; }

  private:
    HostEvents* listener_ = nullptr;
};
