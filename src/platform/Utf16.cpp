/*
 * Converts whole strings between UTF-16 and UTF-8, one code point at a time. Each direction
 * decodes a character from its input and appends it to the output in the other form. Neither
 * direction reports an error: an unpaired surrogate is carried through as a code point, and
 * malformed UTF-8 turns into replacement characters.
 */
#include "platform/Utf16.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstAboveBmp = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t unit) {
    return unit >= FirstSurrogate && unit < FirstLowSurrogate;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= FirstLowSurrogate && unit <= LastSurrogate;
}

// Does not single out surrogates: they fall in the three-byte range, so 0xD800 becomes ED A0 80.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < FirstAboveBmp) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // 0x1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < FirstAboveBmp) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split into two halves of ten: 0x1F600 leaves 0xF600, which gives
        // D83D and DE00.
        c -= FirstAboveBmp;
        out += static_cast<char16_t>(FirstSurrogate + (c >> 10));
        out += static_cast<char16_t>(FirstLowSurrogate + (c & 0x3FF));
    }
}

// The character starting at `text[i]`, and in `length` the bytes it takes; a byte that starts
// no whole, shortest-form character is U+FFFD of length 1.
char32_t DecodeUtf8(std::string_view text, size_t i, size_t& length) {
    const auto lead = static_cast<uint8_t>(text[i]);
    // Stays 1 on every failure below, so the caller resumes at the very next byte and can still
    // find a good character there.
    length = 1;
    if (lead < 0x80)
        return lead;
    size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;  // below it, a shorter form would have done: not UTF-8
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = FirstAboveBmp;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up.
        return Replacement;
    }
    // The character runs past the end: with 2 bytes left, a lead that wants 2 more is cut short.
    if (text.size() - i <= extra)
        return Replacement;
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return Replacement;
        c = c << 6 | (next & 0x3F);
    }
    // C0 80 would decode to 0, below the least of 0x80, so it is refused. Surrogates pass on
    // purpose, so that those written by Utf8OfUtf16 come back.
    if (c < least || c > LastCodePoint)
        return Replacement;
    length = extra + 1;
    return c;
}

}  // namespace

std::string Utf8OfUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Puts the two halves of ten bits back together and adds the 0x10000 that AppendUtf16
            // takes off.
            AppendUtf8(out, FirstAboveBmp + ((unit - FirstSurrogate) << 10) +
                                (text[i + 1] - FirstLowSurrogate));
            ++i;
        } else {
            AppendUtf8(out, unit);  // an unpaired surrogate as three bytes of its own
        }
    }
    return out;
}

std::u16string Utf16OfUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    size_t length = 0;
    // DecodeUtf8 sets the step in the body, to at least 1, so the loop always moves on.
    for (size_t i = 0; i < text.size(); i += length)
        AppendUtf16(out, DecodeUtf8(text, i, length));
    return out;
}
