// One row per key, by the key's set-1 code (seam/Keys.h). Keys whose set-1 code lies
// above 211 (the Windows and menu keys, power, sleep, mail) are left out: the game never tracks
// them, and so is SDL's "non-US hash", a second name for the key that backslash already
// covers (the same set-1 code on every board).
#include "platform/sdl/ScanCodes.h"

#include <SDL_scancode.h>

#include <array>

#include "seam/Keys.h"

namespace {

// One key under both its names. The rows below fill the fields by position, so the order of the
// two must stay as it is.
struct KeyRow {
    // Becomes the index into the table, so it has to lie below SDL_NUM_SCANCODES. It names a place
    // on the keyboard, not the letter the player's layout puts there.
    SDL_Scancode scancode;
    // Stored in a byte in the end, so it must not exceed 255. The extended keys fit: Delete is 83
    // in set 1, and 83 + 128 = 211.
    KeyCode code;
};

// A new key needs only a row here, since the table is built from these. The order of the rows is
// for the reader: each lands at its own scancode wherever it stands. A key without a row is one
// the game never hears of.
constexpr KeyRow KeyRows[] = {
    {SDL_SCANCODE_ESCAPE, KeyEscape},
    {SDL_SCANCODE_1, KeyDigit1},
    {SDL_SCANCODE_2, KeyDigit2},
    {SDL_SCANCODE_3, KeyDigit3},
    {SDL_SCANCODE_4, KeyDigit4},
    {SDL_SCANCODE_5, KeyDigit5},
    {SDL_SCANCODE_6, KeyDigit6},
    {SDL_SCANCODE_7, KeyDigit7},
    {SDL_SCANCODE_8, KeyDigit8},
    {SDL_SCANCODE_9, KeyDigit9},
    {SDL_SCANCODE_0, KeyDigit0},
    {SDL_SCANCODE_MINUS, KeyMinus},
    {SDL_SCANCODE_EQUALS, KeyEquals},
    {SDL_SCANCODE_BACKSPACE, KeyBackspace},
    {SDL_SCANCODE_TAB, KeyTab},
    {SDL_SCANCODE_Q, KeyQ},
    {SDL_SCANCODE_W, KeyW},
    {SDL_SCANCODE_E, KeyE},
    {SDL_SCANCODE_R, KeyR},
    {SDL_SCANCODE_T, KeyT},
    {SDL_SCANCODE_Y, KeyY},
    {SDL_SCANCODE_U, KeyU},
    {SDL_SCANCODE_I, KeyI},
    {SDL_SCANCODE_O, KeyO},
    {SDL_SCANCODE_P, KeyP},
    {SDL_SCANCODE_LEFTBRACKET, KeyLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyRightBracket},
    {SDL_SCANCODE_RETURN, KeyEnter},
    {SDL_SCANCODE_LCTRL, KeyLeftCtrl},
    {SDL_SCANCODE_A, KeyA},
    {SDL_SCANCODE_S, KeyS},
    {SDL_SCANCODE_D, KeyD},
    {SDL_SCANCODE_F, KeyF},
    {SDL_SCANCODE_G, KeyG},
    {SDL_SCANCODE_H, KeyH},
    {SDL_SCANCODE_J, KeyJ},
    {SDL_SCANCODE_K, KeyK},
    {SDL_SCANCODE_L, KeyL},
    {SDL_SCANCODE_SEMICOLON, KeySemicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyApostrophe},
    {SDL_SCANCODE_GRAVE, KeyGrave},
    {SDL_SCANCODE_LSHIFT, KeyLeftShift},
    {SDL_SCANCODE_BACKSLASH, KeyBackslash},
    {SDL_SCANCODE_Z, KeyZ},
    {SDL_SCANCODE_X, KeyX},
    {SDL_SCANCODE_C, KeyC},
    {SDL_SCANCODE_V, KeyV},
    {SDL_SCANCODE_B, KeyB},
    {SDL_SCANCODE_N, KeyN},
    {SDL_SCANCODE_M, KeyM},
    {SDL_SCANCODE_COMMA, KeyComma},
    {SDL_SCANCODE_PERIOD, KeyPeriod},
    {SDL_SCANCODE_SLASH, KeySlash},
    {SDL_SCANCODE_RSHIFT, KeyRightShift},
    {SDL_SCANCODE_KP_MULTIPLY, KeyPadMultiply},
    {SDL_SCANCODE_LALT, KeyLeftAlt},
    {SDL_SCANCODE_SPACE, KeySpace},
    {SDL_SCANCODE_CAPSLOCK, KeyCapsLock},
    {SDL_SCANCODE_F1, KeyF1},
    {SDL_SCANCODE_F2, KeyF2},
    {SDL_SCANCODE_F3, KeyF3},
    {SDL_SCANCODE_F4, KeyF4},
    {SDL_SCANCODE_F5, KeyF5},
    {SDL_SCANCODE_F6, KeyF6},
    {SDL_SCANCODE_F7, KeyF7},
    {SDL_SCANCODE_F8, KeyF8},
    {SDL_SCANCODE_F9, KeyF9},
    {SDL_SCANCODE_F10, KeyF10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyScrollLock},
    {SDL_SCANCODE_KP_7, KeyPad7},
    {SDL_SCANCODE_KP_8, KeyPad8},
    {SDL_SCANCODE_KP_9, KeyPad9},
    {SDL_SCANCODE_KP_MINUS, KeyPadMinus},
    {SDL_SCANCODE_KP_4, KeyPad4},
    {SDL_SCANCODE_KP_5, KeyPad5},
    {SDL_SCANCODE_KP_6, KeyPad6},
    {SDL_SCANCODE_KP_PLUS, KeyPadPlus},
    {SDL_SCANCODE_KP_1, KeyPad1},
    {SDL_SCANCODE_KP_2, KeyPad2},
    {SDL_SCANCODE_KP_3, KeyPad3},
    {SDL_SCANCODE_KP_0, KeyPad0},
    {SDL_SCANCODE_KP_PERIOD, KeyPadPeriod},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyIsoBackslash},
    {SDL_SCANCODE_F11, KeyF11},
    {SDL_SCANCODE_F12, KeyF12},
    {SDL_SCANCODE_F13, KeyF13},
    {SDL_SCANCODE_F14, KeyF14},
    {SDL_SCANCODE_F15, KeyF15},
    {SDL_SCANCODE_INTERNATIONAL2, KeyKana},
    {SDL_SCANCODE_INTERNATIONAL1, KeyRo},
    {SDL_SCANCODE_INTERNATIONAL4, KeyConvert},
    {SDL_SCANCODE_INTERNATIONAL5, KeyNoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, KeyYen},
    {SDL_SCANCODE_KP_EQUALS, KeyPadEquals},
    {SDL_SCANCODE_AUDIOPREV, KeyPreviousTrack},
    {SDL_SCANCODE_AUDIONEXT, KeyNextTrack},
    {SDL_SCANCODE_KP_ENTER, KeyPadEnter},
    {SDL_SCANCODE_RCTRL, KeyRightCtrl},
    {SDL_SCANCODE_MUTE, KeyMute},
    {SDL_SCANCODE_CALCULATOR, KeyCalculator},
    {SDL_SCANCODE_AUDIOPLAY, KeyPlayPause},
    {SDL_SCANCODE_AUDIOSTOP, KeyMediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, KeyVolumeDown},
    {SDL_SCANCODE_VOLUMEUP, KeyVolumeUp},
    {SDL_SCANCODE_AC_HOME, KeyWebHome},
    {SDL_SCANCODE_KP_COMMA, KeyPadComma},
    {SDL_SCANCODE_KP_DIVIDE, KeyPadDivide},
    {SDL_SCANCODE_PRINTSCREEN, KeyPrintScreen},
    {SDL_SCANCODE_RALT, KeyRightAlt},
    {SDL_SCANCODE_PAUSE, KeyPause},
    {SDL_SCANCODE_HOME, KeyHome},
    {SDL_SCANCODE_UP, KeyUp},
    {SDL_SCANCODE_PAGEUP, KeyPageUp},
    {SDL_SCANCODE_LEFT, KeyLeft},
    {SDL_SCANCODE_RIGHT, KeyRight},
    {SDL_SCANCODE_END, KeyEnd},
    {SDL_SCANCODE_DOWN, KeyDown},
    {SDL_SCANCODE_PAGEDOWN, KeyPageDown},
    {SDL_SCANCODE_INSERT, KeyInsert},
    {SDL_SCANCODE_DELETE, KeyDelete},
};

// Turns the rows into an array indexed by scancode, so that a key event costs one read and no
// search. It runs while compiling, where a row whose scancode lay outside the array would stop the
// build instead of writing past the end.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
    // The braces set every entry to 0, which is what a scancode without a row then gives.
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    // Escape, for example, is scancode 41 to SDL, so its row puts KeyEscape at index 41. Were a
    // scancode listed twice, the later row would win without a warning.
    for (const KeyRow& row : KeyRows)
        table[row.scancode] = row.code;
    return table;
}

// Constant and complete before the program starts, so it can be read from any thread without a
// lock and does not depend on the order in which other globals are set up.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> SetOneCodes = BuildTable();

}  // namespace

// Both the host's key presses and the input's held keys are translated here, so the two agree on
// what a key is called. The host passes no press on for 0, so 0 must stay free of any real key.
uint8_t SetOneCodeOf(int scancode) {
    // The parameter is a plain int, so both ends are checked before it is used as an index: -1 and
    // SDL_NUM_SCANCODES itself give 0, as an unlisted key does.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return SetOneCodes[scancode];
}
