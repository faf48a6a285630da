// The number conversions every module shares: rounding, floor, narrowing and number texts.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4), under the default rounding mode: the
// same as std::nearbyint, sign of zero included, without its library call, which saves and
// restores the floating-point state on every use (and the game rounds a great deal). Adding
// and taking away 2^52 leaves a smaller magnitude rounded to a whole number by the processor's
// own rounding; larger ones are whole already, and NaN passes through.
inline double RoundHalfEven(double x) {
    constexpr double Whole = 4503599627370496.0;  // 2^52
    if (!(std::fabs(x) < Whole))
        return x;
    const double shift = std::copysign(Whole, x);
    return std::copysign((x + shift) - shift, x);
}

namespace numeric_detail {
template <typename T>
T Narrow(double x) {
    // Out-of-range and NaN values would be undefined behaviour in a cast; the game never
    // produces them by its rules, so saturate instead of faulting.
    if (std::isnan(x))
        return 0;
    if (x <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (x >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(x);
}

// Whether x lies strictly between T's bounds, so that it rounds, or floors, to a T. Nearly
// every value the game converts does; the quick ways below then do it all. One comparison, of
// the distance from the middle of the bounds (x plus or minus a half is exact wherever that
// distance is near the limit).
template <typename T>
bool Within(double x) {
    constexpr double low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
    return std::fabs(x - (low + high) / 2) < (high - low) / 2;
}

// x rounded to a whole number, nearest with ties to even, for |x| < 2^51: added to 1.5 * 2^52 it
// is rounded by the processor's own rounding, and taking that away again is exact. The sign of
// a zero result is lost, which no whole number has.
inline double RoundNearby(double x) {
    constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
    return (x + Shift) - Shift;
}

template <typename T>
T RoundNarrow(double x) {
    if (Within<T>(x))
        return static_cast<T>(RoundNearby(x));
    return Narrow<T>(RoundHalfEven(x));
}

template <typename T>
T FloorNarrow(double x) {
    if (Within<T>(x)) {
        const double nearest = RoundNearby(x);
        return static_cast<T>(nearest > x ? nearest - 1 : nearest);
    }
    return Narrow<T>(std::floor(x));
}
}  // namespace numeric_detail

// Whole numbers from floating point, rounded to nearest with ties to even.
inline int16_t RoundInteger(double x) {
    return numeric_detail::RoundNarrow<int16_t>(x);
}
inline int32_t RoundLong(double x) {
    return numeric_detail::RoundNarrow<int32_t>(x);
}
inline uint8_t RoundByte(double x) {
    return numeric_detail::RoundNarrow<uint8_t>(x);
}

// Whole numbers rounded down.
inline int16_t FloorInteger(double x) {
    return numeric_detail::FloorNarrow<int16_t>(x);
}
inline int32_t FloorLong(double x) {
    return numeric_detail::FloorNarrow<int32_t>(x);
}
inline uint8_t FloorByte(double x) {
    return numeric_detail::FloorNarrow<uint8_t>(x);
}

// Narrowing of whole numbers into the game's widths, saturating at the bounds.
inline int16_t ToInteger(int64_t x) {
    return static_cast<int16_t>(x < INT16_MIN ? INT16_MIN : (x > INT16_MAX ? INT16_MAX : x));
}
inline uint8_t ToByte(int64_t x) {
    return static_cast<uint8_t>(x < 0 ? 0 : (x > 255 ? 255 : x));
}

// Plain number text: decimal digits, a minus sign when negative. Short enough to stay in the
// string's own buffer, so no allocation.
inline std::string NumberText(int32_t n) {
    return std::to_string(n);
}

// Number text with a sign place: zero and positive numbers get one leading blank.
inline std::string SignedNumberText(int32_t n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// Room for the text of any single-precision number below, sign or sign place included: at most
// 39 whole digits, or 45 places after the point for the smallest.
constexpr size_t FloatTextCapacity = 48;

// Plain number text of a single-precision number, written at out (room for FloatTextCapacity
// characters) in place, so that nothing is allocated; returns its end. The shortest digits that
// read back as the same number, never in exponent form: 100000, 99992, 80, 12.5; of two such
// texts, the one nearer the number (a whole number is written exactly).
char* WriteNumberText(char* out, float x);

// The same with a sign place: zero and positive numbers get one leading blank.
inline char* WriteSignedNumberText(char* out, float x) {
    if (std::signbit(x))
        return WriteNumberText(out, x);
    *out = ' ';
    return WriteNumberText(out + 1, x);
}
