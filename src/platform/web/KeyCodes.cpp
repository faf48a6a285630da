// One row per key, written out by hand from the PC set-1 scan codes, the same keys as the
// desktop's table. Keys whose set-1 code lies above 211 (the OS and context menu keys, power,
// sleep, mail) are left out: the game never tracks them. Browsers name a key by where it sits
// on a US board, whatever the layout, so the rows hold for every keyboard.
#include "platform/web/KeyCodes.h"

namespace {

struct KeyRow {
    std::string_view code;
    uint8_t setOne;
};

constexpr KeyRow KeyRows[] = {
    {"Escape", 1},                // Escape
    {"Digit1", 2},                // 1
    {"Digit2", 3},                // 2
    {"Digit3", 4},                // 3
    {"Digit4", 5},                // 4
    {"Digit5", 6},                // 5
    {"Digit6", 7},                // 6
    {"Digit7", 8},                // 7
    {"Digit8", 9},                // 8
    {"Digit9", 10},               // 9
    {"Digit0", 11},               // 0
    {"Minus", 12},                // -
    {"Equal", 13},                // =
    {"Backspace", 14},            // Backspace
    {"Tab", 15},                  // Tab
    {"KeyQ", 16},                 // Q
    {"KeyW", 17},                 // W
    {"KeyE", 18},                 // E
    {"KeyR", 19},                 // R
    {"KeyT", 20},                 // T
    {"KeyY", 21},                 // Y
    {"KeyU", 22},                 // U
    {"KeyI", 23},                 // I
    {"KeyO", 24},                 // O
    {"KeyP", 25},                 // P
    {"BracketLeft", 26},          // [
    {"BracketRight", 27},         // ]
    {"Enter", 28},                // Enter
    {"ControlLeft", 29},          // left Ctrl
    {"KeyA", 30},                 // A
    {"KeyS", 31},                 // S
    {"KeyD", 32},                 // D
    {"KeyF", 33},                 // F
    {"KeyG", 34},                 // G
    {"KeyH", 35},                 // H
    {"KeyJ", 36},                 // J
    {"KeyK", 37},                 // K
    {"KeyL", 38},                 // L
    {"Semicolon", 39},            // ;
    {"Quote", 40},                // '
    {"Backquote", 41},            // `
    {"ShiftLeft", 42},            // left Shift
    {"Backslash", 43},            // backslash (the key beside Enter on ISO boards too)
    {"KeyZ", 44},                 // Z
    {"KeyX", 45},                 // X
    {"KeyC", 46},                 // C
    {"KeyV", 47},                 // V
    {"KeyB", 48},                 // B
    {"KeyN", 49},                 // N
    {"KeyM", 50},                 // M
    {"Comma", 51},                // ,
    {"Period", 52},               // .
    {"Slash", 53},                // /
    {"ShiftRight", 54},           // right Shift
    {"NumpadMultiply", 55},       // keypad *
    {"AltLeft", 56},              // left Alt
    {"Space", 57},                // Space
    {"CapsLock", 58},             // Caps Lock
    {"F1", 59},                   // F1
    {"F2", 60},                   // F2
    {"F3", 61},                   // F3
    {"F4", 62},                   // F4
    {"F5", 63},                   // F5
    {"F6", 64},                   // F6
    {"F7", 65},                   // F7
    {"F8", 66},                   // F8
    {"F9", 67},                   // F9
    {"F10", 68},                  // F10
    {"NumLock", 69},              // Num Lock
    {"ScrollLock", 70},           // Scroll Lock
    {"Numpad7", 71},              // keypad 7
    {"Numpad8", 72},              // keypad 8
    {"Numpad9", 73},              // keypad 9
    {"NumpadSubtract", 74},       // keypad -
    {"Numpad4", 75},              // keypad 4
    {"Numpad5", 76},              // keypad 5
    {"Numpad6", 77},              // keypad 6
    {"NumpadAdd", 78},            // keypad +
    {"Numpad1", 79},              // keypad 1
    {"Numpad2", 80},              // keypad 2
    {"Numpad3", 81},              // keypad 3
    {"Numpad0", 82},              // keypad 0
    {"NumpadDecimal", 83},        // keypad .
    {"IntlBackslash", 86},        // the extra key beside left Shift on ISO boards
    {"F11", 87},                  // F11
    {"F12", 88},                  // F12
    {"F13", 100},                 // F13
    {"F14", 101},                 // F14
    {"F15", 102},                 // F15
    {"KanaMode", 112},            // Kana
    {"IntlRo", 115},              // Ro
    {"Convert", 121},             // Convert
    {"NonConvert", 123},          // No Convert
    {"IntlYen", 125},             // Yen
    {"NumpadEqual", 141},         // keypad =
    {"MediaTrackPrevious", 144},  // previous track
    {"MediaTrackNext", 153},      // next track
    {"NumpadEnter", 156},         // keypad Enter
    {"ControlRight", 157},        // right Ctrl
    {"AudioVolumeMute", 160},     // mute
    {"LaunchApp2", 161},          // calculator
    {"MediaPlayPause", 162},      // play / pause
    {"MediaStop", 164},           // stop
    {"AudioVolumeDown", 174},     // volume down
    {"AudioVolumeUp", 176},       // volume up
    {"BrowserHome", 178},         // web home
    {"NumpadComma", 179},         // keypad ,
    {"NumpadDivide", 181},        // keypad /
    {"PrintScreen", 183},         // Print Screen
    {"AltRight", 184},            // right Alt
    {"Pause", 197},               // Pause
    {"Home", 199},                // Home
    {"ArrowUp", 200},             // up arrow
    {"PageUp", 201},              // Page Up
    {"ArrowLeft", 203},           // left arrow
    {"ArrowRight", 205},          // right arrow
    {"End", 207},                 // End
    {"ArrowDown", 208},           // down arrow
    {"PageDown", 209},            // Page Down
    {"Insert", 210},              // Insert
    {"Delete", 211},              // Delete
};

}  // namespace

// A key goes down or up a few times a second at most: looking through the rows is quick enough.
uint8_t SetOneCodeOfKey(std::string_view code) {
    for (const KeyRow& row : KeyRows)
        if (row.code == code)
            return row.setOne;
    return 0;
}
