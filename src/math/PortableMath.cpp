// Correctly rounded elementary functions from IEEE basic operations only. Each value is worked
// out in double-double arithmetic (a number held as the unevaluated sum of two doubles, about
// 106 bits) and rounded once to double at the end, which gives the correctly rounded result
// unless the exact value lies within about 2^-100 of a point halfway between two doubles.
#include "math/PortableMath.h"

#include <array>
#include <cmath>
#include <limits>

#include "math/Numeric.h"

namespace {

// hi + lo, with |lo| at most half an ulp of hi: hi is the sum rounded to double.
struct DoubleDouble {
    double hi = 0;
    double lo = 0;
};

// The exact sum of two doubles (Knuth).
DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same when |a| >= |b| (Dekker).
DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as the sum of two halves of 26 bits each (Veltkamp).
DoubleDouble Split(double a) {
    constexpr double Splitter = 134217729.0;  // 2^27 + 1
    const double t = Splitter * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// The exact product of two doubles (Dekker), without a fused multiply-add, which not every
// target has in hardware.
DoubleDouble TwoProduct(double a, double b) {
    const double p = a * b;
    const DoubleDouble sa = Split(a);
    const DoubleDouble sb = Split(b);
    return {p, ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo};
}

// The same when b has at most 26 significant bits, so that it needs no splitting.
DoubleDouble TwoProductShort(double a, double b) {
    const double p = a * b;
    const DoubleDouble sa = Split(a);
    return {p, (sa.hi * b - p) + sa.lo * b};
}

DoubleDouble Negate(DoubleDouble a) {
    return {-a.hi, -a.lo};
}

DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    const DoubleDouble u = FastTwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(u.hi, u.lo + t.lo);
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

DoubleDouble Multiply(DoubleDouble a, double b) {
    const DoubleDouble p = TwoProduct(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

// Adds two double-doubles of the same sign, or where one is at most half the other: with no
// cancelling the low halves can simply be added.
DoubleDouble AddWithoutCancelling(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = TwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

DoubleDouble Divide(DoubleDouble a, DoubleDouble b) {
    // The reciprocal, worked out alongside the quotient, divides the small remainder well
    // enough: its error is a rounding of a correction already 2^-53 of the result.
    const double reciprocal = 1 / b.hi;
    const double q = a.hi / b.hi;
    // What is left of a once q b is taken away; a.hi - p.hi is exact, the two being within a
    // rounding of each other.
    const DoubleDouble p = TwoProduct(q, b.hi);
    const double remainder = (((a.hi - p.hi) - p.lo) + a.lo) - q * b.lo;
    return FastTwoSum(q, remainder * reciprocal);
}

DoubleDouble Divide(DoubleDouble a, double b) {
    return Divide(a, DoubleDouble{b, 0});
}

DoubleDouble Reciprocal(double b) {
    return Divide(DoubleDouble{1, 0}, b);
}

// True when every number within `error` of v rounds to v.hi, so that v.hi is the correctly
// rounded value of whatever v approximates to within that error.
bool RoundsSurely(DoubleDouble v, double error) {
    return v.hi + (v.lo + error) == v.hi && v.hi + (v.lo - error) == v.hi;
}

// pi / 2 to 106 bits, and in four pieces whose first three have 33 bits, so that a small whole
// multiple of each is exact.
constexpr DoubleDouble HalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr double HalfPi3 = 0x1.3198a2ep-69;
constexpr double HalfPi4 = 0x1.b839a252049c1p-104;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;

// ln 2 in three pieces, the first of 42 bits so that k times it is exact for |k| < 2^11.
constexpr double Ln2Hi = 0x1.62e42fefa38p-1;
constexpr double Ln2Mid = 0x1.ef35793c7673p-45;
constexpr double Ln2Lo = 0x1.f97b57a079a19p-103;
constexpr double OneOverLn2 = 0x1.71547652b82fep+0;
constexpr double NearOne = 1.0 / 64;  // closer to 1 than this, ln x is worked out apart

// ---- Arc tangent ----

// atan(i / 64) for i = 0..64 to 106 bits, from MPFR (the tests check atan all
// through each entry's interval against it).
constexpr std::array<DoubleDouble, 65> AtanOfSixtyFourths{{
    {0x0p+0, 0x0p+0},                                // 0/64
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff5p-61},   // 1/64
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},  // 2/64
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},  // 3/64
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},  // 4/64
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},   // 5/64
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},  // 6/64
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},   // 7/64
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},  // 8/64
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},  // 9/64
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},   // 10/64
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},  // 11/64
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},   // 12/64
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},   // 13/64
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},   // 14/64
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},   // 15/64
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},   // 16/64
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},   // 17/64
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},   // 18/64
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},  // 19/64
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},  // 20/64
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},  // 21/64
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},  // 22/64
    {0x1.614840309cfe2p-2, -0x1.a725715711fp-56},    // 23/64
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},  // 24/64
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},   // 25/64
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},   // 26/64
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},   // 27/64
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},  // 28/64
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca504p-56},    // 29/64
    {0x1.c0db4c94ec9fp-2, -0x1.cc1ce70934c34p-56},   // 30/64
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},  // 31/64
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},   // 32/64
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},   // 33/64
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},  // 34/64
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},  // 35/64
    {0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56},   // 36/64
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},   // 37/64
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},  // 38/64
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},   // 39/64
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},  // 40/64
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},   // 41/64
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},  // 42/64
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},   // 43/64
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},   // 44/64
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},  // 45/64
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644fp-56},    // 46/64
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},  // 47/64
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},   // 48/64
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},   // 49/64
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},  // 50/64
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a95p-56},   // 51/64
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},   // 52/64
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},  // 53/64
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},  // 54/64
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},  // 55/64
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},  // 56/64
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},   // 57/64
    {0x1.78f6bbd5d315ep-1, 0x1.406a08980374p-55},    // 58/64
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},   // 59/64
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},  // 60/64
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},   // 61/64
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},  // 62/64
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},  // 63/64
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},   // 64/64
}};

// Past this atan x rounds to pi / 2 (pi / 2 - 1/x is nearer HalfPi.hi than any other double);
// below the other, x^3 / 3 is less than a quarter of an ulp of x, and atan x rounds to x.
constexpr double AtanOfHuge = 0x1p54;
constexpr double AtanOfTiny = 0x1p-27;
// What the quick series may be off by, relative to the result: just under 2^-66 at worst, by
// analysis and by measure, with room to spare.
constexpr double QuickAtanError = 0x1p-64;

// atan r for |r| <= 1/128, to about 2^-67 relative: r itself in both halves, the rest of the
// series in double, with the low half of r entering its cubic term to first order.
DoubleDouble QuickAtanNearZero(DoubleDouble r) {
    const double z = r.hi * r.hi;
    const double series =
        -1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11))));
    return FastTwoSum(r.hi, r.lo + (r.hi * z * series - z * r.lo));
}

// atan r for |r| <= 1/128, to about 2^-105 relative: the series to r^17 in double-double.
DoubleDouble AtanNearZero(DoubleDouble r) {
    const DoubleDouble z = Multiply(r, r);
    DoubleDouble sum = Reciprocal(17);
    for (int k = 7; k >= 0; --k)
        sum = Add(Reciprocal(2 * k + 1), Negate(Multiply(z, sum)));
    return Multiply(r, sum);
}

// ---- Sine and cosine ----

constexpr double MaxSineArgument = 16;
constexpr int SineTerms = 14;  // to r^29 / 29! and r^28 / 28!: below 2^-107 for |r| <= pi / 4

// x - k pi / 2 for the whole number k nearest x / (pi / 2), and k modulo 4; |x| <= 16.
DoubleDouble ReduceByHalfPi(double x, int& quadrant) {
    const double k = RoundHalfEven(x * TwoOverPi);
    quadrant = static_cast<int>(k) & 3;
    // x and k HalfPi1 are close enough for their difference to be exact, and k times each of
    // the first three pieces is exact.
    const DoubleDouble r = TwoSum(x - k * HalfPi1, -k * HalfPi2);
    return Add(Add(r, DoubleDouble{-k * HalfPi3, 0}), Negate(TwoProduct(k, HalfPi4)));
}

// sin r = r (1 - r^2 / (2 3) (1 - r^2 / (4 5) (1 - ...))) for |r| <= pi / 4.
DoubleDouble SinNearZero(DoubleDouble r) {
    const DoubleDouble z = Multiply(r, r);
    DoubleDouble sum{1, 0};
    for (int n = SineTerms; n >= 1; --n)
        sum = Add(DoubleDouble{1, 0}, Negate(Divide(Multiply(z, sum), 2.0 * n * (2 * n + 1))));
    return Multiply(r, sum);
}

// cos r = 1 - r^2 / (1 2) (1 - r^2 / (3 4) (1 - ...)) for |r| <= pi / 4.
DoubleDouble CosNearZero(DoubleDouble r) {
    const DoubleDouble z = Multiply(r, r);
    DoubleDouble sum{1, 0};
    for (int n = SineTerms; n >= 1; --n)
        sum = Add(DoubleDouble{1, 0}, Negate(Divide(Multiply(z, sum), (2.0 * n - 1) * (2 * n))));
    return sum;
}

// ---- Logarithm and exponential ----

// k ln 2 for a whole number |k| < 2^11.
DoubleDouble TimesLn2(double k) {
    return Add(Add(DoubleDouble{k * Ln2Hi, 0}, TwoProduct(k, Ln2Mid)), DoubleDouble{k * Ln2Lo, 0});
}

// ln x for a finite x > 0, to about 2^-104 relative.
DoubleDouble Log(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // x = m 2^exponent, 1/2 <= m < 1, exactly
    if (m < 0x1.6a09e667f3bcdp-1) {       // sqrt(1/2): m then lies within sqrt(1/2)..sqrt(2)
        m *= 2;
        --exponent;
    }
    // ln m = 2 atanh s = 2 (s + s^3 / 3 + s^5 / 5 + ...) with s = (m - 1) / (m + 1), |s| <= 0.172,
    // to s^45 / 45; m - 1 is exact.
    const DoubleDouble s = Divide(DoubleDouble{m - 1, 0}, TwoSum(m, 1));
    const DoubleDouble z = Multiply(s, s);
    DoubleDouble sum = Reciprocal(45);
    for (int k = 21; k >= 0; --k)
        sum = Add(Reciprocal(2 * k + 1), Multiply(z, sum));
    return Add(TimesLn2(exponent), Multiply(Multiply(s, sum), 2.0));
}

// ln x rounded to double for |x - 1| < 1/64, where the general way is not exact enough: close
// to 1 the square term of ln(1 + u) = u - u^2 / 2 + u^3 / 3 - ... can fall right on a point
// halfway between two doubles, and only the cubic term then says which way to round. Here u
// and u^2 / 2 are exact, so the sum keeps the cubic term's side of that point.
double LogNearOne(double x) {
    const double u = x - 1;  // exact
    const DoubleDouble square = TwoProduct(u, u);
    const DoubleDouble halfSquare{-0.5 * square.hi, -0.5 * square.lo};
    // u^3 (1/3 - u / 4 + u^2 / 5 - ...) to u^21 / 21, below 2^-106 of the first term.
    DoubleDouble sum = Reciprocal(21);
    for (int k = 20; k >= 3; --k)
        sum = Add(Reciprocal(k), Negate(Multiply(sum, u)));
    const DoubleDouble rest = Multiply(Multiply(square, u), sum);
    return Add(Add(DoubleDouble{u, 0}, halfSquare), rest).hi;
}

// e^t rounded to double, for t whose e^t is a normal number or overflows.
double ExpRounded(DoubleDouble t) {
    const double k = RoundHalfEven(t.hi * OneOverLn2);
    // e^t = 2^k e^r, |r| <= ln 2 / 2 and a little; e^r by its series to r^24 / 24!.
    const DoubleDouble r = Add(t, Negate(TimesLn2(k)));
    DoubleDouble sum{1, 0};
    for (int n = 24; n >= 1; --n)
        sum = Add(DoubleDouble{1, 0}, Divide(Multiply(r, sum), n));
    // Scaling a normal result by a power of two is exact.
    return std::ldexp(sum.hi, static_cast<int>(k));
}

// The coefficients of the quick power's two series: 1 / (2k + 1) of ln m = 2 atanh s, and
// 1 / n! of e^r.
constexpr std::array<double, 12> InverseOdds = [] {
    std::array<double, 12> c{};
    for (size_t k = 0; k < c.size(); ++k)
        c[k] = 1.0 / static_cast<double>(2 * k + 1);
    return c;
}();
constexpr std::array<double, 14> InverseFactorials = [] {
    std::array<double, 14> c{};
    double factorial = 1;
    for (size_t n = 0; n < c.size(); ++n) {
        factorial *= n > 0 ? static_cast<double>(n) : 1;
        c[n] = 1 / factorial;
    }
    return c;
}();

}  // namespace

double PortableAtan(double x) {
    const double a = std::fabs(x);
    if (!(a < AtanOfHuge))
        return std::isnan(x) ? x : std::copysign(HalfPi.hi, x);
    if (a < AtanOfTiny)
        return x;
    // Above 1, atan a = pi / 2 - atan(1 / a). With c the sixty-fourth nearest to y, which is a
    // or 1 / a, atan y = atan c + atan r, where r = (y - c) / (1 + y c), or (1 - a c) / (a + c)
    // for y = 1 / a, and |r| <= 1/128. a - c and 1 - a c are exact.
    const bool inverted = a > 1;
    const int i = static_cast<int>((inverted ? 64 / a : a * 64) + 0.5);
    const double c = i / 64.0;
    const DoubleDouble ac = TwoProductShort(a, c);
    DoubleDouble r;
    if (inverted) {
        r = Divide(TwoSum(1 - ac.hi, -ac.lo), TwoSum(a, c));
    } else {
        const DoubleDouble onePlusAc = TwoSum(1, ac.hi);
        r = Divide(DoubleDouble{a - c, 0}, FastTwoSum(onePlusAc.hi, onePlusAc.lo + ac.lo));
    }
    // atan c is at least twice |atan r| once c > 0, and atan y at most pi / 4: no cancelling.
    const auto atanOfA = [&](DoubleDouble atanR) {
        const DoubleDouble atanY = AddWithoutCancelling(AtanOfSixtyFourths[i], atanR);
        return inverted ? AddWithoutCancelling(HalfPi, Negate(atanY)) : atanY;
    };
    // The quick series settles nearly every case; the few too near a halfway point between
    // two doubles take the long one.
    DoubleDouble result = atanOfA(QuickAtanNearZero(r));
    if (!RoundsSurely(result, QuickAtanError * result.hi))
        result = atanOfA(AtanNearZero(r));
    return std::copysign(result.hi, x);
}

// With y = a or 1 / a as above, every step in double: y - c is exact, 1 + y c and the quotient
// r each lose a rounding, so r is off by under 2^-51 of itself, which is at most 2^-58; the
// series, to r^9 / 9, is short of atan r by less than 2^-80; adding it to the sixty-fourth's
// arc tangent costs half an ulp of a result below 1, 2^-54. Above 1, 1 / a is off by half an ulp
// of itself, 2^-54 at most, which moves atan by no more, and taking the sum from pi / 2 costs
// two roundings of 2^-53. Altogether below 2^-51.3.
double ApproximateAtan(double x) {
    const double a = std::fabs(x);
    if (!(a < AtanOfHuge))
        return std::isnan(x) ? x : std::copysign(HalfPi.hi, x);
    if (a < AtanOfTiny)
        return x;
    const bool inverted = a > 1;
    const double y = inverted ? 1 / a : a;
    const int i = static_cast<int>(y * 64 + 0.5);
    const double c = i / 64.0;
    const double r = (y - c) / (1 + y * c);
    const double z = r * r;
    const double atanR = r + r * z * (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9))));
    const double atanY = AtanOfSixtyFourths[i].hi + (AtanOfSixtyFourths[i].lo + atanR);
    return std::copysign(inverted ? (HalfPi.hi - atanY) + HalfPi.lo : atanY, x);
}

// As PortablePow, in double: m - 1 is exact, and s = (m - 1) / (m + 1) loses two roundings, so
// ln m = 2 s (1 + s^2 / 3 + ... + s^22 / 23) is off by 2^-51 of itself, under 2^-52.5 (the rest of
// the series is below 2^-61); ln x adds two roundings of 2^-53 of itself, and t = y ln x one
// more, so t is off by 1.5 2^-52 |t| + 2^-52.5 |y|. Then k ln 2 is taken away exactly, e^r for
// |r| < 0.35 to r^13 / 13! is off by 1.5 2^-53 of itself (the rest below 2^-57), and 2^k scales
// it exactly. Relative to the result: 1.5 2^-52 |t| + 2^-52.5 |y| + 2^-52, under 2^-44 where
// |t| <= 150 and |y| <= 4.
double ApproximatePow(double x, double y) {
    if (x == 1 || y == 0)
        return 1;
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        --exponent;
    }
    const double s = (m - 1) / (m + 1);
    const double z = s * s;
    double atanh = InverseOdds.back();
    for (size_t k = InverseOdds.size() - 1; k-- > 0;)
        atanh = InverseOdds[k] + z * atanh;
    const double e = exponent;
    const double t = y * ((e * Ln2Hi + 2 * s * atanh) + e * Ln2Mid);
    const double k = RoundHalfEven(t * OneOverLn2);
    const double r = (t - k * Ln2Hi) - k * Ln2Mid;
    double power = InverseFactorials.back();
    for (size_t n = InverseFactorials.size() - 1; n-- > 0;)
        power = InverseFactorials[n] + r * power;
    return std::ldexp(power, static_cast<int>(k));
}

double PortableSin(double x) {
    if (!(std::fabs(x) <= MaxSineArgument))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return x;  // keeps the sign of zero
    int quadrant = 0;
    const DoubleDouble r = ReduceByHalfPi(x, quadrant);
    switch (quadrant) {
        case 0:
            return SinNearZero(r).hi;
        case 1:
            return CosNearZero(r).hi;
        case 2:
            return -SinNearZero(r).hi;
        default:
            return -CosNearZero(r).hi;
    }
}

double PortableCos(double x) {
    if (!(std::fabs(x) <= MaxSineArgument))
        return std::numeric_limits<double>::quiet_NaN();
    int quadrant = 0;
    const DoubleDouble r = ReduceByHalfPi(x, quadrant);
    switch (quadrant) {
        case 0:
            return CosNearZero(r).hi;
        case 1:
            return -SinNearZero(r).hi;
        case 2:
            return -CosNearZero(r).hi;
        default:
            return SinNearZero(r).hi;
    }
}

double PortableLog(double x) {
    if (std::isnan(x))
        return x;
    if (x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    if (std::fabs(x - 1) < NearOne)
        return LogNearOne(x);
    return Log(x).hi;
}

double PortablePow(double x, double y) {
    if (x == 1 || y == 0)
        return 1;
    return ExpRounded(Multiply(Log(x), y));
}
