// Sparks, rings and beams: the emitter kinds, the spawners and the per-tick step of all effects.
#include "combat/Doodads.h"

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {

// The lowest free slot of the regular range, else the table's last slot.
template <typename Table>
size_t FreeSlot(const Table& table) {
    // The loop stops one short of the end, so the last slot is only handed out when every other
    // one is active. Effects started while the table is full then all land in that slot, each
    // replacing the one before.
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        if (!table[i].Active)
            return i;
    }
    return table.size() - 1;
}

}  // namespace

void InitEmitterKinds(Game& g) {
    // Count, colour, life, fade, spread. Kinds 0 and 8..10 emit nothing.
    g.EmitterKinds = {};
    // Fade is taken off the colour once per tick of life: here each channel goes from 0xC0 (192)
    // down by 4 for 35 ticks, ending at 52.
    g.EmitterKinds[SmokeTrail] = {6, 0xC0C0C0, 35, 0x040404, 0.21f};
    g.EmitterKinds[PlasmaTrail] = {3, 0x0070FF, 10, 0x00080A, 0.5f};
    g.EmitterKinds[AircraftExhaust] = {3, 0x00FFFF, 30, 0x000805, 0.2f};
    g.EmitterKinds[AntimatterTrail] = {5, 0xF0F000, 60, 0x010202, 0.5f};
    g.EmitterKinds[StealthTrail] = {4, 0xA0A000, 20, 0x050800, 0.3f};
    g.EmitterKinds[FireSparks] = {20, 0x20F0F0, 20, 0x000A04, 0.5f};
    g.EmitterKinds[SmoulderSparks] = {2, 0xC0F0F0, 18, 0x050D0C, 0.35f};
}

// Life must be at least 1, because UpdateEffects counts it down before testing for zero.
void SpawnSpark(Game& g, const Vector3& position, const Vector3& velocity, int32_t colour,
                int32_t fade, uint8_t life, bool falls) {
    // MaxSparks doubles as "none found" and as the index of the overflow slot, which is
    // overwritten when the regular slots are taken.
    int16_t slot = MaxSparks;
    for (int16_t i = g.SparkSearchStart; i < MaxSparks; ++i) {
        if (!g.Sparks[i].Active) {
            slot = i;
            break;
        }
    }
    // Sparks are freed only in UpdateEffects, which resets this start, so until then nothing below
    // it needs searching again. Once it reaches MaxSparks, further spawns skip the search and
    // reuse the overflow slot.
    g.SparkSearchStart = slot < MaxSparks ? static_cast<int16_t>(slot + 1) : MaxSparks;
    Spark& s = g.Sparks[slot];
    s.Position = position;
    s.Velocity = velocity;
    s.Colour = colour;
    s.Fade = fade;
    s.Life = life;
    s.Falls = falls;
    s.Active = true;
}

void EmitSparks(Game& g, const Vector3& position, float spread, uint8_t count, int32_t colour,
                int32_t fade, uint8_t life, bool falls) {
    // The projection below writes WorkPoint, which the caller may have passed as the position.
    const Vector3 p = position;
    if (!ProjectPoint(g, RoundLong(p.x), RoundLong(p.y), RoundLong(p.z), g.WorkPoint))
        return;  // sparks are only worth emitting where they can be seen
    for (int k = 1; k <= count; ++k) {
        Vector3 v;
        // Maps a draw from 0..1 to -spread..spread: 0.75 with a spread of 0.5 gives 0.25.
        v.x = (NextRandom(g) - 0.5f) * 2.0f * spread;
        v.y = (NextRandom(g) - 0.5f) * 2.0f * spread;
        v.z = (NextRandom(g) - 0.5f) * 2.0f * spread;
        SpawnSpark(g, p, v, colour, fade, life, falls);
    }
}

void EmitKind(Game& g, const Vector3& position, uint8_t kind) {
    if (kind >= g.EmitterKinds.size())
        return;
    const EmitterKind& k = g.EmitterKinds[kind];
    if (k.Count == 0)
        return;
    EmitSparks(g, position, k.Spread, k.Count, k.Colour, RoundLong(k.Fade), k.Life, false);
}

void EmitProjectileTrail(Game& g, int16_t projectile) {
    const Projectile& p = g.Projectiles[projectile];
    EmitKind(g, p.Position, g.WeaponTypes[p.WeaponType].TrailKind);
}

void EmitUnitTrail(Game& g, int16_t u) {
    const Unit& unit = g.Units[u];
    EmitterKindIndex kind = g.UnitTypes[unit.UnitType].ExhaustKind;
    if (unit.Cloaked)
        kind = NoSparks;
    // Tested after Cloaked so that falling wins when both are set.
    if (unit.Falling)
        kind = FireSparks;  // a burning wreck smokes even when it was cloaked
    EmitKind(g, unit.Position, kind);
}

void EmitMeteorTrail(Game& g, int16_t meteor) {
    EmitKind(g, g.Meteors[meteor].Position, FireSparks);
}

void SpawnRing(Game& g, const Vector3& position, float growth, int32_t colour, uint8_t life) {
    Ring& r = g.Rings[FreeSlot(g.Rings)];
    r.Center = position;
    r.Radius = 0;
    r.Growth = growth;
    r.Colour = colour;
    r.Life = life;
    r.Brightness = 1.0f;
    // Dividing by life + 1 keeps the ring faintly visible on its last tick: a life of 9 fades by
    // 0.1 and ends at about 0.1, not at zero. It also rules out a division by zero.
    r.FadeStep = 1.0f / static_cast<float>(life + 1);
    r.Active = true;
}

void SpawnBeam(Game& g, const Vector3& from, const Vector3& to, int32_t colour, float fadeStep,
               uint8_t life) {
    Beam& b = g.Beams[FreeSlot(g.Beams)];
    b.From = from;
    b.To = to;
    b.Colour = colour;
    b.FadeStep = fadeStep;
    b.Life = life;
    b.Brightness = 1.0f;
    b.Active = true;
}

// Size divides the velocities, so it must not be zero. With size 4 and energy 40, a piece drifts
// up to 2.5 sideways on each axis and rises at up to 10 per tick, so bigger pieces fly slower.
int16_t SpawnDebris(Game& g, const Vector3& position, int16_t size, int16_t energy,
                    int32_t colour) {
    const size_t slot = FreeSlot(g.Debris);
    DebrisPiece& d = g.Debris[slot];
    const float s = static_cast<float>(size);
    const float e = static_cast<float>(energy);
    d.Active = true;
    d.Position = position;
    d.VelocityX = (NextRandom(g) - 0.5f) * e * 0.5f / s;
    d.VelocityY = (NextRandom(g) - 0.5f) * e * 0.5f / s;
    d.VelocityZ = NextRandom(g) * e / s;  // always upward
    d.TimeLeft = RoundInteger(NextRandom(g) * 180.0f + 60.0f);
    for (float* axis : {&d.Spin.x, &d.Spin.y, &d.Spin.z}) {
        *axis = (NextRandom(g) - 0.5f) * e;
        if (NextRandom(g) < 0.25f)
            *axis = 45;
    }
    // Two to four corners: a draw of 0.5 gives floor(1.5) + 2 = 3. Having at least two keeps the
    // divisor below from being zero.
    d.PointCount = static_cast<uint8_t>(FloorInteger(NextRandom(g) * 3.0f) + 2);
    int16_t a = 0;
    const float steps = static_cast<float>(d.PointCount - 1);
    for (size_t k = 0; k < d.PointCount; ++k) {
        // Each corner turns at least 60 degrees on from the last, plus a random part that shrinks
        // as corners increase. With three corners, a draw of 0.5 adds 100 + 60 = 160.
        a = RoundInteger(NextRandom(g) * 400.0f / steps + static_cast<float>(a) + 60.0f);
        // The angle indexes the sine and cosine tables, so it has to be brought into range first.
        NormaliseAngle(a);
        const float rx = NextRandom(g);
        const float ry = NextRandom(g);
        // Each axis gets its own factor of 0.2 to 1.2 times the size, which makes the outline
        // irregular and keeps corners off the centre.
        d.Shape[k].x = s * g.CosTable[a] * (rx + 0.2f);
        d.Shape[k].y = s * g.SinTable[a] * (ry + 0.2f);
        d.Shape[k].z = 0;
    }
    d.Colour = colour;
    return static_cast<int16_t>(slot);
}

void UpdateEffects(Game& g) {
    int16_t firstFree = MaxSparks;
    for (int16_t i = 0; i <= MaxSparks; ++i) {
        Spark& s = g.Sparks[i];
        if (!s.Active) {
            if (firstFree == MaxSparks)
                firstFree = i;
            continue;
        }
        if (s.Falls)
            s.Velocity.z -= g.Gravity;
        s.Position.x += s.Velocity.x;
        s.Position.y += s.Velocity.y;
        s.Position.z += s.Velocity.z;
        // One whole-number subtraction: a channel that runs out borrows from the next one up.
        s.Colour -= s.Fade;
        --s.Life;
        if (s.Life == 0 || s.Position.z < 0) {
            s.Active = false;
            if (firstFree == MaxSparks)
                firstFree = i;
        }
    }
    // The lowest free slot after this tick's expiries, or MaxSparks if no regular slot is free;
    // SpawnSpark relies on nothing lower being free.
    g.SparkSearchStart = firstFree;
    for (Ring& r : g.Rings) {
        if (!r.Active)
            continue;
        r.Radius += r.Growth;
        r.Brightness -= r.FadeStep;
        if (--r.Life == 0)
            r.Active = false;
    }
    for (Beam& b : g.Beams) {
        if (!b.Active)
            continue;
        // Life alone ends a beam; brightness follows the caller's fade step and is not tested
        // here.
        b.Brightness -= b.FadeStep;
        if (--b.Life == 0)
            b.Active = false;
    }
    for (int16_t d = 0; d <= MaxDebris; ++d)
        UpdateDebris(g, d);
}
