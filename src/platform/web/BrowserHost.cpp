#include "platform/web/BrowserHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "platform/PreciseWait.h"
#include "platform/web/KeyCodes.h"
#include "raster/PixelCanvas.h"
#include "seam/Keys.h"

namespace {

const char* const PictureElement = "#picture";
// How far a timer for the next tick aims past the wait's end: whole milliseconds of timer, which
// end a few tenths late, reach from 0.6 ms before the millisecond due to 0.4 ms into it.
constexpr int64_t TimerLead = 300;  // µs

// The keys the game and its runner read, kept from the browser while a game is on so that,
// say, Backspace does not go back a page, Ctrl+L does not go to the address bar or Alt does not
// open a menu. The browser keeps the rest, Alt+F4 and Ctrl+W among them.
constexpr uint8_t KeptKeys[] = {
    KeyEscape, KeyBackspace, KeyEnter,    KeyDelete,  KeyUp,       KeyDown,  KeyLeft,
    KeyRight,  KeyLeftShift, KeyLeftCtrl, KeyLeftAlt, KeyA,        KeyC,     KeyD,
    KeyH,      KeyL,         KeyT,        KeyV,       KeyW,        KeyX,     KeyP,
    KeySpace,  KeyPeriod,    KeyHome,     KeyPageUp,  KeyPageDown, KeyPause, KeyF11,
};

bool KeptFromBrowser(uint8_t key, bool ctrl) {
    if (key == KeyW && ctrl)
        return false;  // closes the tab
    if (key >= KeyDigit1 && key <= KeyDigit0)
        return true;  // squads and orders, and not the browser's tab switching
    for (uint8_t kept : KeptKeys)
        if (kept == key)
            return true;
    return false;
}

// The game numbers the buttons left, right, middle; the page left, middle, right.
constexpr uint8_t GameButtonOf[] = {MouseLeft, MouseMiddle, MouseRight};

// The image over the program's memory is made once (again only if the memory grows), so that
// showing a frame leaves nothing behind for the garbage collector.
EM_JS(void, PutPicture, (const uint32_t* rgba, int32_t width, int32_t height), {
    let shown = Module.shownPicture;
    if (!shown || shown.image.data.buffer != HEAPU8.buffer || shown.at != rgba) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        const context = document.getElementById('picture').getContext('2d');
        shown = Module.shownPicture = {
            image : new ImageData(bytes, width, height),
            at : rgba,
            context : context
        };
    }
    shown.context.putImageData(shown.image, 0, 0);
});

EM_JS(void, TogglePageFullscreen, (), { Module.toggleFullscreen(); });

BrowserHost& HostOf(void* userData) {
    return *static_cast<BrowserHost*>(userData);
}

EM_BOOL KeyEvent(int type, const EmscriptenKeyboardEvent* e, void* host) {
    return HostOf(host).OnKey(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->ctrlKey);
}

EM_BOOL ButtonEvent(int type, const EmscriptenMouseEvent* e, void* host) {
    return HostOf(host).OnMouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
}

EM_BOOL MoveEvent(int, const EmscriptenMouseEvent* e, void* host) {
    HostOf(host).OnMouseMove(static_cast<int32_t>(e->movementX),
                             static_cast<int32_t>(e->movementY));
    return EM_FALSE;
}

EM_BOOL LockEvent(int, const EmscriptenPointerlockChangeEvent* e, void* host) {
    HostOf(host).OnPointerLock(e->isActive);
    return EM_FALSE;
}

EM_BOOL LockRefusedEvent(int, const void*, void* host) {
    HostOf(host).OnPointerLockRefused();
    return EM_FALSE;
}

EM_BOOL VisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* host) {
    if (e->hidden)
        HostOf(host).OnFocusLost();
    return EM_FALSE;
}

EM_BOOL BlurEvent(int, const EmscriptenFocusEvent*, void* host) {
    HostOf(host).OnFocusLost();
    return EM_FALSE;
}

}  // namespace

BrowserHost::BrowserHost(PixelCanvas& picture, PageCalls page)
    : picture_(picture),
      page_(std::move(page)),
      rgba_(static_cast<size_t>(PixelCanvas::Width) * PixelCanvas::Height) {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(window, this, EM_TRUE, KeyEvent);
    emscripten_set_keyup_callback(window, this, EM_TRUE, KeyEvent);
    emscripten_set_mousedown_callback(PictureElement, this, EM_TRUE, ButtonEvent);
    // Let go anywhere, and moved anywhere while the pointer is locked.
    emscripten_set_mouseup_callback(document, this, EM_TRUE, ButtonEvent);
    emscripten_set_mousemove_callback(document, this, EM_TRUE, MoveEvent);
    emscripten_set_pointerlockchange_callback(document, this, EM_TRUE, LockEvent);
    emscripten_set_pointerlockerror_callback(document, this, EM_TRUE, LockRefusedEvent);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, VisibilityEvent);
    // Not captured: the window's own blur only, not that of a button or box on the page.
    emscripten_set_blur_callback(window, this, EM_FALSE, BlurEvent);
}

BrowserHost::~BrowserHost() {
    emscripten_html5_remove_all_event_listeners();
}

void BrowserHost::GameStarted(bool wantsPointer) {
    playing_ = true;
    wantsPointer_ = wantsPointer;
    closed_ = false;
    input_.LetGo();
}

void BrowserHost::AskForPointer() {
    if (!playing_ || !wantsPointer_ || pointerLocked_ || pointerAsked_)
        return;
    // Outside an input event the request waits for the page's next one: the browser grants
    // the pointer only inside one.
    pointerAsked_ = true;
    emscripten_request_pointerlock(PictureElement, EM_TRUE);
}

void BrowserHost::GameEnded() {
    playing_ = false;
    wantsPointer_ = false;
    // The pointer is the player's again, for the page's own buttons.
    if (pointerLocked_)
        emscripten_exit_pointerlock();
}

bool BrowserHost::OnKey(const char* code, bool down, bool repeat, bool ctrl) {
    const uint8_t key = SetOneCodeOfKey(code);
    if (key == 0)
        return false;
    if (playing_) {
        // Escape ends the game, but with the pointer locked the browser takes its press to free
        // the pointer and only its release comes. Without the pointer, nothing else could end
        // the game by Escape (it is paused), so it ends as closing the window ends it.
        if (key == KeyEscape && wantsPointer_ && !pointerLocked_ &&
            (down || !input_.KeyHeld(key))) {
            closed_ = true;
            page_.Wake();
        }
        input_.KeyChanged(key, down);
    }
    if (down && !repeat && Listener() != nullptr) {
        Listener()->KeyPressed(key);
        page_.Wake();
    }
    // Without a game the page's buttons answer to their keys; F11 is the window's all the same.
    if (!playing_)
        return key == KeyF11;
    return KeptFromBrowser(key, ctrl);
}

bool BrowserHost::OnMouseButton(int domButton, bool down) {
    if (down && !playing_) {
        page_.Start();
        if (!playing_)
            return false;
    }
    if (wantsPointer_ && !pointerLocked_) {
        // A click captures the pointer (the browser asks for one) and plays on; it is not the
        // game's.
        if (down) {
            pointerAsked_ = true;
            playOnWhenLocked_ = true;
            emscripten_request_pointerlock(PictureElement, EM_TRUE);
        } else if (domButton >= 0 && domButton < 3) {
            input_.ButtonChanged(GameButtonOf[domButton], false);
        }
        return true;
    }
    if (domButton >= 0 && domButton < 3)
        input_.ButtonChanged(GameButtonOf[domButton], down);
    return playing_;
}

void BrowserHost::OnMouseMove(int32_t dx, int32_t dy) {
    if (pointerLocked_)
        input_.Moved(dx, dy);
}

void BrowserHost::ShowSystemCursor(bool show) {
    if (!show)
        AskForPointer();
    else if (playing_ && wantsPointer_ && pointerLocked_)
        emscripten_exit_pointerlock();
}

void BrowserHost::OnPointerLock(bool locked) {
    pointerLocked_ = locked;
    pointerAsked_ = false;
    if (!playing_ || !wantsPointer_)
        return;
    if (!locked)
        input_.LetGo();
    Focus(locked);
    page_.MouseHeld(locked);
    if (locked && playOnWhenLocked_)
        page_.PlayOn();
    playOnWhenLocked_ = false;
}

void BrowserHost::OnPointerLockRefused() {
    // The game cannot play on without the mouse: it stays paused, or pauses, until a click.
    // (A click's own request may still be granted after another was refused: it plays on then.)
    pointerAsked_ = false;
    if (playing_ && wantsPointer_ && !pointerLocked_) {
        Focus(false);
        page_.MouseHeld(false);
    }
}

void BrowserHost::OnFocusLost() {
    input_.LetGo();
    if (playing_)
        Focus(false);
}

void BrowserHost::Focus(bool focused) {
    if (Listener() != nullptr)
        Listener()->FocusChanged(focused);
    page_.Wake();
}

// The page's events have been told as they came.
bool BrowserHost::ProcessEvents() {
    return !closed_;
}

void BrowserHost::ToggleFullscreen() {
    TogglePageFullscreen();
}

int64_t BrowserHost::Microseconds() {
    // performance.now(), in ms with a fraction.
    return static_cast<int64_t>(emscripten_get_now() * 1000);
}

uint32_t BrowserHost::Milliseconds() {
    lastReading_ = Microseconds();
    // Wrapping modulo 2^32 as the desktop's does.
    return static_cast<uint32_t>(lastReading_ / 1000);
}

uint32_t BrowserHost::TimerFor(uint32_t milliseconds) {
    if (milliseconds == 0)
        return 0;
    // A timer runs whole milliseconds, a fraction of one late: aimed so, it ends inside the
    // millisecond due or just before it, and then the runner, called again at once, finds
    // the little that is left.
    const int64_t left = WaitDeadline(lastReading_, milliseconds) - Microseconds();
    return left <= 0 ? 0 : static_cast<uint32_t>((left + TimerLead) / 1000);
}

void BrowserHost::Present() {
    const uint32_t* pixels = picture_.Pixels();
    for (size_t i = 0; i < rgba_.size(); ++i) {
        const uint32_t p = pixels[i];  // 0x00RRGGBB
        rgba_[i] = 0xFF000000u | (p & 0x0000FF) << 16 | (p & 0x00FF00) | (p & 0xFF0000) >> 16;
    }
    PutPicture(rgba_.data(), PixelCanvas::Width, PixelCanvas::Height);
}
