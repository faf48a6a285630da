// Debris: a destroyed unit's fragments, ground bursts, and the tumbling, bouncing and splitting
// of the pieces.
#include "combat/Doodads.h"
#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

// Scatters debris from broken-up units and ground bursts, then moves it through its bounces,
// splits and expiry. Both spawners pass each new piece straight to UpdateDebris, so it has moved
// and has its screen corners before its first regular tick. All pieces share the g.Debris table
// and are handed around by slot index.
void BreakUpUnit(Game& g, int16_t u) {
    const Unit& unit = g.Units[u];
    const UnitType& t = g.UnitTypes[unit.UnitType];
    const Player& owner = g.Players[unit.Owner];
    // A mass of 300 gives 3 plus up to 6, plus 2: 5 to 11 fragments.
    const uint8_t n = static_cast<uint8_t>(
        RoundInteger(static_cast<float>(t.Mass) * 0.01f + 6.0f * NextRandom(g)) + 2);
    for (int k = 1; k <= n; ++k) {
        const int16_t s = RoundInteger((NextRandom(g) + 1.0f) * 3.0f);
        // The fragments show the unit's own outline or fill colour.
        const uint8_t shade = NextRandom(g) < 0.5f ? t.OutlineShade : t.FillShade;
        const int32_t colour = owner.Palette[shade < owner.Palette.size() ? shade : 0];
        const int16_t d = SpawnDebris(g, unit.Position, s, 10, colour);
        // Added before the first update, so that step already carries the aircraft's motion.
        if (t.Locomotion == LocomotionAir)
            InheritVelocity(g, u, d, 0.6f * NextRandom(g));
        UpdateDebris(g, d);
    }
}

void SpawnGroundBurst(Game& g, const Vector3& position, int16_t size) {
    const Vector3 p = position;
    // Half to one and a half times size: 20 gives 10 to 30 pieces. The same size is also their
    // energy.
    const int16_t n = RoundInteger((NextRandom(g) + 0.5f) * static_cast<float>(size));
    for (int k = 1; k <= n; ++k) {
        const int16_t s = RoundInteger((NextRandom(g) + 1.0f) * 3.0f);
        const int32_t colour = MixColour(g.GroundColour, 0x70F070, NextRandom(g));
        const int16_t d = SpawnDebris(g, p, s, size, colour);
        UpdateDebris(g, d);
    }
}

void InheritVelocity(Game& g, int16_t u, int16_t debris, float factor) {
    const Vector3& v = g.Units[u].Velocity;
    DebrisPiece& d = g.Debris[debris];
    d.VelocityX += v.x * factor;
    d.VelocityY += v.y * factor;
    d.VelocityZ += v.z * factor;
}

void UpdateDebris(Game& g, int16_t debris) {
    // Splitting may reuse this very slot, so the piece is always read through the table.
    DebrisPiece& d = g.Debris[debris];
    if (!d.Active)
        return;

    if (--d.TimeLeft <= 0)
        d.Active = false;  // the rest of the step still runs this tick

    d.VelocityZ -= g.Gravity / 2.0f;
    d.Position.x += d.VelocityX;
    d.Position.y += d.VelocityY;
    d.Position.z = d.Position.z + d.VelocityZ;

    if (d.Position.z < 0) {
        d.Position.z = -d.Position.z;
        // Each axis keeps between 20% and 100% of its speed, drawn separately, so a bounce also
        // changes direction.
        d.VelocityX *= 1.0f - 0.8f * NextRandom(g);
        d.VelocityY *= 1.0f - 0.8f * NextRandom(g);
        d.VelocityZ = -d.VelocityZ * (1.0f - 0.8f * NextRandom(g));
        // The factor lies between -1 and 1, so a bounce can slow or reverse the spin but not speed
        // it up.
        d.Spin.x = d.Spin.x * 2.0f * (NextRandom(g) - 0.5f);
        if (NextRandom(g) < 0.5f)
            d.Spin.x = 30;
        d.Spin.y = d.Spin.y * 2.0f * (NextRandom(g) - 0.5f);
        d.Spin.z = d.Spin.z * 2.0f * (NextRandom(g) - 0.5f);
        // Below 30 the piece ends, from 93 it splits in two, and otherwise it bounces on.
        const int16_t c = RoundInteger(100.0f * NextRandom(g));
        if (c < 30) {
            d.Active = false;
        } else if (c > 92) {
            d.Active = false;
            // Copied because the slot is already marked free and the first new piece may overwrite
            // it.
            const Vector3 at = d.Position;
            const int32_t colour = d.Colour;
            for (int k = 0; k < 2; ++k) {
                const int16_t energy = RoundInteger(10.0f * NextRandom(g));
                UpdateDebris(g, SpawnDebris(g, at, 5, energy, colour));
            }
        }
    }

    for (size_t k = 0; k < d.PointCount && k < d.Shape.size(); ++k) {
        // Shape is rotated in place, so the turn builds up from tick to tick.
        RotatePoint(g, d.Shape[k], d.Shape[k], d.Spin);
        PlaceDebrisPoint(g, d.Position, d.Shape[k], d.ScreenPoints[k]);
    }

    if (debris % 3 == 0)
        EmitKind(g, d.Position, SmoulderSparks);  // a third of the pieces
}
