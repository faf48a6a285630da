// Windows' key messages read as the set-1 codes the game's key map and records use.
#include "platform/win32/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The lParam of a key message: repeat count 1, the scan code, the extended bit, and for a
// key-up the previous-state and transition bits, which must not matter.
uint32_t KeyData(uint32_t scanCode, bool extended, bool up = false) {
    return 1 | scanCode << 16 | (extended ? 1u << 24 : 0) | (up ? 3u << 30 : 0);
}

}  // namespace

TEST(Win32KeyCodes, AreTheScanCodesWithExtendedKeysAt128More) {
    struct Case {
        const char* key;
        uint32_t virtualKey;
        uint32_t scanCode;
        bool extended;
        uint8_t code;
    };
    const Case cases[] = {
        {"Escape", 0x1B, 0x01, false, 1},
        {"3", 0x33, 0x04, false, 4},
        {"A", 0x41, 0x1E, false, 30},
        {"F4", 0x73, 0x3E, false, 62},
        {"Enter", 0x0D, 0x1C, false, 28},
        {"numeric Enter", 0x0D, 0x1C, true, 156},
        {"left Shift", 0x10, 0x2A, false, 42},
        {"right Shift", 0x10, 0x36, false, 54},
        {"left Ctrl", 0x11, 0x1D, false, 29},
        {"right Ctrl", 0x11, 0x1D, true, 157},
        {"left Alt", 0x12, 0x38, false, 56},
        {"right Alt", 0x12, 0x38, true, 184},
        {"Up", 0x26, 0x48, true, 200},
        {"numeric 8", 0x68, 0x48, false, 72},
        {"Delete", 0x2E, 0x53, true, 211},
        {"numeric point", 0x6E, 0x53, false, 83},
        {"left Windows", 0x5B, 0x5B, true, 219},
        // Windows reports these two the other way round from their set-1 codes.
        {"Pause", 0x13, 0x45, false, 197},
        {"Num Lock", 0x90, 0x45, true, 69},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetOneCodeOfKeyMessage(c.virtualKey, KeyData(c.scanCode, c.extended)), c.code)
            << c.key << " down";
        EXPECT_EQ(SetOneCodeOfKeyMessage(c.virtualKey, KeyData(c.scanCode, c.extended, true)),
                  c.code)
            << c.key << " up";
    }
}

TEST(Win32KeyCodes, AMessageWithoutAScanCodeHasNoCode) {
    EXPECT_EQ(SetOneCodeOfKeyMessage(0x41, KeyData(0, false)), 0);
    EXPECT_EQ(SetOneCodeOfKeyMessage(0x41, KeyData(0, true)), 0);
}
