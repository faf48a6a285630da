// The elementary functions the game's rules call, correctly rounded and computed from IEEE basic
// operations alone (add, subtract, multiply, divide, square root), so that every platform and C
// library gives the same bits. The C libraries' own sin, atan, log and pow differ in the last
// bit here and there, and one such bit is enough to send a game another way.
#pragma once

// Arc tangent, for every double (NaN gives NaN, +-infinity +-pi/2).
double PortableAtan(double x);
// The arc tangent in plain double arithmetic, quicker, and within ApproximateAtanError of the
// exact value for every double (NaN gives NaN): for a caller that rounds the result further and
// can tell from both ends of that error whether the correctly rounded one would round the same.
double ApproximateAtan(double x);
constexpr double ApproximateAtanError = 0x1p-50;
// Sine and cosine for |x| <= 16, a few turns either way: enough for the angle tables. Further
// out the argument reduction would need more digits of pi than these keep.
double PortableSin(double x);
double PortableCos(double x);
// Natural logarithm, for every double (0 gives -infinity, below 0 NaN).
double PortableLog(double x);
// x to the power y for x > 0 and finite y, where the result is a normal number or overflows.
double PortablePow(double x, double y);
// x to the power y in plain double arithmetic, quicker, within ApproximatePowError of the exact
// value relative to it, for x > 0, |y| <= 4 and |y ln x| <= 150: as ApproximateAtan is for atan.
double ApproximatePow(double x, double y);
constexpr double ApproximatePowError = 0x1p-43;
