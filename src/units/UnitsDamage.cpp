// Damage with bounces and critical hits, pushes from hits and blasts, experience levels.
#include <cstdio>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"
#include "units/Units.h"

namespace {

struct LevelModifiers {
    int16_t Spread, Critical, Dodge, Evasion, Reload;
};

// Indexed by Level: a veteran fires tighter and faster, strikes more criticals, dodges more.
constexpr std::array<LevelModifiers, 4> LevelTable = {{
    {14, 7, 5, 5, 10},   // 0: up to 200 experience
    {10, 10, 10, 3, 8},  // 1: up to 1000
    {6, 18, 15, 1, 6},   // 2: up to 5000
    {3, 25, 25, 0, 4},   // 3: above 5000
}};

}  // namespace

void DamageUnit(Game& g, int16_t u, int16_t damage, uint8_t kind, float criticalFactor, bool direct,
                int16_t attacker) {
    Unit& unit = g.Units[u];
    const UnitType& type = g.UnitTypes[unit.UnitType];
    const WeaponType& weapon = g.WeaponTypes[g.Projectiles[g.LastDetonated].WeaponType];

    float knock = static_cast<float>(damage) * weapon.KnockFactor / 500.0f;
    int16_t d = RoundInteger(static_cast<float>(damage) * type.Resistance[kind]);

    // A hit that does nothing after resistance cannot bounce: Armour / 0 has no meaning.
    bool bounced = false;
    if (direct && d != 0) {
        const float r = NextRandom(g);
        if (type.Armour / static_cast<float>(d) > r) {
            bounced = true;
            SpawnDebris(g, unit.Position, 3, RoundInteger(static_cast<float>(d) / 10.0f), 0x808080);
            knock = knock * 1.4f;
            d = RoundInteger(static_cast<float>(d) / 10.0f);
            ShowUnitMessage(g, u, BounceText, 0x00FF00, false);
        }
    }

    if (attacker > 0 && !bounced) {
        const float r = NextRandom(g);
        const float c = type.CriticalChance * criticalFactor *
                        static_cast<float>(g.Units[attacker].CriticalFactor) / 10.0f;
        if (c > r) {
            d = ToInteger(static_cast<int32_t>(d) * 8);
            knock = 0;
            ShowUnitMessage(g, u, CriticalHitText, 0x0000FF, false);
        }
    }

    if (knock > 0.1f) {
        int16_t projectile = g.LastDetonated;
        PushUnit(g, u, projectile, knock);
    }

    // Hits on an emptied slot keep counting down; saturate rather than wrap.
    unit.HitPoints = ToInteger(static_cast<int32_t>(unit.HitPoints) - d);

    if (attacker > 0) {
        // A rankless attacker (the troops' empty type) has no exchange rate: it learns nothing.
        const int16_t attackerRank = g.UnitTypes[g.Units[attacker].UnitType].Rank;
        if (attackerRank != 0) {
            const float rate = static_cast<float>(static_cast<double>(type.Rank) /
                                                  static_cast<double>(attackerRank));
            AddExperience(g, attacker, rate * static_cast<float>(d));
        }
    }

    if (type.CloakCapable)
        Decloak(g, u, true);

    if (unit.HitPoints > 0)
        return;
    if (!type.CrashesWhenDestroyed) {
        DestroyUnit(g, u);
        return;
    }
    const float r = NextRandom(g);
    if (r < 0.8f && unit.HitPoints > -60)
        unit.Falling = true;  // shot down: it crashes
    else
        DestroyUnit(g, u);
}

void PushUnit(Game& g, int16_t u, int16_t projectile, float& knock) {
    Unit& unit = g.Units[u];
    const int16_t mass = g.UnitTypes[unit.UnitType].Mass;
    if (mass == 0)
        return;  // a massless type (the troops) is never moved by pushes
    knock = knock / static_cast<float>(mass);
    const Projectile& p = g.Projectiles[projectile];
    if (g.WeaponTypes[p.WeaponType].BlastRadius == 0) {
        unit.Push.x += p.Velocity.x * knock;
        unit.Push.y += p.Velocity.y * knock;
        unit.Push.z += p.Velocity.z * knock;
        return;
    }
    // A blast pulls towards the detonation point.
    const float e = Distance3(unit.Position, p.Position, false);
    if (e > 0.1f) {
        unit.Push.x += (p.Position.x - unit.Position.x) * knock * 5.0f / e;
        unit.Push.y += (p.Position.y - unit.Position.y) * knock * 5.0f / e;
        unit.Push.z += (p.Position.z - unit.Position.z) * knock * 5.0f / e;
    }
}

void AddExperience(Game& g, int16_t u, float amount) {
    Unit& unit = g.Units[u];
    // Saturate rather than wrap, however long a unit fights.
    const int64_t sum = static_cast<int64_t>(unit.Experience) + RoundLong(amount);
    unit.Experience =
        static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
    RefreshLevel(g, u);
}

void RefreshLevel(Game& g, int16_t u) {
    Unit& unit = g.Units[u];
    const int32_t old = unit.Level;
    unit.Level = 0;
    if (unit.Experience > 200)
        unit.Level = 1;
    if (unit.Experience > 1000)
        unit.Level = 2;
    if (unit.Experience > 5000)
        unit.Level = 3;
    const LevelModifiers& m = LevelTable[static_cast<size_t>(unit.Level)];
    unit.SpreadFactor = m.Spread;
    unit.CriticalFactor = m.Critical;
    unit.DodgeFactor = m.Dodge;
    unit.EvasionFactor = m.Evasion;
    unit.ReloadFactor = m.Reload;
    if (unit.Level != old) {
        char text[48];
        std::snprintf(text, sizeof text, "Experience Level Gained: Lvl %d",
                      static_cast<int>(unit.Level));
        ShowUnitMessage(g, u, text, 0x60FF60, true);
    }
}
