// The model transform: rotating model points by table angles and laying debris corners on the view.
#include <cmath>

#include "math/Numeric.h"
#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"

namespace {

// An angle in whole degrees, 0..359, from any Single: rounded (ties to even), then folded.
int16_t WholeAngle(float angle) {
    int32_t a = RoundLong(angle) % 360;
    if (a < 0)
        a += 360;
    return static_cast<int16_t>(a);
}

// a * b + c * d with exact products and one rounding to Single.
float SumOfProducts(float a, float b, float c, float d) {
    return static_cast<float>(static_cast<double>(a) * b + static_cast<double>(c) * d);
}

}  // namespace

Rotation RotationOf(const Game& g, const Vector3& angles) {
    const int16_t ax = WholeAngle(angles.x);
    const int16_t ay = WholeAngle(angles.y);
    const int16_t az = WholeAngle(angles.z);
    return Rotation{g.CosTable[ax], g.SinTable[ax], g.CosTable[ay],
                    g.SinTable[ay], g.CosTable[az], g.SinTable[az]};
}

void Rotate(const Rotation& r, const Vector3& p, Vector3& result) {
    // Read everything first: result may be p itself.
    const float px = p.x;
    const float py = p.y;
    const float pz = p.z;
    const float t1 = SumOfProducts(r.CosY, px, r.SinY, pz);
    const float t2 = SumOfProducts(r.CosY, pz, -r.SinY, px);
    const float t3 = SumOfProducts(r.CosX, py, -r.SinX, t2);
    const float t4 = SumOfProducts(r.SinX, py, r.CosX, t2);
    result.x = SumOfProducts(r.CosZ, t1, r.SinZ, t3);
    result.y = SumOfProducts(r.CosZ, t3, -r.SinZ, t1);
    result.z = t4;
}

void RotatePoint(Game& g, const Vector3& p, Vector3& result, const Vector3& angles) {
    Rotate(RotationOf(g, angles), p, result);
}

void PlaceDebrisPoint(Game& g, const Vector3& position, const Vector3& offset, Vector3& result) {
    ProjectPoint(g, RoundInteger(position.x), RoundInteger(position.y), RoundInteger(position.z),
                 g.WorkPoint);
    const float length = static_cast<float>(std::sqrt(static_cast<double>(offset.x) * offset.x +
                                                      static_cast<double>(offset.y) * offset.y +
                                                      static_cast<double>(offset.z) * offset.z));
    // Read the offset before writing: result may be the offset itself.
    const float ox = offset.x;
    const float oy = offset.y;
    const float oz = offset.z;
    result.x = g.WorkPoint.x + oy;
    result.y = g.WorkPoint.y - ox;
    result.z = g.WorkPoint.z + length - oz;
}
