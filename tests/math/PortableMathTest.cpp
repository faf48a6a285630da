// The portable elementary functions against MPFR, which rounds correctly by construction: the
// same double, to the last bit, over many inputs of every kind the game passes and beyond.
#include "math/PortableMath.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "math/Math.h"
#include "shell/Game.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// MPFR numbers of double precision: results rounded to nearest come out correctly rounded.
class Mpfr {
  public:
    Mpfr() { mpfr_init2(value_, 53); }
    explicit Mpfr(double x) : Mpfr() { mpfr_set_d(value_, x, MPFR_RNDN); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }
    double Double() const { return mpfr_get_d(value_, MPFR_RNDN); }

  private:
    mpfr_t value_;
};

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

double Reference(MpfrUnary f, double x) {
    Mpfr in(x), out;
    f(out.get(), in.get(), MPFR_RNDN);
    return out.Double();
}

double ReferencePow(double x, double y) {
    Mpfr base(x), exponent(y), out;
    mpfr_pow(out.get(), base.get(), exponent.get(), MPFR_RNDN);
    return out.Double();
}

bool SameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    uint64_t ba = 0, bb = 0;
    std::memcpy(&ba, &a, sizeof a);
    std::memcpy(&bb, &b, sizeof b);
    return ba == bb;
}

// Counts the inputs whose result differs from the reference and keeps the first few.
class Comparison {
  public:
    void Check(const char* what, double x, double got, double want) {
        ++checked_;
        if (SameBits(got, want))
            return;
        if (++wrong_ <= 5) {
            char line[160];
            std::snprintf(line, sizeof line, "\n  %s(%a) = %a, correctly rounded %a", what, x, got,
                          want);
            first_ += line;
        }
    }
    int Wrong() const { return wrong_; }
    int Checked() const { return checked_; }
    const std::string& First() const { return first_; }

  private:
    int checked_ = 0;
    int wrong_ = 0;
    std::string first_;
};

#define EXPECT_ALL_RIGHT(comparison)   \
    EXPECT_EQ((comparison).Wrong(), 0) \
        << "of " << (comparison).Checked() << " inputs, wrong:" << (comparison).First()

float FloatOfBits(uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double DoubleOfBits(uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Positive floats spread evenly over their bit patterns, so over every binade alike: the game's
// arguments are floats or come from them.
std::vector<double> SpreadFloats(uint32_t from, uint32_t to, uint32_t count) {
    std::vector<double> xs;
    const uint32_t step = (to - from) / count;
    for (uint32_t bits = from; bits < to; bits += step)
        xs.push_back(FloatOfBits(bits));
    return xs;
}

// Doubles whose bits are random, both signs and every exponent between the given ones.
std::vector<double> RandomDoubles(int count, int minExponent, int maxExponent, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
        const uint64_t mantissa = random() & ((uint64_t{1} << 52) - 1);
        const uint64_t sign = random() & 1;
        xs.push_back(DoubleOfBits(sign << 63 |
                                  static_cast<uint64_t>(exponent(random) + 1023) << 52 | mantissa));
    }
    return xs;
}

std::vector<double> Uniform(int count, double from, double to, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> value(from, to);
    std::vector<double> xs;
    for (int i = 0; i < count; ++i)
        xs.push_back(value(random));
    return xs;
}

// x and its `n` neighbours on either side.
void AddNeighbours(std::vector<double>& xs, double x, int n) {
    double below = x, above = x;
    xs.push_back(x);
    for (int i = 0; i < n; ++i) {
        below = std::nextafter(below, -Infinity);
        above = std::nextafter(above, Infinity);
        xs.push_back(below);
        xs.push_back(above);
    }
}

void CheckAll(Comparison& c, const char* what, const std::vector<double>& xs,
              const std::function<double(double)>& portable, MpfrUnary reference) {
    for (double x : xs)
        c.Check(what, x, portable(x), Reference(reference, x));
}

}  // namespace

// Floats of every size, as ArcTanDegrees passes them, densely through each sixty-fourth of 0..1
// and of its reciprocals, any double, as the arc sine's quotient can be, and the edges.
std::vector<double> AtanInputs() {
    std::vector<double> xs = SpreadFloats(0x00000001, 0x7f800000, 200000);
    for (size_t i = 0, n = xs.size(); i < n; i += 7)
        xs.push_back(-xs[i]);
    for (double u : Uniform(100000, 0, 1, 1)) {
        xs.push_back(u);
        xs.push_back(1 / u);
    }
    for (double x : RandomDoubles(100000, -60, 60, 2))
        xs.push_back(x);
    // The sixty-fourths themselves, 1, and where the shortcuts take over.
    for (int i = 0; i <= 64; ++i)
        AddNeighbours(xs, i / 64.0, 3);
    for (double edge : {1.0, 0x1p54, 0x1p-27, -0x1p54, -0x1p-27})
        AddNeighbours(xs, edge, 4);
    for (double edge : {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                        -std::numeric_limits<double>::max(), Infinity, -Infinity})
        xs.push_back(edge);
    return xs;
}

TEST(PortableAtan, IsCorrectlyRounded) {
    Comparison c;
    std::vector<double> xs = AtanInputs();
    xs.push_back(NaN);
    CheckAll(c, "atan", xs, PortableAtan, mpfr_atan);
    EXPECT_ALL_RIGHT(c);
}

// The approximate arc tangent stays within its stated error of the exact value, measured in 200
// bits, on every input above: the analysis beside it puts the error below 2^-51.3, and the worst
// of these inputs comes to 2^-51.8.
TEST(ApproximateAtan, StaysWithinItsError) {
    double worst = 0, worstAt = 0;
    mpfr_t exact, got;
    mpfr_init2(exact, 200);
    mpfr_init2(got, 200);
    for (const double x : AtanInputs()) {
        mpfr_set_d(exact, x, MPFR_RNDN);
        mpfr_atan(exact, exact, MPFR_RNDN);
        mpfr_set_d(got, ApproximateAtan(x), MPFR_RNDN);
        mpfr_sub(got, got, exact, MPFR_RNDN);
        mpfr_abs(got, got, MPFR_RNDN);
        const double error = mpfr_get_d(got, MPFR_RNDU);
        if (error > worst) {
            worst = error;
            worstAt = x;
        }
    }
    mpfr_clear(exact);
    mpfr_clear(got);
    EXPECT_LE(worst, 0x1.9p-52) << "at " << worstAt;  // 2^-51.3
    EXPECT_LT(worst, ApproximateAtanError);
    EXPECT_TRUE(std::isnan(ApproximateAtan(NaN)));
}

TEST(PortableSinCos, AreCorrectlyRoundedWithinSixteen) {
    Comparison c;
    std::vector<double> xs = Uniform(100000, -16, 16, 3);
    // Small ones, and those next to the multiples of pi / 2, where the reduction cancels most.
    for (double x : RandomDoubles(20000, -40, 3, 4))
        xs.push_back(x);
    for (int k = -10; k <= 10; ++k)
        AddNeighbours(xs, k * 1.5707963267948966, 20);
    for (double edge : {0.0, -0.0, 16.0, -16.0, std::numeric_limits<double>::denorm_min()})
        xs.push_back(edge);
    CheckAll(c, "sin", xs, PortableSin, mpfr_sin);
    CheckAll(c, "cos", xs, PortableCos, mpfr_cos);
    EXPECT_ALL_RIGHT(c);
    // Beyond their range they say so rather than give a wrong number.
    for (double x : {std::nextafter(16.0, Infinity), -17.0, Infinity, NaN}) {
        EXPECT_TRUE(std::isnan(PortableSin(x))) << x;
        EXPECT_TRUE(std::isnan(PortableCos(x))) << x;
    }
}

// The whole angle tables, against the values their recipe gives when each step is rounded
// correctly: the sine and cosine of the single-precision angle, taken in double, kept as single.
TEST(PortableSinCos, GiveTheAngleTablesTheirCorrectlyRoundedEntries) {
    auto g = std::make_unique<Game>();
    InitAngleTables(*g);
    EXPECT_EQ(g->Pi, static_cast<float>(Reference(mpfr_atan, 1.0) * 4.0));
    for (int i = 0; i < 360; ++i) {
        const double radians = static_cast<double>(static_cast<float>(i) * g->Pi / 180.0f);
        EXPECT_EQ(g->SinTable[i], static_cast<float>(Reference(mpfr_sin, radians))) << i;
        EXPECT_EQ(g->CosTable[i], static_cast<float>(Reference(mpfr_cos, radians))) << i;
    }
}

TEST(PortableLog, IsCorrectlyRounded) {
    Comparison c;
    // Credits plus one as the computer players pass them (floats from 1 up), and any double.
    std::vector<double> xs = SpreadFloats(0x3f800000, 0x7f800000, 100000);
    for (double x : RandomDoubles(100000, -1074, 1023, 5))
        xs.push_back(std::fabs(x));
    // Next to 1, where the logarithm is nearly its argument minus 1, and the subnormals.
    AddNeighbours(xs, 1.0, 2000);
    for (double u : Uniform(20000, 1 - 1.0 / 64, 1 + 1.0 / 64, 6))
        xs.push_back(u);
    for (double u : Uniform(20000, 0.5, 2, 7))
        xs.push_back(u);
    for (uint64_t bits = 1; bits < (uint64_t{1} << 52); bits = bits * 3 + 1)
        xs.push_back(DoubleOfBits(bits));
    for (double edge :
         {0.0, -0.0, -1.0, 2.0, std::numeric_limits<double>::max(), Infinity, -Infinity, NaN})
        xs.push_back(edge);
    CheckAll(c, "log", xs, PortableLog, mpfr_log);
    EXPECT_ALL_RIGHT(c);
}

// The largest relative error of f(x) against MPFR's in 200 bits, over the inputs.
template <typename Exact>
double WorstRelativeError(const std::vector<std::pair<double, double>>& inputs,
                          double (*approximate)(double, double), Exact exact, double& worstAt) {
    double worst = 0;
    mpfr_t want, got;
    mpfr_init2(want, 200);
    mpfr_init2(got, 200);
    for (const auto& [x, y] : inputs) {
        exact(want, x, y);
        mpfr_set_d(got, approximate(x, y), MPFR_RNDN);
        mpfr_sub(got, got, want, MPFR_RNDN);
        mpfr_div(got, got, want, MPFR_RNDN);
        mpfr_abs(got, got, MPFR_RNDN);
        const double error = mpfr_get_d(got, MPFR_RNDU);
        if (error > worst) {
            worst = error;
            worstAt = x;
        }
    }
    mpfr_clear(want);
    mpfr_clear(got);
    return worst;
}

// The approximate power stays within its stated error, relative to the exact value: on the
// game's own powers, floats in 0..1 to the power 1.2, and all through the rest of its range.
TEST(ApproximatePow, StaysWithinItsError) {
    std::vector<std::pair<double, double>> inputs;
    for (double x : SpreadFloats(0x00000001, 0x3f800001, 200000))
        inputs.push_back({x, 1.2});
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> exponent(-4, 4);
    for (double x : RandomDoubles(100000, -50, 50, 10)) {
        const double y = exponent(random);
        if (std::fabs(y * std::log(std::fabs(x))) <= 150)
            inputs.push_back({std::fabs(x), y});
    }
    for (double x : {0x1p-57, 0x1p57, 1.0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0)})
        for (double y : {-0.7, 0.7, 1.2})
            inputs.push_back({x, y});
    double worstAt = 0;
    const double worst = WorstRelativeError(
        inputs, ApproximatePow,
        [](mpfr_ptr want, double x, double y) {
            Mpfr base(x), power(y);
            mpfr_pow(want, base.get(), power.get(), MPFR_RNDN);
        },
        worstAt);
    EXPECT_LT(worst, ApproximatePowError) << "at " << worstAt;
}

TEST(PortablePow, IsCorrectlyRounded) {
    Comparison c;
    // The blast's share of a critical hit: a float in 0..1 to the power 1.2.
    for (double x : SpreadFloats(0x00000001, 0x3f800001, 200000))
        c.Check("pow(x, 1.2) for x", x, PortablePow(x, 1.2), ReferencePow(x, 1.2));
    // Other powers whose results stay normal.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (double x : Uniform(50000, 1e-3, 1e3, 8)) {
        const double y = exponent(random);
        char what[64];
        std::snprintf(what, sizeof what, "pow(x, %a) for x", y);
        c.Check(what, x, PortablePow(x, y), ReferencePow(x, y));
    }
    for (double x : {1.0, 2.0, 0x1p-100, 1e300}) {
        c.Check("pow(x, 0) for x", x, PortablePow(x, 0), 1);
        c.Check("pow(x, 1) for x", x, PortablePow(x, 1), x);
    }
    c.Check("pow(x, 1e300) for x", 1, PortablePow(1, 1e300), 1);
    c.Check("pow(x, 2000) for x", 2, PortablePow(2, 2000), Infinity);
    EXPECT_ALL_RIGHT(c);
}
