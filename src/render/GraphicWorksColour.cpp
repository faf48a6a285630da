// Colour arithmetic shared by every drawing routine.
#include "math/Numeric.h"
#include "render/GraphicWorks.h"

int32_t MixColour(int32_t a, int32_t b, float t) {
    uint8_t blueA, greenA, redA, blueB, greenB, redB;
    SplitColour(a, blueA, greenA, redA);
    SplitColour(b, blueB, greenB, redB);
    // A factor outside 0..1 would push a channel past a byte; RoundByte saturates it instead.
    const auto mix = [t](uint8_t channelA, uint8_t channelB) {
        return RoundByte((1.0f - t) * static_cast<float>(channelB) +
                         t * static_cast<float>(channelA));
    };
    return static_cast<int32_t>(mix(blueA, blueB)) * 65536 +
           static_cast<int32_t>(mix(greenA, greenB)) * 256 + mix(redA, redB);
}

void SplitColour(int32_t colour, uint8_t& blue, uint8_t& green, uint8_t& red) {
    // Colours are plain 24-bit values; a stray high byte is kept out of blue.
    const uint32_t c = static_cast<uint32_t>(colour);
    blue = static_cast<uint8_t>((c >> 16) & 0xFF);
    green = static_cast<uint8_t>((c >> 8) & 0xFF);
    red = static_cast<uint8_t>(c & 0xFF);
}

int32_t SwapRedBlue(int32_t colour) {
    uint8_t blue, green, red;
    SplitColour(colour, blue, green, red);
    return static_cast<int32_t>(red) * 65536 + static_cast<int32_t>(green) * 256 + blue;
}
