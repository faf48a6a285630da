#include "platform/sdl/ScanCodes.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ScanCodes, KeysTheGameReadsHaveTheirSetOneCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_W, 17},
        {SDL_SCANCODE_T, 20},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_D, 32},
        {SDL_SCANCODE_H, 35},
        {SDL_SCANCODE_L, 38},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_X, 45},
        {SDL_SCANCODE_C, 46},
        {SDL_SCANCODE_V, 47},
        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_F4, 62},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_INSERT, 210},
        {SDL_SCANCODE_HOME, 199},
        // The keypad is a key of its own, not a second arrow, Delete or Enter.
        {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_4, 75},
        {SDL_SCANCODE_KP_6, 77},
        {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_PERIOD, 83},
        {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_RSHIFT, 54},
        // Keys the game cannot track read as none.
        {SDL_SCANCODE_LGUI, 0},
        {SDL_SCANCODE_APPLICATION, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetOneCodeOf(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(SetOneCodeOf(-1), 0);
    EXPECT_EQ(SetOneCodeOf(SDL_NUM_SCANCODES), 0);
}

TEST(ScanCodes, EveryKeyHasItsOwnCodeWithinTheTrackedRange) {
    std::map<int, int> owner;  // set-1 code -> scancode
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = SetOneCodeOf(scancode);
        if (code == 0)
            continue;
        EXPECT_GE(code, 1) << scancode;
        EXPECT_LE(code, 211) << scancode;
        const auto [it, fresh] = owner.emplace(code, scancode);
        EXPECT_TRUE(fresh) << "code " << code << " for both "
                           << SDL_GetScancodeName(SDL_Scancode(it->second)) << " and "
                           << SDL_GetScancodeName(SDL_Scancode(scancode));
    }
    // Every letter, digit, punctuation and function key of a plain keyboard is there. (SDL's
    // second name for the key beside Enter shares its code with backslash, so it stays out.)
    for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_F12; ++scancode)
        if (scancode != SDL_SCANCODE_NONUSHASH) {
            EXPECT_NE(SetOneCodeOf(scancode), 0) << SDL_GetScancodeName(SDL_Scancode(scancode));
        }
}

}  // namespace
