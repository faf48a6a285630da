// The game's one window on plain Win32: the 800 x 600 picture scaled to fill it,
// nearest-neighbour, a millisecond clock, and waiting for messages without spinning. The
// window's messages also bring the keyboard and the mouse, which Win32Input hands to the game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/win32/MouseMotion.h"
#include "seam/HeldInput.h"
#include "seam/Host.h"
#include "seam/InputDevices.h"

struct HWND__;
class PixelCanvas;
struct WindowOptions;
struct Win32Messages;

// Where the mouse's motion comes from: raw input, the device's own counts, whenever Windows
// grants it; else the system cursor's way.
enum class MouseMotionSource : uint8_t { RawInput, Cursor };

class Win32Host final : public Host {
  public:
    // Shows `canvas`, which must outlive the host. The motion comes from `wanted` if it can be
    // had.
    Win32Host(const WindowOptions& options, const PixelCanvas& canvas,
              MouseMotionSource wanted = MouseMotionSource::RawInput);
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    // False when the window could not be opened; Error() then says why.
    bool Ok() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }
    // What the player should know of how the window opened (a scale lowered to fit), or empty.
    const std::string& Note() const { return note_; }
    bool Fullscreen() const { return fullscreen_; }
    // The window's icon is the exe's own, from its resources, drawn by the same code at build
    // time: nothing to do.
    void ShowIcon(const uint32_t* /*pixels*/, int32_t /*size*/) {}
    bool Focused() const { return focused_; }
    MouseMotionSource MotionSource() const { return motionSource_; }

    bool ProcessEvents() override;
    uint32_t Milliseconds() override;
    void ShowSystemCursor(bool show) override;
    void Present() override;
    void WaitForEventOrTimeout(uint32_t milliseconds) override;
    void Close() override;
    void ToggleFullscreen() override;

    // The keys and buttons as the window's messages left them (all up while the window has no
    // focus), read once a tick.
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) { return input_.ReadKeyboard(keys); }
    // The motion and wheel since the last call, and the buttons.
    MouseReading TakeMouse();

  private:
    friend struct Win32Messages;

    void KeyMessage(uintptr_t virtualKey, intptr_t keyData, bool down);
    void RawInput(intptr_t handle);
    // Without raw input: the cursor's way since the last reading, and back to the middle.
    void FollowCursor();
    void Button(int button, bool down);
    void FocusChanged(bool focused);
    // While the game hides the cursor and the window has the focus, the cursor is kept inside
    // the picture; otherwise it goes free.
    void ConfineCursor();
    void Paint();
    // The performance counter in µs; Milliseconds() are its whole milliseconds.
    int64_t Microseconds() const;
    // Sleeps `microseconds`, to the microsecond where the system can.
    void SleepPrecisely(int64_t microseconds);

    const PixelCanvas& canvas_;
    HWND__* window_ = nullptr;
    std::string error_;
    std::string note_;
    bool closed_ = false;
    bool focused_ = false;
    bool cursorHidden_ = false;
    bool cursorConfined_ = false;
    std::array<int32_t, 4> confinedTo_{};  // the screen rectangle the cursor is kept in
    MouseMotionSource motionSource_ = MouseMotionSource::Cursor;
    bool fullscreen_ = false;
    bool timerPeriodSet_ = false;
    int64_t counterFrequency_ = 1;      // performance counter ticks a second
    void* lastStretchTimer_ = nullptr;  // a waitable timer, of high resolution where there is one
    void* delayExecution_ = nullptr;    // under Wine, ntdll's sleep: it ends on time there
    int64_t lastReading_ = 0;           // µs, what Milliseconds() last read
    // The window's style and place before it went fullscreen, to go back to.
    intptr_t windowedStyle_ = 0;
    std::array<int32_t, 4> windowedRect_{};
    HeldInput input_;
    MouseMotion motion_{input_};
};
