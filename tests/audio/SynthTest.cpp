// The mixer's whole-number tables against the functions they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "audio/Synth.h"

namespace {

// Written out here, since standard C++ does not promise an M_PI in cmath.
constexpr double Pi = 3.14159265358979323846;

TEST(Synth, TheSineTableIsTheSineInQ15) {
    double worst = 0;
    // The largest error over the whole table is kept and judged once. The scale is 32768 but the
    // peak is stored as 32767, so the error there is exactly 1/32768 and the bound has to allow
    // equality.
    for (int32_t i = 0; i < synth::SineSize; ++i) {
        const double expected = std::sin(2 * Pi * i / synth::SineSize);
        worst = std::max(worst, std::fabs(synth::SineTable.Values[i] / 32768.0 - expected));
    }
    EXPECT_LE(worst, 1.0 / 32768);  // 1 itself is 32767
    EXPECT_EQ(synth::SineTable.Values[0], 0);
    EXPECT_EQ(synth::SineTable.Values[synth::SineSize / 4], 32767);
    EXPECT_EQ(synth::SineTable.Values[synth::SineSize / 2], 0);
    EXPECT_EQ(synth::SineTable.Values[3 * synth::SineSize / 4], -32767);
}

TEST(Synth, TheExp2TableIsTwoToTheCents) {
    // Entries are scaled by 2^30: entry 0 stands for 1.0, and the last, at 1199 cents, for just
    // under 2.0.
    for (int32_t i = 0; i < synth::CentsPerOctave; ++i)
        EXPECT_NEAR(synth::Exp2Table.Values[i] / 1073741824.0, std::exp2(i / 1200.0), 1e-8) << i;
}

TEST(Synth, PitchesInCentsBecomeTheirPhaseSteps) {
    struct Case {
        int32_t Hertz;
        int32_t Cents;  // 1200 log2(Hertz), rounded down
    };
    const Case cases[] = {{1, 0},       {2, 1200},     {55, 6937},
                          {440, 10537}, {1000, 11958}, {12000, 16260}};
    for (const Case& c : cases) {
        EXPECT_EQ(synth::CentsOfHertz(c.Hertz), c.Cents) << c.Hertz;
        // The step of the pitch found is the step of the frequency, to within a cent.
        const double step = c.Hertz * 4294967296.0 / 48000;
        EXPECT_NEAR(synth::PhaseStep(c.Cents) / step, 1.0, 0.0006) << c.Hertz;
    }
    // Pitches outside the range are held at its nearer end.
    EXPECT_EQ(synth::PhaseStep(-500), synth::PhaseStep(0));
    EXPECT_EQ(synth::PhaseStep(synth::HighestCents + 3000), synth::PhaseStep(synth::HighestCents));
}

TEST(Synth, SquareRootsRoundDown) {
    // Each pair is a number and its root. The last two straddle 2^32, so an argument cut to 32
    // bits would turn 4294967296 into 0 and fail.
    const uint64_t cases[][2] = {{0, 0},
                                 {1, 1},
                                 {2, 1},
                                 {3, 1},
                                 {4, 2},
                                 {99, 9},
                                 {100, 10},
                                 {250000, 500},
                                 {4294967295u, 65535},
                                 {4294967296u, 65536}};
    for (const auto& c : cases)
        EXPECT_EQ(synth::SquareRoot(c[0]), c[1]) << c[0];
}

}  // namespace
