// The mixer's arithmetic, in whole numbers only, so that every platform makes the same samples
// bit for bit: the sine and the powers of two come from tables worked out here, at compile
// time, by series summed in integers, never from the C library, whose sin and pow may round
// differently from one platform to the next.
#pragma once

#include <array>
#include <cstdint>

namespace synth {

constexpr int32_t One = 32768;  // 1.0 in Q15, the format of samples, levels and gains

// --- Sine ------------------------------------------------------------------------------------

constexpr int32_t SineBits = 12;
constexpr int32_t SineSize = 1 << SineBits;  // entries for a whole turn

// sin(pi/2 * i / quarter) in Q30, by its Taylor series to the 11th power in Horner's form; the
// first term left out is below 1e-7 at pi/2.
constexpr int64_t QuarterSine(int64_t i, int64_t quarter) {
    constexpr int64_t Q30 = int64_t{1} << 30;
    constexpr int64_t HalfPi = 1686629713;  // pi/2 in Q30
    const int64_t x = HalfPi * i / quarter;
    const int64_t x2 = (x * x) >> 30;
    int64_t t = Q30;
    for (int64_t k = 11; k >= 3; k -= 2)
        t = Q30 - ((x2 * t) >> 30) / (k * (k - 1));
    return (x * t) >> 30;
}

struct SineTableData {
    std::array<int16_t, SineSize> Values{};
};

constexpr SineTableData MakeSineTable() {
    SineTableData table{};
    constexpr int32_t quarter = SineSize / 4;
    for (int32_t i = 0; i < SineSize; ++i) {
        const int32_t r = i % quarter;
        const int32_t q = i / quarter;
        const int64_t s = QuarterSine(q % 2 == 0 ? r : quarter - r, quarter);
        int64_t v = (s + (int64_t{1} << 14)) >> 15;
        if (v > 32767)
            v = 32767;
        table.Values[i] = static_cast<int16_t>(q < 2 ? v : -v);
    }
    return table;
}

inline constexpr SineTableData SineTable = MakeSineTable();

// The sine of a phase, a whole turn being 2^32, in Q15.
constexpr int32_t Sine(uint32_t phase) {
    return SineTable.Values[phase >> (32 - SineBits)];
}

// --- Powers of two and pitch -----------------------------------------------------------------

constexpr int32_t CentsPerOctave = 1200;

// 2^(i / 1200) in Q30 for i in 0..1199: e^(i ln2 / 1200) by its series to the 9th power.
struct Exp2TableData {
    std::array<uint32_t, CentsPerOctave> Values{};
};

constexpr Exp2TableData MakeExp2Table() {
    Exp2TableData table{};
    constexpr int64_t Q30 = int64_t{1} << 30;
    constexpr int64_t Ln2 = 744261118;  // ln 2 in Q30
    for (int32_t i = 0; i < CentsPerOctave; ++i) {
        const int64_t y = Ln2 * i / CentsPerOctave;
        int64_t t = Q30;
        for (int64_t k = 9; k >= 1; --k)
            t = Q30 + ((y * t) >> 30) / k;
        table.Values[i] = static_cast<uint32_t>(t);
    }
    return table;
}

inline constexpr Exp2TableData Exp2Table = MakeExp2Table();

// Pitches are cents above 1 Hz: 440 Hz is 10537. The highest the mixer plays is below 16 kHz.
constexpr int32_t HighestCents = 14 * CentsPerOctave;

// The phase step per frame of a tone at `cents` above 1 Hz, a whole turn being 2^32, at 48 kHz.
constexpr uint32_t PhaseStep(int32_t cents) {
    constexpr uint64_t OneHertz = 5864062014;  // 2^32 / 48000 in Q16
    if (cents < 0)
        cents = 0;
    if (cents > HighestCents)
        cents = HighestCents;
    const int32_t octave = cents / CentsPerOctave;
    return static_cast<uint32_t>((OneHertz * Exp2Table.Values[cents % CentsPerOctave]) >>
                                 (46 - octave));
}

// The pitch of `hertz` (1 and up) in cents above 1 Hz, to the cent below.
constexpr int32_t CentsOfHertz(int32_t hertz) {
    if (hertz < 1)
        return 0;
    int32_t octave = 0;
    while ((hertz >> (octave + 1)) != 0)
        ++octave;
    // hertz / 2^octave, in [1, 2) as Q30, found in the table.
    const uint64_t fraction = (static_cast<uint64_t>(hertz) << 30) >> octave;
    int32_t low = 0, high = CentsPerOctave - 1;
    while (low < high) {
        const int32_t middle = (low + high + 1) / 2;
        if (Exp2Table.Values[middle] <= fraction)
            low = middle;
        else
            high = middle - 1;
    }
    return octave * CentsPerOctave + low;
}

// --- Other helpers ---------------------------------------------------------------------------

// The next number of a xorshift generator; the state must not be 0.
constexpr uint32_t NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The whole square root, rounded down.
constexpr uint32_t SquareRoot(uint64_t n) {
    uint64_t root = 0;
    uint64_t bit = uint64_t{1} << 62;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(root);
}

}  // namespace synth
