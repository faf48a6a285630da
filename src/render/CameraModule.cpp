// The camera and the oblique projection of world points into the view.
#include "render/CameraModule.h"

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {
bool FitsInteger(int64_t v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}
}  // namespace

void InitCamera(Game& g) {
    g.VerticalScale = 0.6f;
    g.CameraX = 0;
    g.CameraY = 0;
}

bool ProjectPoint(const Game& g, int32_t x, int32_t y, int32_t z, Vector3& result) {
    const int64_t dx = static_cast<int64_t>(x) - g.CameraX;
    const int64_t dy = static_cast<int64_t>(y) - g.CameraY;
    result.x = static_cast<float>(dx);
    result.z = static_cast<float>(dy) * g.VerticalScale;
    // The product is exact in double and the difference too, so the result is rounded once.
    result.y = static_cast<float>(static_cast<double>(dy) * g.VerticalScale - z);
    if (!FitsInteger(x) || !FitsInteger(y) || !FitsInteger(z) || !FitsInteger(dx) ||
        !FitsInteger(dy))
        return false;
    return result.x > 0 && result.x < 800 &&
           ((result.y > 0 && result.y < 600) || (result.z > 0 && result.z < 600));
}

void CenterCamera(Game& g, const Vector3& p) {
    g.CameraX = RoundInteger(static_cast<double>(p.x) - 800.0 / 2.0);
    const float lifted = p.y - p.z;
    g.CameraY = RoundInteger(static_cast<double>(lifted) - 600.0 / g.VerticalScale / 2.0);
}

void ScreenToGround(const Game& g, Vector3& point) {
    point.x = point.x + static_cast<float>(g.CameraX);
    point.y = point.y / g.VerticalScale + static_cast<float>(g.CameraY);
    point.z = 0;
}
