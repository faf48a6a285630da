// Number texts of single-precision numbers, the same on every platform: the C library's exact
// decimal conversions (printf's %f and strtof round correctly in every library the game is
// built with), not std::to_chars, which not every C++ library has for floating point.
#include "math/Numeric.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Places after the point that the smallest single-precision numbers need.
constexpr int MostPlaces = 45;

bool ReadsBackAs(const char* text, float x) {
    return std::strtof(text, nullptr) == x;
}

// Adds one to the last digit of the decimal text (its magnitude; a sign stays), or takes one
// away, carrying or borrowing through the digits. The text has room for one more digit.
void StepLastDigit(char* text, bool up) {
    char* first = text[0] == '-' ? text + 1 : text;
    char* digit = first + std::strlen(first);
    while (digit-- > first) {
        if (*digit == '.')
            continue;
        if (up ? *digit != '9' : *digit != '0') {
            *digit = static_cast<char>(*digit + (up ? 1 : -1));
            break;
        }
        *digit = up ? '0' : '9';
    }
    if (digit < first) {
        // Carried past the first digit: 99.5 became 00.5, and is 100.5.
        std::memmove(first + 1, first, std::strlen(first) + 1);
        *first = '1';
    } else if (!up && first[0] == '0' && first[1] >= '0' && first[1] <= '9') {
        // Borrowed the first digit away: 10.2 became 09.2, and is 9.2.
        std::memmove(first, first + 1, std::strlen(first));
    }
}

}  // namespace

// The fewest places after the point that read back as x. With that many places, the text
// printf rounds to is the nearest there is; when it does not read back, the one on the other
// side of x still may (around a power of two the next number down is nearer than the next up).
char* WriteNumberText(char* out, float x) {
    char text[FloatTextCapacity + 8];
    const double exact = x;
    for (int places = 0; places <= MostPlaces; ++places) {
        std::snprintf(text, sizeof text, "%.*f", places, exact);
        bool found = ReadsBackAs(text, x);
        if (!found) {
            const bool below = std::fabs(std::strtod(text, nullptr)) < std::fabs(exact);
            StepLastDigit(text, below);
            found = ReadsBackAs(text, x);
        }
        if (found)
            break;
    }
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}
