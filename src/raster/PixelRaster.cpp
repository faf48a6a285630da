#include "raster/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using Wide = __int128;

// Pen strokes further out than this are first cut down to it, which keeps their arithmetic
// exact; at that distance the cut moves nothing in view by a measurable amount.
constexpr int64_t FarAway = int64_t{1} << 24;
// Pen strokes with both ends this near the picture's corner, on a picture no wider, work in 64
// bits: the pixels tested lie inside the picture, so every difference stays below 2^14 and four
// times a squared cross product below 2^60.
constexpr int64_t NearPen = int64_t{1} << 13;
// Polygons whose corners all lie within this of the picture's corner are filled by the quick way.
constexpr int64_t NearLimit = int64_t{1} << 30;
// Ellipse boxes are clamped to this, far beyond any the game draws.
constexpr int64_t EllipseLimit = int64_t{1} << 20;
// Below this in width and height an ellipse's squares multiplied stay below 2^60.
constexpr int64_t SmallEllipse = int64_t{1} << 14;

int64_t FloorDiv(Wide num, int64_t den) {  // den > 0
    if (num >= INT64_MIN && num <= INT64_MAX) {
        const int64_t n = static_cast<int64_t>(num);
        const int64_t q = n / den;
        return q - (n % den != 0 && n < 0 ? 1 : 0);
    }
    Wide q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return static_cast<int64_t>(q);
}

// Whether the pixel (px, py) lies in the round pen of width w (w2 = w * w) drawn from a to b,
// worked out in whole numbers of type Whole, wide enough for the squares of the distances. The
// pen's edge belongs to it along its top and left side, so an even width covers that many pixels
// across, as a pen on pixel centres does.
template <typename Whole>
bool InPen(int64_t px, int64_t py, int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t w2) {
    const int64_t dx = bx - ax;
    const int64_t dy = by - ay;
    const int64_t qx = px - ax;
    const int64_t qy = py - ay;
    const Whole dot = Whole{qx} * dx + Whole{qy} * dy;
    const Whole length2 = Whole{dx} * dx + Whole{dy} * dy;
    Whole reach = 0;  // four times the squared distance, against w2, scaled alike
    Whole limit = w2;
    int64_t nx = 0, ny = 0;  // from the pen's spine towards the pixel
    if (dot <= 0 || length2 == 0) {
        nx = qx;
        ny = qy;
        reach = 4 * (Whole{nx} * nx + Whole{ny} * ny);
    } else if (dot >= length2) {
        nx = px - bx;
        ny = py - by;
        reach = 4 * (Whole{nx} * nx + Whole{ny} * ny);
    } else {
        const Whole cross = Whole{dx} * qy - Whole{dy} * qx;
        reach = 4 * cross * cross;
        limit = Whole{w2} * length2;
        nx = cross > 0 ? -dy : dy;
        ny = cross > 0 ? dx : -dx;
    }
    if (reach != limit)
        return reach < limit;
    return ny < 0 || (ny == 0 && nx < 0);
}

// Cuts the segment down to the square of half-side `FarAway / 2`; false when nothing is left.
bool CutToFarAway(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) {
    const double lo = -static_cast<double>(FarAway / 2), hi = static_cast<double>(FarAway / 2);
    const double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    const double dx = static_cast<double>(x2) - ax, dy = static_cast<double>(y2) - ay;
    double t0 = 0, t1 = 1;
    auto clip = [&](double p, double q) {  // p t <= q
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!clip(-dx, ax - lo) || !clip(dx, hi - ax) || !clip(-dy, ay - lo) || !clip(dy, hi - ay))
        return false;
    x1 = std::llround(ax + t0 * dx);
    y1 = std::llround(ay + t0 * dy);
    x2 = std::llround(ax + t1 * dx);
    y2 = std::llround(ay + t1 * dy);
    return true;
}

// Largest h >= 0 with h * h <= n.
int64_t FloorSqrt(int64_t n) {
    int64_t h = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (h > 0 && h * h > n)
        --h;
    while ((h + 1) * (h + 1) <= n)
        ++h;
    return h;
}

}  // namespace

PixelRaster::PixelRaster(uint32_t* pixels, int32_t width, int32_t height, int32_t stride)
    : pixels_(pixels),
      width_(pixels ? width : 0),
      height_(pixels ? std::min(height, MaxHeight) : 0),
      stride_(stride) {}

void PixelRaster::FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t pixel) {
    const int64_t l = std::max(left, 0), r = std::min(right, width_);
    const int64_t t = std::max(top, 0), b = std::min(bottom, height_);
    if (l >= r || t >= b)
        return;
    uint32_t* const first = pixels_ + t * stride_ + l;
    std::fill(first, first + (r - l), pixel);
    // The other rows copy the first: the library's copy is several times quicker than a loop
    // of stores, and clearing the picture every frame is the largest fill there is.
    for (int64_t y = t + 1; y < b; ++y)
        std::memcpy(pixels_ + y * stride_ + l, first, static_cast<size_t>(r - l) * sizeof(pixel));
}

void PixelRaster::CutBitmap(int64_t left, int64_t top, int32_t width, int32_t height,
                            const uint32_t* rows, uint32_t pixel) {
    width = std::min(width, 32);  // a row has no more bits
    if (width <= 0 || left >= width_ || top >= height_ || left + width <= 0 || top + height <= 0)
        return;
    const int64_t first = std::max<int64_t>(-top, 0);
    const int64_t end = std::min<int64_t>(height, height_ - top);
    // Columns left of the picture are shifted out, those right of it masked off.
    const int64_t cut = std::max<int64_t>(-left, 0);
    const int64_t x = left + cut;
    const int64_t room = width_ - x;
    const uint32_t keep = room >= 32 ? ~0u : (1u << room) - 1;
    for (int64_t r = first; r < end; ++r) {
        uint32_t bits = (rows[r] >> cut) & keep;
        uint32_t* out = pixels_ + (top + r) * stride_ + x;
        for (; bits != 0; bits &= bits - 1)
            out[__builtin_ctz(bits)] = pixel;
    }
}

void PixelRaster::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel,
                       uint8_t width) {
    if (x1 == x2 && y1 == y2)
        return;
    if (width <= 1)
        ThinLine(x1, y1, x2, y2, pixel);
    else
        WideLine(x1, y1, x2, y2, pixel, width);
}

// The common case, both ends inside the picture, with nothing to cut: the steps of ThinLine,
// unchecked.
inline void PixelRaster::ThinLineInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                        uint32_t pixel) {
    const int64_t stride = stride_;  // a pixel written could be any int32_t
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int64_t stepX = x2 < x1 ? -1 : 1, stepY = y2 < y1 ? -stride : stride;
    const bool xMajor = dx >= dy;
    const int32_t steps = xMajor ? dx : dy;
    const int32_t twiceAcross = 2 * (xMajor ? dy : dx);
    const int64_t straight = xMajor ? stepX : stepY;
    const int64_t slant = stepX + stepY;
    uint32_t* at = pixels_ + int64_t{y1} * stride + x1;
    for (int32_t k = steps, rest = steps; k > 0; --k) {
        *at = pixel;
        // Without a branch: which steps turn is as good as random.
        rest += twiceAcross;
        const bool turns = rest >= 2 * steps;
        rest -= turns ? 2 * steps : 0;
        at += turns ? slant : straight;
    }
}

// Along the longer axis every step sets one pixel; the other coordinate is the nearest to the
// true line, halves rounded away from the start. Only the steps that can fall inside the
// picture are visited.
void PixelRaster::ThinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel) {
    if (Inside(x1, y1) && Inside(x2, y2)) {
        ThinLineInside(x1, y1, x2, y2, pixel);
        return;
    }
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0)
        return;
    const int64_t across = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t major0 = xMajor ? x1 : y1;
    const int64_t minor0 = xMajor ? y1 : x1;
    const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorLimit = xMajor ? width_ : height_;

    int64_t first = majorSign > 0 ? -major0 : major0 - (majorLimit - 1);
    int64_t last = majorSign > 0 ? majorLimit - 1 - major0 : major0;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);
    if (first > last)
        return;
    // Step k lies (2 k across + steps) / (2 steps) across, rounded down: kept as quotient and
    // remainder, so each step only adds.
    const int64_t den = 2 * steps;
    int64_t offset = 0, rest = steps;  // step 0: (0 + steps) / (2 steps)
    if (first == 0) {
        // Most lines start inside the picture, and need no division.
    } else if (steps < (int64_t{1} << 30)) {
        const int64_t start = 2 * first * across + steps;
        offset = start / den;
        rest = start % den;
    } else {
        const Wide start = Wide{2} * first * across + steps;
        offset = static_cast<int64_t>(start / den);
        rest = static_cast<int64_t>(start % den);
    }
    // The major coordinate stays inside by the range above; only the minor one is checked. The
    // pixel's place in the picture moves along with both.
    const int64_t minorLimit = xMajor ? height_ : width_;
    const int64_t majorStep = xMajor ? majorSign : majorSign * stride_;
    const int64_t minorStep = xMajor ? minorSign * stride_ : minorSign;
    const int64_t major = major0 + majorSign * first;
    int64_t minor = minor0 + minorSign * offset;
    int64_t at = xMajor ? minor * stride_ + major : major * stride_ + minor;
    for (int64_t k = first; k <= last; ++k) {
        if (minor >= 0 && minor < minorLimit)
            pixels_[at] = pixel;
        at += majorStep;
        rest += 2 * across;
        if (rest >= den) {
            rest -= den;
            minor += minorSign;
            at += minorStep;
        }
    }
}

void PixelRaster::WideLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t pixel,
                           uint8_t width) {
    const bool far =
        std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) > FarAway / 2;
    if (far && !CutToFarAway(x1, y1, x2, y2))
        return;
    const int64_t w2 = int64_t{width} * width;
    const double r = width / 2.0;
    const int64_t top = std::max<int64_t>(std::min(y1, y2) - width, 0);
    const int64_t bottom = std::min<int64_t>(std::max(y1, y2) + width, height_ - 1);
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    const double length = std::sqrt(dx * dx + dy * dy);
    // A pen near the picture, as all the game draws, needs no more than 64 bits for its squares.
    const bool near = width_ <= NearPen && std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2),
                                                     std::llabs(y2)}) <= NearPen;
    const auto inPen = [&](int64_t px, int64_t py) {
        return near ? InPen<int64_t>(px, py, x1, y1, x2, y2, w2)
                    : InPen<Wide>(px, py, x1, y1, x2, y2, w2);
    };
    for (int64_t y = top; y <= bottom; ++y) {
        // A generous span from floating point; the exact test then trims both ends. The pen's
        // cross-section of a row is one run of pixels, as the pen is convex.
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const auto& end : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const double h =
                r * r - static_cast<double>(y - end.second) * static_cast<double>(y - end.second);
            if (h >= 0) {
                lo = std::min(lo, static_cast<double>(end.first) - std::sqrt(h));
                hi = std::max(hi, static_cast<double>(end.first) + std::sqrt(h));
            }
        }
        const double qy = static_cast<double>(y - y1);
        if (dy != 0) {
            // Between the ends: |cross| <= r length, and the foot of the pixel within a..b.
            double a = (dx * qy - r * length) / dy, b = (dx * qy + r * length) / dy;
            if (a > b)
                std::swap(a, b);
            double c = -HUGE_VAL, d = HUGE_VAL;
            if (dx != 0) {
                c = -qy * dy / dx;
                d = (length * length - qy * dy) / dx;
                if (c > d)
                    std::swap(c, d);
            } else if (qy * dy < 0 || qy * dy > length * length) {
                c = HUGE_VAL;
            }
            a = std::max(a, c);
            b = std::min(b, d);
            if (a <= b) {
                lo = std::min(lo, static_cast<double>(x1) + a);
                hi = std::max(hi, static_cast<double>(x1) + b);
            }
        } else if (std::fabs(qy) <= r) {
            lo = std::min(lo, static_cast<double>(std::min(x1, x2)));
            hi = std::max(hi, static_cast<double>(std::max(x1, x2)));
        }
        if (lo > hi)
            continue;
        int64_t left = std::max<int64_t>(static_cast<int64_t>(std::floor(lo)) - 2, 0);
        int64_t right = std::min<int64_t>(static_cast<int64_t>(std::ceil(hi)) + 2, width_ - 1);
        while (left <= right && !inPen(left, y))
            ++left;
        while (right >= left && !inPen(right, y))
            --right;
        Row(y, left, right, pixel);
    }
}

// The edge from `upper` down to `lower`, at its crossing with row y. The game's polygons are
// small: their edges mostly move less than a pixel a row, and start inside the picture, and then
// need no division.
inline void PixelRaster::Start(Edge& e, const CanvasPoint& upper, const CanvasPoint& lower,
                               int64_t y) {
    e.Den = int64_t{lower.y} - upper.y;
    const int64_t dx = int64_t{lower.x} - upper.x;
    if (dx >= 0 && dx < e.Den) {
        e.StepWhole = 0;
        e.StepRest = dx;
    } else if (dx < 0 && -dx <= e.Den) {
        e.StepWhole = -1;
        e.StepRest = dx + e.Den;
    } else {
        StartSteep(e, dx);
    }
    if (y == upper.y) {
        e.Whole = upper.x;
        e.Rest = 0;
    } else {
        StartBelow(e, upper, dx, y);
    }
}

void PixelRaster::StartSteep(Edge& e, int64_t dx) {
    e.StepWhole = FloorDiv(dx, e.Den);
    e.StepRest = dx - e.StepWhole * e.Den;
}

void PixelRaster::StartBelow(Edge& e, const CanvasPoint& upper, int64_t dx, int64_t y) {
    const Wide num = Wide{upper.x} * e.Den + Wide{y - upper.y} * dx;
    e.Whole = FloorDiv(num, e.Den);
    e.Rest = static_cast<int64_t>(num - Wide{e.Whole} * e.Den);
}

// Nearly every polygon the game draws runs down once from its top corner and up once back to
// it, so each row crosses one edge of either side, and the span between them is the whole of
// the row's inside: from the leftmost pixel right of the nearer crossing to the last pixel left
// of the further one, which are the smaller of the crossings rounded up and the larger rounded
// down. False, with nothing drawn, for any other polygon.
bool PixelRaster::FillMonotonePolygon(const CanvasPoint* points, int32_t count, uint32_t pixel) {
    int32_t top = 0;
    int32_t bottomY = INT32_MIN;
    for (int32_t i = 0; i < count; ++i) {
        if (std::abs(int64_t{points[i].x}) > NearLimit ||
            std::abs(int64_t{points[i].y}) > NearLimit)
            return false;
        top = points[i].y < points[top].y ? i : top;
        bottomY = std::max(bottomY, points[i].y);
    }
    const auto around = [count](int32_t i) { return i == count ? 0 : i < 0 ? count - 1 : i; };
    // Down from the top corner as far as it goes, then up: that must lead all round.
    int32_t at = top, walked = 0;
    while (walked < count && points[around(at + 1)].y >= points[at].y) {
        at = around(at + 1);
        ++walked;
    }
    while (walked < count && points[around(at + 1)].y <= points[at].y) {
        at = around(at + 1);
        ++walked;
    }
    if (walked < count)
        return false;
    const int64_t first = std::max<int64_t>(points[top].y, 0);
    const int64_t end = std::min<int64_t>(bottomY, height_);
    if (first >= end)
        return true;
    // One side goes forwards through the corners from the top, the other backwards; each moves
    // on to its edge that crosses row y.
    int32_t leftAt = top, rightAt = top;
    Edge left, right;
    const auto follow = [&](int32_t& upper, int32_t turn, Edge& e, int64_t y) {
        int32_t lower = around(upper + turn);
        while (points[lower].y <= y) {
            upper = lower;
            lower = around(lower + turn);
        }
        e.End = points[lower].y;
        Start(e, points[upper], points[lower], y);
    };
    follow(leftAt, 1, left, first);
    follow(rightAt, -1, right, first);
    // Kept in locals: a pixel written could, as far as the compiler knows, be any int32_t.
    const int64_t stride = stride_, lastX = width_ - 1;
    uint32_t* row = pixels_ + first * stride;
    for (int64_t y = first;;) {
        const int64_t until = std::min({left.End, right.End, end});
        for (; y < until; ++y, row += stride) {
            const int64_t from = std::min(left.Whole + (left.Rest > 0 ? 1 : 0),
                                          right.Whole + (right.Rest > 0 ? 1 : 0));
            const int64_t to = std::max(left.Whole, right.Whole);
            Run(row, std::max<int64_t>(from, 0), std::min(to, lastX), pixel);
            Step(left);
            Step(right);
        }
        if (y == end)
            return true;
        if (left.End == y)
            follow(leftAt, 1, left, y);
        if (right.End == y)
            follow(rightAt, -1, right, y);
    }
}

// Every pixel whose centre lies inside, or on an edge, by the even-odd rule. An edge counts for
// the rows from its upper end to just above its lower end, so a corner is crossed once. Along an
// edge its crossing moves by a fixed fraction per row, kept as whole part and remainder, so
// every crossing is exact and costs no division after the first.
void PixelRaster::FillPolygon(const CanvasPoint* points, int32_t count, uint32_t pixel) {
    int32_t edges = 0;
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (int32_t i = 0; i < count; ++i) {
        const CanvasPoint& a = points[i];
        const CanvasPoint& b = points[i + 1 < count ? i + 1 : 0];
        if (a.y == b.y)
            continue;
        const CanvasPoint& upper = a.y < b.y ? a : b;
        const CanvasPoint& lower = a.y < b.y ? b : a;
        const int64_t first = std::max<int64_t>(upper.y, 0);
        const int64_t end = std::min<int64_t>(lower.y, height_);
        if (first >= end)
            continue;
        Edge& e = edges_[edges++];
        e.End = end;
        e.First = first;
        Start(e, upper, lower, first);
        top = std::min(top, first);
        bottom = std::max(bottom, end);
    }
    // Edges join the active ones at their first row and leave after their last; the active ones
    // stay in the order of their crossings, which changes only where edges cross.
    for (int32_t i = 0; i < edges; ++i) {
        int32_t k = i;
        for (; k > 0 && edges_[i].First < waiting_[k - 1]->First; --k)
            waiting_[k] = waiting_[k - 1];
        waiting_[k] = &edges_[i];
    }
    int32_t next = 0, active = 0;
    for (int64_t y = top; y < bottom;) {
        int32_t kept = 0;
        for (int32_t k = 0; k < active; ++k)
            if (crossings_[k]->End > y)
                crossings_[kept++] = crossings_[k];
        active = kept;
        for (; next < edges && waiting_[next]->First == y; ++next)
            crossings_[active++] = waiting_[next];
        // The rows up to the next edge's start or end.
        int64_t until = next < edges ? waiting_[next]->First : bottom;
        for (int32_t k = 0; k < active; ++k)
            until = std::min(until, crossings_[k]->End);
        if (active == 2) {
            // Most rows of most polygons: one span between two edges.
            Edge* l = crossings_[0];
            Edge* r = crossings_[1];
            for (; y < until; ++y) {
                if (Before(*r, *l))
                    std::swap(l, r);
                Row(y, l->Whole + (l->Rest > 0 ? 1 : 0), r->Whole, pixel);
                Step(*l);
                Step(*r);
            }
            crossings_[0] = l;
            crossings_[1] = r;
        }
        for (; y < until; ++y) {
            for (int32_t k = 1; k < active; ++k)
                for (int32_t at = k; at > 0 && Before(*crossings_[at], *crossings_[at - 1]); --at)
                    std::swap(crossings_[at], crossings_[at - 1]);
            for (int32_t k = 0; k + 1 < active; k += 2) {
                const Edge& l = *crossings_[k];
                const Edge& r = *crossings_[k + 1];
                Row(y, l.Whole + (l.Rest > 0 ? 1 : 0), r.Whole, pixel);
            }
            for (int32_t k = 0; k < active; ++k)
                Step(*crossings_[k]);
        }
    }
}

bool PixelRaster::Before(const Edge& a, const Edge& b) {
    if (a.Whole != b.Whole)
        return a.Whole < b.Whole;
    return Wide{a.Rest} * b.Den < Wide{b.Rest} * a.Den;
}

void PixelRaster::Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                          bool filled, uint32_t fill) {
    if (points == nullptr || count < 2 || pixels_ == nullptr)
        return;
    const int32_t corners = std::min<int32_t>(count, MaxCorners);
    if (filled && !FillMonotonePolygon(points, corners, fill))
        FillPolygon(points, corners, fill);
    bool inside = width <= 1;
    for (int32_t i = 0; i < count && inside; ++i)
        inside = Inside(points[i].x, points[i].y);
    for (int32_t i = 0; i < count; ++i) {
        const CanvasPoint& a = points[i];
        const CanvasPoint& b = points[i + 1 < count ? i + 1 : 0];
        if (inside)
            ThinLineInside(a.x, a.y, b.x, b.y, outline);
        else if (width <= 1)
            ThinLine(a.x, a.y, b.x, b.y, outline);
        else
            WideLine(a.x, a.y, b.x, b.y, outline, width);
    }
}

void PixelRaster::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t outline, uint8_t width, bool filled, uint32_t fill) {
    if (pixels_ == nullptr)
        return;
    int64_t l = std::clamp<int64_t>(std::min(left, right), -EllipseLimit, EllipseLimit);
    int64_t r = std::clamp<int64_t>(std::max(left, right), -EllipseLimit, EllipseLimit);
    int64_t t = std::clamp<int64_t>(std::min(top, bottom), -EllipseLimit, EllipseLimit);
    int64_t b = std::clamp<int64_t>(std::max(top, bottom), -EllipseLimit, EllipseLimit);
    if (l == r || t == b)
        return;
    const int64_t pen = std::max<int64_t>(width, 1);
    // Twice the offsets from the centre: pixel x lies at X = 2x + 1 - l - r, and it is inside
    // when X² B² + Y² A² <= A² B², with A and B the width and height of the box.
    const int64_t A = r - l, B = b - t;
    const int64_t first = std::max(t, -pen), end = std::min(b, int64_t{height_} + pen);
    if (first >= end)
        return;
    // The row spans, in whole numbers wide enough for the box: 64 bits for any the game draws.
    // Row by row the edge moves little, so in 64 bits each row starts from the one before; a
    // first row, or one after an empty one, starts from the square root.
    const auto findSpans = [&](auto zero, bool stepping) {
        using Whole = decltype(zero);
        const Whole a2 = Whole{A} * A, b2 = Whole{B} * B;
        const int64_t c = 1 - l - r;
        int64_t X = -1;
        for (int64_t y = first; y < end; ++y) {
            const int64_t Y = 2 * y + 1 - t - b;
            const Whole room = a2 * (b2 - Whole{Y} * Y);  // X² B² may reach this
            if (!stepping || X < 0) {
                X = static_cast<int64_t>(
                    std::sqrt(static_cast<double>(room) / static_cast<double>(b2)));
                if ((X - c) % 2 != 0)
                    ++X;
            }
            while (X >= 0 && Whole{X} * X * b2 > room)
                X -= 2;
            while (Whole{X + 2} * (X + 2) * b2 <= room)
                X += 2;
            Span& s = spans_[y - first];
            if (X < 0) {
                s = Span{};
            } else {
                s.Left = (-X - c) / 2;
                s.Right = (X - c) / 2;
            }
        }
    };
    if (A < SmallEllipse && B < SmallEllipse)
        findSpans(int64_t{0}, true);
    else
        findSpans(Wide{0}, false);
    // How far the pen reaches along a row dy rows away from its centre.
    for (int64_t dy = 0; dy <= pen; ++dy)
        reach_[dy] = FloorSqrt(pen * pen - dy * dy);
    const int64_t shownTop = std::max<int64_t>(t, 0), shownEnd = std::min<int64_t>(b, height_);
    for (int64_t y = shownTop; y < shownEnd; ++y) {
        const Span outer = spans_[y - first];
        if (outer.Left > outer.Right)
            continue;
        // The inside is what stays when every pixel within the pen width of the outside is
        // taken away: a band of even width all round, and the fill meets it without a gap.
        Span inner = outer;
        for (int64_t dy = -pen; dy <= pen && inner.Left <= inner.Right; ++dy) {
            const int64_t row = y + dy;
            if (row < t || row >= b) {
                inner = Span{};
                break;
            }
            const Span& s = spans_[row - first];
            const int64_t h = reach_[std::abs(dy)];
            inner.Left = std::max(inner.Left, s.Left + h);
            inner.Right = std::min(inner.Right, s.Right - h);
        }
        if (inner.Left > inner.Right) {
            Row(y, outer.Left, outer.Right, outline);
            continue;
        }
        if (filled)
            Row(y, inner.Left, inner.Right, fill);
        Row(y, outer.Left, inner.Left - 1, outline);
        Row(y, inner.Right + 1, outer.Right, outline);
    }
}
