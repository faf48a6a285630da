// The target search: the target lists of a zone and the random picks from them, and the
// nearest-target searches of the order executor.
#include <array>

#include "math/Numeric.h"
#include "orders/CommandsModule.h"
#include "shell/Game.h"

namespace {

void AppendTo(Game& g, int c, int16_t unit) {
    // No search adds more than MaxUnits units, so a full column is never reached.
    if (g.TargetCounts[c] >= MaxTargetListRows)
        return;
    g.TargetCounts[c] = static_cast<int16_t>(g.TargetCounts[c] + 1);
    g.TargetLists[c][g.TargetCounts[c]] = unit;
}

// Both searches fill the three target columns from scratch.
void ClearTargetLists(Game& g) {
    g.TargetCounts[OrdinaryTargetsList] = 0;
    g.TargetCounts[AuxiliaryTargetsList] = 0;
    g.TargetCounts[AirTargetsList] = 0;
}

// The units a target search may pick: live, another player's, and not cloaked.
bool IsVisibleEnemy(const Unit& v, uint8_t player) {
    return v.Active == UnitActive && v.Owner != player && !v.Cloaked;
}

// A random entry 1..count of the column; count must be above 0. The product is a single, as
// every whole random number of the game is.
int16_t RandomEntry(Game& g, int c) {
    const float r = NextRandom(g);
    int32_t k = FloorLong(r * static_cast<float>(g.TargetCounts[c])) + 1;
    if (k > g.TargetCounts[c])
        k = g.TargetCounts[c];
    return g.TargetLists[c][k];
}

bool WithinTargetBand(const UnitType& t, float z) {
    return z >= t.MinTargetAltitude && z <= t.MaxTargetAltitude;
}

double Square(double v) {
    return v * v;
}

// The sum under the square root of Distance3, formed the same way.
double SquaredDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return static_cast<double>(dy) * dy + static_cast<double>(dx) * dx +
           static_cast<double>(dz) * dz;
}

}  // namespace

int16_t PickOwnUnit(Game& g, uint8_t player, bool selectedOnly) {
    g.TargetCounts[OwnUnitsList] = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active == UnitActive && u.Owner == player && (u.Selected || !selectedOnly))
            AppendTo(g, OwnUnitsList, i);
    }
    if (g.TargetCounts[OwnUnitsList] == 0)
        return 0;
    return RandomEntry(g, OwnUnitsList);
}

void BuildTargetLists(Game& g, uint8_t player, const Zone& zone) {
    ClearTargetLists(g);
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (!IsVisibleEnemy(v, player))
            continue;
        const UnitType& t = g.UnitTypes[v.UnitType];
        int column = OrdinaryTargetsList;
        if (t.Auxiliary)
            column = AuxiliaryTargetsList;
        if (t.Locomotion == LocomotionAir)
            column = AirTargetsList;
        if (InZone(v.Position, zone))
            AppendTo(g, column, i);
    }
}

void BuildRoleList(Game& g, uint8_t player, const Zone& zone, int32_t role) {
    ClearTargetLists(g);
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (IsVisibleEnemy(v, player) && g.UnitTypes[v.UnitType].Role == role &&
            InZone(v.Position, zone))
            AppendTo(g, OrdinaryTargetsList, i);
    }
}

bool AnyTargets(const Game& g) {
    return g.TargetCounts[OrdinaryTargetsList] != 0 || g.TargetCounts[AuxiliaryTargetsList] != 0 ||
           g.TargetCounts[AirTargetsList] != 0;
}

void ChooseTarget(Game& g, int16_t unit, int32_t order) {
    const UnitType& t = g.UnitTypes[g.Units[unit].UnitType];
    std::array<int, 3> preference{OrdinaryTargetsList, OrdinaryTargetsList, AuxiliaryTargetsList};
    if (t.AlsoAir)
        preference[1] = AirTargetsList;
    if (t.PrefersAuxiliary)
        preference[0] = AuxiliaryTargetsList;
    if (t.PrefersAir) {
        preference[0] = AirTargetsList;
        preference[1] = OrdinaryTargetsList;
    }
    if (t.AirOnly)
        preference = {AirTargetsList, AirTargetsList, AirTargetsList};

    // A column listed twice gets two random tries.
    for (const int c : preference) {
        if (g.TargetCounts[c] <= 0)
            continue;
        if (SetTarget(g, unit, RandomEntry(g, c))) {
            g.Units[unit].Order = t.Bomber ? int32_t{PerformingAirstrike} : order;
            return;
        }
    }
}

bool SetTarget(Game& g, int16_t unit, int16_t target) {
    // The type's band of target heights is the only test of whether it can engage.
    Unit& u = g.Units[unit];
    if (WithinTargetBand(g.UnitTypes[u.UnitType], g.Units[target].Position.z)) {
        u.Mode = ModeAttacking;
        u.Target = target;
        return true;
    }
    return false;
}

bool FindTarget(Game& g, int16_t unit, int16_t radius) {
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    u.Mode = ModeMoving;
    int16_t best = radius > 0 ? radius : static_cast<int16_t>(g.WorldWidth + g.WorldHeight);
    int16_t candidate = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (v.Active != UnitActive || v.Cloaked || v.Owner == u.Owner)
            continue;
        const UnitType& vt = g.UnitTypes[v.UnitType];
        // A unit too far to beat the best so far, even after every shortening below and its
        // roundings, is passed over without working out its distance.
        double shortening = vt.Auxiliary && t.PrefersAuxiliary ? 3 : 1;
        if (vt.Locomotion == LocomotionAir && t.PrefersAir)
            shortening *= 4;
        if (vt.Role == u.PreferredRole)
            shortening *= 2;
        if (SquaredDistance(u.Position, v.Position) >= Square(shortening * (best + 2) + 1))
            continue;
        // Auxiliary units look farther unless preferred, aircraft nearer to air hunters, and
        // units of the wanted role nearer still.
        int16_t e = RoundInteger(Distance3(u.Position, v.Position, false));
        if (vt.Auxiliary)
            e = t.PrefersAuxiliary ? RoundInteger(e / 3.0) : RoundInteger(e * 1.5);
        if (vt.Locomotion == LocomotionAir && t.PrefersAir)
            e = RoundInteger(e / 4.0);
        if (vt.Role == u.PreferredRole)
            e = RoundInteger(e / 2.0);
        if (e < best && WithinTargetBand(t, v.Position.z)) {
            if (e < 30)
                return SetTarget(g, unit, i);
            best = e;
            candidate = i;
        }
    }
    return candidate > 0 && SetTarget(g, unit, candidate);
}

bool FindRoleTarget(Game& g, int16_t unit, int32_t role, int16_t radius) {
    // Centred on the unit; cloaked units of the role are found too.
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    u.Mode = ModeMoving;
    int16_t best = radius > 0 ? radius : static_cast<int16_t>(g.WorldWidth + g.WorldHeight);
    int16_t candidate = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (v.Active != UnitActive || v.Owner == u.Owner || g.UnitTypes[v.UnitType].Role != role)
            continue;
        const int16_t e = RoundInteger(Distance3(u.Position, v.Position, false));
        if (e < best && WithinTargetBand(t, v.Position.z)) {
            if (e < 30)
                return SetTarget(g, unit, i);
            best = e;
            candidate = i;
        }
    }
    return candidate > 0 && SetTarget(g, unit, candidate);
}

void FindQuarkPiece(Game& g, int16_t unit) {
    Unit& u = g.Units[unit];
    u.Mode = ModeMoving;
    int16_t best = 500;
    for (int16_t i = 0; i <= MaxQuarkPieces; ++i) {
        const QuarkPiece& q = g.QuarkPieces[i];
        if (!q.Active)
            continue;
        const int16_t e = RoundInteger(Distance3(u.Position, q.Position, false));
        if (e < best) {
            best = e;
            u.Mode = ModeHarvesting;
            u.Target = i;
        }
    }
}
