// The scan code of a key message is already its set-1 code, the extended bit adding 128, except
// for Pause and Num Lock: Windows reports Pause without the extended bit and Num Lock with it,
// the other way round from the codes the game reads.
#include "platform/win32/KeyCodes.h"

#include "seam/Keys.h"

namespace {

constexpr uint32_t VirtualKeyPause = 0x13;    // VK_PAUSE
constexpr uint32_t VirtualKeyNumLock = 0x90;  // VK_NUMLOCK

}  // namespace

uint8_t SetOneCodeOfKeyMessage(uint32_t virtualKey, uint32_t keyData) {
    if (virtualKey == VirtualKeyPause)
        return KeyPause;
    if (virtualKey == VirtualKeyNumLock)
        return KeyNumLock;
    const uint32_t scanCode = (keyData >> 16) & 0x7F;
    if (scanCode == 0)
        return 0;
    const bool extended = ((keyData >> 24) & 1) != 0;
    return static_cast<uint8_t>(scanCode + (extended ? ExtendedKey : 0));
}
