// Commands a player gives to its selected units, and to single units.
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

// Sends the group out onto a circle around its centroid, each unit along its own bearing from the
// centre. The radius is g.DivergenceDistance, which HandleScatterKey builds up beforehand.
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
    // A lone unit would be its own centroid and have no bearing to leave along, so nothing moves
    // and nothing is posted.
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
        // A capable unit whose block timer still runs keeps the wish but is not counted, so the
        // message may name fewer units than took the command.
        if (u.CloakBlockTimer == 0)
            ++engaged;
    }
    if (engaged > 0)
        PostCountMessage(g, engaged, " units engaged cloaking device");
}

// Hunting for combat units; harvesters go back to gathering.
void Hunt(Game& g, int16_t i) {
    // Changes the order alone; Mode and Target stay as they are until the executor next runs Think
    // for the unit.
    Unit& u = g.Units[i];
    u.Order = g.UnitTypes[u.UnitType].Harvester ? Harvesting : Hunting;
}

void FillHomeZone(Game& g, uint8_t player) {
    // QueryZone is shared scratch state that Scatter overwrites too, so callers use it straight
    // after this.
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
    // An int16_t takes at most six characters, as in -32768, so the conversion fits in 8 and
    // cannot fail. The other 88 of the 96 are for text, and a longer text is cut there.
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
            // Passing false lets the group fight for its home: enemies found in the zone become
            // targets.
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
        // Each call with the key down widens the circle by 8 and the release gives the command, so
        // ten calls make a radius of 80. The reset afterwards lets the next press start from 0.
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
    // The least radius grows with the root of the group's size: 30 units need sqrt(900) = 30, 120
    // units 60. The widened radius stays in the caller's zone, which on a retreat is g.QueryZone
    // itself.
    const int16_t room = RoundInteger(std::sqrt(30.0 * n));
    if (zone.Radius < room)
        zone.Radius = room;

    // Fills the lists in g that AnyTargets and ChooseTarget read below, so it has to come before
    // both.
    BuildTargetLists(g, player, zone);
    const bool attack = AnyTargets(g) && !moveOnly;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (!IsSelectedLive(g, i, player))
            continue;
        Unit& u = g.Units[i];
        u.Mode = ModeMoving;
        u.OrderZone = zone;
        if (attack)
            ChooseTarget(g, i, Attacking);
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

// SetTarget refuses where the target's height is outside the unit type's band, and such a unit
// keeps its mode and target. For the others Mode and Target change, but Order does not.
void AttackUnit(Game& g, uint8_t player, int16_t target) {
    for (int16_t i = 1; i <= MaxUnits; ++i)
        if (IsSelectedLive(g, i, player))
            SetTarget(g, i, target);
}

// The unit is taken as given, with no test of owner, selection or life; owner serves to find the
// core for a retreat.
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
