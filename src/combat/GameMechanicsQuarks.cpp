// Quark pieces: spawning, a wreck's drop, and their flight, bounces and rest on the ground.
#include "combat/GameMechanicsQuarks.h"

#include <cmath>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

void SpawnQuarkPiece(Game& g, const Vector3& position, int16_t amount, int16_t scatter) {
    size_t slot = MaxQuarkPieces;  // overwritten while all regular slots are in use
    for (size_t i = 0; i < MaxQuarkPieces; ++i) {
        if (!g.QuarkPieces[i].Active) {
            slot = i;
            break;
        }
    }
    QuarkPiece& piece = g.QuarkPieces[slot];
    piece.Position = position;
    const float s = static_cast<float>(scatter);
    piece.Velocity.x = (NextRandom(g) - 0.5f) * s * 2.0f;
    piece.Velocity.y = (NextRandom(g) - 0.5f) * s * 2.0f;
    piece.Velocity.z = (NextRandom(g) - 0.5f) * s * 2.0f;
    piece.Active = true;
    piece.Amount = amount;
    // A piece born on the ground is lifted to height 1 and never starts downwards.
    if (piece.Position.z == 0.0f) {
        piece.Velocity.z = std::fabs(piece.Velocity.z);
        piece.Position.z = 1.0f;
    }
}

void DropQuarks(Game& g, int16_t u) {
    const Unit& unit = g.Units[u];
    int32_t left = g.UnitTypes[unit.UnitType].Cost;
    while (left > 0) {
        int32_t b = FloorLong(NextRandom(g) * static_cast<float>(left)) + 50;
        if (b > 1000)
            b = 1000;
        if (b > left)
            b = left;
        SpawnQuarkPiece(g, unit.Position, static_cast<int16_t>(b), 4);
        left -= b;
    }
}

void MoveQuarkPieces(Game& g) {
    for (QuarkPiece& piece : g.QuarkPieces) {
        if (!piece.Active)
            continue;
        Vector3& p = piece.Position;
        Vector3& v = piece.Velocity;
        if (p.z > 0)
            v.z -= g.Gravity;
        p.x += v.x;
        p.y += v.y;
        p.z = p.z + v.z;
        if (p.z < 0) {
            p.z = -p.z;
            v.z = -v.z * 0.2f;
            if (v.z < 0.5f) {  // too slow to rebound: it lies still
                p.z = 0;
                v = Vector3{};
            }
        }
    }
}
