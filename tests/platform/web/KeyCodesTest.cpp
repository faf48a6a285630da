#include "platform/web/KeyCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The page's keys as the game reads them: the same set-1 codes as on the desktop.
TEST(BrowserKeyCodes, KeysTheGameReadsHaveTheirSetOneCodes) {
    struct Case {
        const char* code;
        int setOne;
    };
    const Case cases[] = {
        {"Escape", 1},
        {"Digit1", 2},
        {"Digit0", 11},
        {"Backspace", 14},
        {"KeyW", 17},
        {"KeyT", 20},
        {"KeyP", 25},
        {"Enter", 28},
        {"ControlLeft", 29},
        {"KeyA", 30},
        {"KeyD", 32},
        {"KeyH", 35},
        {"KeyL", 38},
        {"ShiftLeft", 42},
        {"KeyX", 45},
        {"KeyC", 46},
        {"KeyV", 47},
        {"Period", 52},
        {"AltLeft", 56},
        {"Space", 57},
        {"F4", 62},
        {"F11", 87},
        {"F12", 88},
        {"Pause", 197},
        {"Home", 199},
        {"ArrowUp", 200},
        {"PageUp", 201},
        {"ArrowLeft", 203},
        {"ArrowRight", 205},
        {"ArrowDown", 208},
        {"PageDown", 209},
        {"Insert", 210},
        {"Delete", 211},
        // The keypad is a key of its own, not a second arrow, Delete or Enter.
        {"Numpad8", 72},
        {"Numpad4", 75},
        {"Numpad6", 77},
        {"Numpad2", 80},
        {"NumpadDecimal", 83},
        {"NumpadEnter", 156},
        {"NumpadDivide", 181},
        // The right-hand modifiers are keys the game does not read.
        {"ControlRight", 157},
        {"AltRight", 184},
        {"ShiftRight", 54},
        // Keys the game cannot track, and names no key has, read as none.
        {"MetaLeft", 0},
        {"ContextMenu", 0},
        {"Unidentified", 0},
        {"", 0},
        {"keya", 0},
        {"KeyA ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetOneCodeOfKey(c.code), c.setOne) << '"' << c.code << '"';
}

// Every key of a full keyboard, by the browser's names: each has a code of its own within the
// codes the game tracks.
TEST(BrowserKeyCodes, EveryKeyHasItsOwnCodeWithinTheTrackedRange) {
    std::vector<std::string> keys = {
        "Escape",       "Minus",         "Equal",         "Backspace",      "Tab",
        "BracketLeft",  "BracketRight",  "Enter",         "ControlLeft",    "Semicolon",
        "Quote",        "Backquote",     "ShiftLeft",     "Backslash",      "Comma",
        "Period",       "Slash",         "ShiftRight",    "NumpadMultiply", "AltLeft",
        "Space",        "CapsLock",      "NumLock",       "ScrollLock",     "NumpadSubtract",
        "NumpadAdd",    "NumpadDecimal", "IntlBackslash", "NumpadEnter",    "ControlRight",
        "NumpadDivide", "PrintScreen",   "AltRight",      "Pause",          "Home",
        "ArrowUp",      "PageUp",        "ArrowLeft",     "ArrowRight",     "End",
        "ArrowDown",    "PageDown",      "Insert",        "Delete"};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.push_back(std::string("Key") + c);
    for (int d = 0; d <= 9; ++d) {
        keys.push_back("Digit" + std::to_string(d));
        keys.push_back("Numpad" + std::to_string(d));
    }
    for (int f = 1; f <= 12; ++f)
        keys.push_back("F" + std::to_string(f));
    std::map<int, std::string> owner;
    for (const std::string& key : keys) {
        const int code = SetOneCodeOfKey(key);
        EXPECT_GE(code, 1) << key;
        EXPECT_LE(code, 211) << key;
        const auto [it, fresh] = owner.emplace(code, key);
        EXPECT_TRUE(fresh) << "code " << code << " for both " << it->second << " and " << key;
    }
}

}  // namespace
