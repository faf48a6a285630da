// Commands a player gives to its selected units, and the target lists they pick targets from.
#include "orders/CommandsModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "math/Numeric.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// The units every group command acts on: live, owned by the player and selected.
bool IsSelectedLive(const Game& g, int16_t i, uint8_t player) {
    const Unit& u = g.Units[i];
    return u.Active == UnitActive && u.Owner == player && u.Selected;
}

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

void Scatter(Game& g, uint8_t player) {
    // Room for 255 points; from the 255th unit on, positions land in the unused last slot.
    std::array<Vector3, 255> points{};
    uint8_t n = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (!IsSelectedLive(g, i, player))
            continue;
        points[n] = g.Units[i].Position;
        if (n < 254)
            ++n;
    }
    if (n <= 1)
        return;

    const Vector3 c = Centroid(points.data(), static_cast<uint8_t>(n - 1));
    const int16_t r = RoundInteger(g.DivergenceDistance);
    g.QueryZone.Center = c;
    g.QueryZone.Radius = r;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (!IsSelectedLive(g, i, player))
            continue;
        const Unit& u = g.Units[i];
        const int16_t h = HeadingOf(g, u.Position.x - c.x, u.Position.y - c.y);
        SetWorkPoint(g, c.x + r * g.CosTable[h], c.y + r * g.SinTable[h], 0);
        MoveUnitTo(g, g.WorkPoint, i);
    }
    PostCommandMessage(g, "Scatter Command Issued");
}

void Cloak(Game& g, uint8_t player) {
    int16_t engaged = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (!IsSelectedLive(g, i, player))
            continue;
        Unit& u = g.Units[i];
        if (!g.UnitTypes[u.UnitType].CloakCapable)
            continue;
        u.CloakWanted = true;
        if (u.CloakBlockTimer == 0)
            ++engaged;
    }
    if (engaged > 0)
        PostCountMessage(g, engaged, " units engaged cloaking device");
}

// Hunting for combat units; harvesters go back to gathering.
void Hunt(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    u.Order = g.UnitTypes[u.UnitType].Harvester ? Harvesting : Hunting;
}

void FillHomeZone(Game& g, uint8_t player) {
    g.QueryZone.Center = g.Units[g.Players[player].CoreUnit].Position;
    g.QueryZone.Radius = 300;
}

}  // namespace

void PostCommandMessage(Game& g, std::string_view text) {
    PostMessage(g, text, 50, 350, 300, 7, 0xFFFF00, 0.02f, 0, -0.5f, TextBold | TextRight);
}

void PostCountMessage(Game& g, int16_t count, std::string_view text) {
    // Composed in place: a posting during play allocates nothing.
    std::array<char, 96> buffer{};
    const auto number = std::to_chars(buffer.data(), buffer.data() + 8, count);
    const size_t length = std::min(text.size(), buffer.size() - 8);
    std::copy_n(text.data(), length, number.ptr);
    PostCommandMessage(g, std::string_view(buffer.data(), number.ptr - buffer.data() + length));
}

void IssueCommand(Game& g, uint8_t player, uint8_t code) {
    switch (code) {
        case CommandHunt:
            for (int16_t i = 1; i <= MaxUnits; ++i)
                if (IsSelectedLive(g, i, player))
                    Hunt(g, i);
            break;
        case CommandRetreat:
            FillHomeZone(g, player);
            OrderToZone(g, g.QueryZone, player, false);
            break;
        case CommandScatter:
            Scatter(g, player);
            break;
        case CommandCloak:
            Cloak(g, player);
            break;
        default:
            break;
    }
}

void HandleScatterKey(Game& g) {
    if (g.Keys[KeyX]) {
        g.DivergenceDistance += 8;
    } else if (g.PrevKeys[KeyX]) {
        IssueCommand(g, g.HumanPlayer, CommandScatter);
        g.DivergenceDistance = 0;
    }
}

void DeploySelected(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= MaxUnits; ++i)
        if (IsSelectedLive(g, i, player) &&
            g.UnitTypes[g.Units[i].UnitType].DeploysTo != NoUnitType)
            DeployUnit(g, i);
}

void OrderToZone(Game& g, Zone& zone, uint8_t player, bool moveOnly) {
    // A group always gets room to spread out.
    const int16_t n = CountSelected(g, player);
    const int16_t room = RoundInteger(std::sqrt(30.0 * n));
    if (zone.Radius < room)
        zone.Radius = room;

    BuildTargetLists(g, player, zone);
    const bool attack = AnyTargets(g) && !moveOnly;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (!IsSelectedLive(g, i, player))
            continue;
        Unit& u = g.Units[i];
        u.Mode = ModeMoving;
        u.OrderZone = zone;
        if (attack)
            ChooseTarget(g, i, 5);
        else
            SetRandomDestination(g, zone, i);
    }
}

void MoveUnitTo(Game& g, const Vector3& point, int16_t unit) {
    Unit& u = g.Units[unit];
    u.Mode = ModeMoving;
    u.OrderZone.Center = point;
    u.OrderZone.Radius = 1;
    // Within a radius of 1 the random offset is always 0: the point itself.
    SetRandomDestination(g, u.OrderZone, unit);
}

void AttackUnit(Game& g, uint8_t player, int16_t target) {
    for (int16_t i = 1; i <= MaxUnits; ++i)
        if (IsSelectedLive(g, i, player))
            SetTarget(g, i, target);
}

void UnitCommand(Game& g, uint8_t owner, int16_t unit, uint8_t code) {
    Unit& u = g.Units[unit];
    switch (code) {
        case CommandHunt:
            Hunt(g, unit);
            break;
        case CommandRetreat:
            // Home without stopping to fight, unlike the group retreat.
            FillHomeZone(g, owner);
            u.Mode = ModeMoving;
            u.OrderZone = g.QueryZone;
            SetRandomDestination(g, g.QueryZone, unit);
            break;
        case CommandCloak:
            if (g.UnitTypes[u.UnitType].CloakCapable)
                u.CloakWanted = true;
            break;
        default:
            break;
    }
}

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
    const UnitType& t = g.UnitTypes[u.UnitType];
    const float z = g.Units[target].Position.z;
    if (z >= t.MinTargetAltitude && z <= t.MaxTargetAltitude) {
        u.Mode = ModeAttacking;
        u.Target = target;
        return true;
    }
    return false;
}
