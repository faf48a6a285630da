// The window through plain Win32: a window class of our own, the picture put on the screen with
// StretchDIBits at the largest scale that fits, whole or not, and every key, button and motion
// taken from the window's own messages. Alt and F10 go to the game rather than to a menu, so Alt+F4
// reaches it as two keys and the game quits by itself.
#include "platform/win32/Win32Host.h"

#include <windows.h>
// windows.h first: these build on it.
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/PreciseWait.h"
#include "platform/WindowOptions.h"
#include "platform/WindowScale.h"
#include "platform/win32/KeyCodes.h"
#include "raster/PixelCanvas.h"

namespace {

constexpr wchar_t ClassName[] = L"Quarkfront";
constexpr int GameIcon = 1;  // the icon resource
constexpr DWORD WindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT VirtualKeyToScanCode = 4;  // MAPVK_VK_TO_VSC_EX: extended keys with 0xE0 above
// CreateWaitableTimerExW's flag for a timer that ends on time rather than at the next tick of the
// system's clock (Windows 10 1803 on; older ones refuse it and get an ordinary timer).
constexpr DWORD HighResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
// ntdll's sleep, in 100 ns: on Windows no finer than the system's clock, but under Wine, whose
// timers end at its server's next millisecond, the one that ends on time.
using DelayExecution = LONG(WINAPI*)(BOOLEAN alertable, LARGE_INTEGER* delay);

// The set-1 code of a virtual key, by the scan code the keyboard layout gives it.
uint8_t CodeOfVirtualKey(UINT virtualKey) {
    const UINT scanCode = MapVirtualKeyW(virtualKey, VirtualKeyToScanCode);
    const uint32_t extended = (scanCode & 0xFF00) == 0xE000 ? 1u << 24 : 0;
    return SetOneCodeOfKeyMessage(virtualKey, ((scanCode & 0xFF) << 16) | extended);
}

// The size of a window whose client area is `width` x `height`.
SIZE WindowSizeFor(int width, int height) {
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, WindowedStyle, FALSE, 0);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void DrawPicture(HWND window, HDC dc, const PixelCanvas& canvas) {
    RECT client{};
    GetClientRect(window, &client);
    const PicturePlace place = PlacePicture(client.right, client.bottom);
    const int width = place.Width;
    const int height = place.Height;
    const int left = place.Left;
    const int top = place.Top;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = PixelCanvas::Width;
    info.bmiHeader.biHeight = -PixelCanvas::Height;  // rows from the top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);  // whole pixels repeated, never blended
    StretchDIBits(dc, left, top, width, height, 0, 0, PixelCanvas::Width, PixelCanvas::Height,
                  canvas.Pixels(), &info, DIB_RGB_COLORS, SRCCOPY);

    // Black around the picture where the window is not a whole multiple of it.
    const RECT bars[] = {{0, 0, client.right, top},
                         {0, top + height, client.right, client.bottom},
                         {0, top, left, top + height},
                         {left + width, top, client.right, top + height}};
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

struct Win32Messages {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(created->lpCreateParams));
        }
        auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (host == nullptr)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
            case WM_CLOSE:
                host->closed_ = true;
                return 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                DrawPicture(window, dc, host->canvas_);
                EndPaint(window, &paint);
                return 0;
            }
            case WM_ERASEBKGND:
                return 1;  // the picture and its bars cover everything
            case WM_GETMINMAXINFO:
                if (!host->fullscreen_) {
                    const SIZE least = WindowSizeFor(PixelCanvas::Width, PixelCanvas::Height);
                    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize =
                        POINT{least.cx, least.cy};
                }
                return 0;
            case WM_SIZE:
            case WM_MOVE:
                InvalidateRect(window, nullptr, FALSE);
                host->ConfineCursor();
                return 0;
            case WM_SETFOCUS:
                host->FocusChanged(true);
                return 0;
            case WM_KILLFOCUS:
                host->FocusChanged(false);
                return 0;
            case WM_SETCURSOR:
                if (LOWORD(lParam) == HTCLIENT && host->cursorHidden_) {
                    SetCursor(nullptr);
                    return TRUE;
                }
                break;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                host->KeyMessage(wParam, lParam, true);
                return 0;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                host->KeyMessage(wParam, lParam, false);
                return 0;
            case WM_SYSCOMMAND:
                // Alt or F10 alone would open the window menu and hold the game until closed.
                if ((wParam & 0xFFF0) == SC_KEYMENU)
                    return 0;
                break;
            case WM_INPUT:
                host->RawInput(lParam);
                break;  // the system still has to see it
            case WM_MOUSEWHEEL:
                if (host->motionSource_ == MouseMotionSource::Cursor)
                    host->motion_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
                host->Button(MouseLeft, message == WM_LBUTTONDOWN);
                return 0;
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
                host->Button(MouseRight, message == WM_RBUTTONDOWN);
                return 0;
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
                host->Button(MouseMiddle, message == WM_MBUTTONDOWN);
                return 0;
            case WM_XBUTTONDOWN:
            case WM_XBUTTONUP:
                if (GET_XBUTTON_WPARAM(wParam) == XBUTTON1)
                    host->Button(MouseFourth, message == WM_XBUTTONDOWN);
                return TRUE;
            default:
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

Win32Host::Win32Host(const WindowOptions& options, const PixelCanvas& canvas,
                     MouseMotionSource wanted)
    : canvas_(canvas) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    counterFrequency_ = frequency.QuadPart;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = Win32Messages::Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(GameIcon));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error_ = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    // The window starts at the display's scale, or at the factor asked for, lowered to fit the
    // work area of the main screen with its frame; in the middle of it.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const SIZE frame = WindowSizeFor(0, 0);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const StartScale start =
        ChooseStartScale(options.Scale, DisplayScaleOfDpi(static_cast<float>(dpi)),
                         work.right - work.left - frame.cx, work.bottom - work.top - frame.cy);
    if (start.Lowered)
        note_ = LoweredScaleNote(options.Scale, start, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN));
    const SIZE size =
        WindowSizeFor(static_cast<int>(std::lround(PixelCanvas::Width * start.Scale)),
                      static_cast<int>(std::lround(PixelCanvas::Height * start.Scale)));
    const int left = work.left + std::max(0L, (work.right - work.left - size.cx) / 2);
    const int top = work.top + std::max(0L, (work.bottom - work.top - size.cy) / 2);
    window_ = CreateWindowExW(0, ClassName, L"Quarkfront", WindowedStyle, left, top, size.cx,
                              size.cy, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        error_ = "cannot create the window (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    // Mouse motion as the device reports it, before the system's acceleration; without it,
    // the cursor's.
    const RAWINPUTDEVICE mouse{0x01, 0x02, 0, window_};  // generic desktop page, mouse
    if (wanted == MouseMotionSource::RawInput && RegisterRawInputDevices(&mouse, 1, sizeof mouse))
        motionSource_ = MouseMotionSource::RawInput;
    if (options.Fullscreen)
        ToggleFullscreen();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(window_);
    // Waits for the next tick are then good to the millisecond, and the last stretch of each to
    // the microsecond where the system can.
    timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    lastStretchTimer_ =
        CreateWaitableTimerExW(nullptr, nullptr, HighResolutionTimer, TIMER_ALL_ACCESS);
    if (lastStretchTimer_ == nullptr)
        lastStretchTimer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr)
        delayExecution_ = reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDelayExecution"));
}

Win32Host::~Win32Host() {
    Close();
}

bool Win32Host::ProcessEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (message.message == WM_QUIT)
            closed_ = true;
        DispatchMessageW(&message);
    }
    // Windows lets go of the cursor when another window shows up; take it back.
    ConfineCursor();
    return !closed_;
}

int64_t Win32Host::Microseconds() const {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const int64_t ticks = counter.QuadPart;
    return ticks / counterFrequency_ * 1000000 +
           ticks % counterFrequency_ * 1000000 / counterFrequency_;
}

uint32_t Win32Host::Milliseconds() {
    lastReading_ = Microseconds();
    return static_cast<uint32_t>(lastReading_ / 1000);
}

void Win32Host::ShowSystemCursor(bool show) {
    cursorHidden_ = !show;
    POINT cursor{};
    RECT client{};
    if (window_ != nullptr && GetCursorPos(&cursor) && ScreenToClient(window_, &cursor) &&
        GetClientRect(window_, &client) && PtInRect(&client, cursor))
        SetCursor(show ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
    ConfineCursor();
}

void Win32Host::Present() {
    if (window_ == nullptr)
        return;
    HDC dc = GetDC(window_);
    DrawPicture(window_, dc, canvas_);
    ReleaseDC(window_, dc);
}

void Win32Host::WaitForEventOrTimeout(uint32_t milliseconds) {
    if (milliseconds == 0 || closed_)
        return;
    // A message wait ends at a tick of the system's clock, often one past the millisecond due:
    // the last stretch is slept precisely.
    WaitUntil(
        WaitDeadline(lastReading_, milliseconds), [this] { return Microseconds(); },
        [](uint32_t forEvents) {
            return MsgWaitForMultipleObjectsEx(0, nullptr, forEvents, QS_ALLINPUT,
                                               MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
        },
        [this](int64_t left) { SleepPrecisely(left); });
}

void Win32Host::SleepPrecisely(int64_t microseconds) {
    if (delayExecution_ != nullptr) {
        LARGE_INTEGER delay;
        delay.QuadPart = -10 * microseconds;  // relative, in 100 ns
        reinterpret_cast<DelayExecution>(delayExecution_)(FALSE, &delay);
        return;
    }
    LARGE_INTEGER due;
    due.QuadPart = -10 * microseconds;
    if (lastStretchTimer_ == nullptr ||
        !SetWaitableTimer(lastStretchTimer_, &due, 0, nullptr, nullptr, FALSE)) {
        Sleep(static_cast<DWORD>((microseconds + 999) / 1000));
        return;
    }
    WaitForSingleObject(lastStretchTimer_, INFINITE);
}

void Win32Host::Close() {
    closed_ = true;
    if (timerPeriodSet_)
        timeEndPeriod(1);
    timerPeriodSet_ = false;
    if (lastStretchTimer_ != nullptr)
        CloseHandle(lastStretchTimer_);
    lastStretchTimer_ = nullptr;
    cursorHidden_ = false;
    ConfineCursor();
    if (window_ != nullptr)
        DestroyWindow(window_);
    window_ = nullptr;
}

MouseReading Win32Host::TakeMouse() {
    if (motionSource_ == MouseMotionSource::Cursor)
        FollowCursor();
    MouseReading reading;
    input_.ReadMouse(reading);
    return reading;
}

void Win32Host::KeyMessage(uintptr_t virtualKey, intptr_t keyData, bool down) {
    const auto key = static_cast<UINT>(virtualKey);
    const auto data = static_cast<uint32_t>(keyData);
    // A key sent by a program may come without a scan code; the layout gives it one.
    const uint8_t code =
        ((data >> 16) & 0xFF) != 0 ? SetOneCodeOfKeyMessage(key, data) : CodeOfVirtualKey(key);
    const bool repeat = down && (data & (1u << 30)) != 0;
    if (down && !repeat && code != 0 && Listener() != nullptr)
        Listener()->KeyPressed(code);
    input_.KeyChanged(code, down);
    // With both Shift keys down, letting go of one brings no message for it: ask for both.
    if (!down && key == VK_SHIFT) {
        input_.KeyChanged(CodeOfVirtualKey(VK_LSHIFT), GetKeyState(VK_LSHIFT) < 0);
        input_.KeyChanged(CodeOfVirtualKey(VK_RSHIFT), GetKeyState(VK_RSHIFT) < 0);
    }
}

void Win32Host::RawInput(intptr_t handle) {
    RAWINPUT input;
    UINT size = sizeof input;
    if (GetRawInputData(reinterpret_cast<HRAWINPUT>(handle), RID_INPUT, &input, &size,
                        sizeof input.header) == static_cast<UINT>(-1) ||
        input.header.dwType != RIM_TYPEMOUSE)
        return;
    const RAWMOUSE& mouse = input.data.mouse;
    if ((mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) {
        AbsolutePosition position;
        position.Device = reinterpret_cast<uintptr_t>(input.header.hDevice);
        position.VirtualDesktop = (mouse.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
        position.X = mouse.lLastX;
        position.Y = mouse.lLastY;
        position.Width =
            GetSystemMetrics(position.VirtualDesktop ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
        position.Height =
            GetSystemMetrics(position.VirtualDesktop ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
        motion_.Absolute(position);
    } else {
        motion_.Relative(mouse.lLastX, mouse.lLastY);
    }
    if ((mouse.usButtonFlags & RI_MOUSE_WHEEL) != 0)
        motion_.Wheel(static_cast<SHORT>(mouse.usButtonData));
}

void Win32Host::FollowCursor() {
    POINT cursor{};
    if (!cursorConfined_ || !GetCursorPos(&cursor)) {
        motion_.Forget();
        return;
    }
    motion_.CursorAt(ScreenPoint{cursor.x, cursor.y});
    const ScreenPoint middle{(confinedTo_[0] + confinedTo_[2]) / 2,
                             (confinedTo_[1] + confinedTo_[3]) / 2};
    if (SetCursorPos(middle.X, middle.Y))
        motion_.CursorPutAt(middle);
}

void Win32Host::Button(int button, bool down) {
    input_.ButtonChanged(static_cast<uint8_t>(button), down);
    // Held buttons keep reporting to the window even once the cursor has left it.
    if (input_.AnyButtonHeld())
        SetCapture(window_);
    else
        ReleaseCapture();
}

void Win32Host::FocusChanged(bool focused) {
    focused_ = focused;
    if (Listener() != nullptr)
        Listener()->FocusChanged(focused);
    // Where an absolute pointer or the cursor was before is no guide to where it is now.
    motion_.Forget();
    // No key-up or button-up comes while another window has the focus.
    if (!focused) {
        input_.LetGo();
        ReleaseCapture();
    }
    ConfineCursor();
}

void Win32Host::ConfineCursor() {
    const bool confine = window_ != nullptr && focused_ && cursorHidden_;
    if (confine) {
        RECT client{};
        GetClientRect(window_, &client);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // Under Wine every clip grabs the pointer anew, and the events that brings end the
        // wait for the next tick early, over and over: clip only what is not clipped already.
        RECT clipped{};
        if (!GetClipCursor(&clipped) || !EqualRect(&clipped, &client))
            ClipCursor(&client);
        const std::array<int32_t, 4> rectangle{client.left, client.top, client.right,
                                               client.bottom};
        // A cursor that followed the window's new place or size did not move by the mouse.
        if (motionSource_ == MouseMotionSource::Cursor && rectangle != confinedTo_)
            motion_.Forget();
        confinedTo_ = rectangle;
    } else if (cursorConfined_) {
        ClipCursor(nullptr);
    }
    cursorConfined_ = confine;
}

void Win32Host::ToggleFullscreen() {
    if (window_ == nullptr)
        return;
    if (!fullscreen_) {
        windowedStyle_ = GetWindowLongPtrW(window_, GWL_STYLE);
        RECT rect{};
        GetWindowRect(window_, &rect);
        windowedRect_ = {rect.left, rect.top, rect.right, rect.bottom};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& screen = monitor.rcMonitor;
        SetWindowLongPtrW(window_, GWL_STYLE, (windowedStyle_ & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongPtrW(window_, GWL_STYLE, windowedStyle_);
        SetWindowPos(window_, nullptr, windowedRect_[0], windowedRect_[1],
                     windowedRect_[2] - windowedRect_[0], windowedRect_[3] - windowedRect_[1],
                     SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    fullscreen_ = !fullscreen_;
    InvalidateRect(window_, nullptr, FALSE);
    ConfineCursor();
}
