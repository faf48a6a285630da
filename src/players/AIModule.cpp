// The computer opponents: every 100 ticks each one takes stock, keeps two harvesters, buys a
// combat unit when it can, and once strong enough sends its forces hunting.
#include "players/AIModule.h"

#include "math/Numeric.h"
#include "math/PortableMath.h"
#include "shell/Game.h"

namespace {

constexpr int16_t RoleColumnLimit = MaxRoleGroupRows - 1;  // a column never fills its last row
constexpr int16_t DefenceRadius = 300;

bool OwnedBy(const Unit& unit, uint8_t p) {
    return unit.Active != 0 && unit.Owner == p;
}

}  // namespace

void ComputerPlayersStep(Game& g) {
    if (g.TickCount % 100 != 0)
        return;
    for (uint8_t p = 1; p <= MaxPlayers; ++p) {
        if (g.Players[p].InGame && p != g.HumanPlayer) {
            AssessPlayer(g, p);
            ComputerDecide(g, p);
        }
    }
}

void AssessPlayer(Game& g, uint8_t p) {
    int32_t harvesters = 0;
    int32_t strength = 0;
    for (size_t i = 1; i < g.Units.size(); ++i) {
        const Unit& unit = g.Units[i];
        if (!OwnedBy(unit, p))
            continue;
        if (unit.UnitType == Scavenger)
            ++harvesters;
        strength += g.UnitTypes[unit.UnitType].Strength;
    }
    g.HarvesterCount = ToInteger(harvesters);
    g.ForceStrength = ToInteger(strength);
    const float creditsPlusOne = g.Players[p].Credits + 1.0f;
    g.WealthLevel = FloorByte(PortableLog(static_cast<double>(creditsPlusOne)) / PortableLog(2.0));
}

void ComputerDecide(Game& g, uint8_t p) {
    // Whatever was ordered last time and has not started is dropped; the unit under
    // construction goes on.
    ClearQueue(g, p);
    if (g.ForceStrength * 0.001 > g.HarvesterCount || g.HarvesterCount < 2)
        OrderUnit(g, p, Scavenger);
    // From 63 credits up to about two million.
    if (g.WealthLevel >= 6 && g.WealthLevel <= 20) {
        const float r = NextRandom(g);
        OrderUnit(g, p, r > 0.2f ? PlasmaTank : Firestorm);
    }
    UpdateRoleGroups(g, p, 1);
    const float r = NextRandom(g);
    if (r < 0.25f && g.ForceStrength > 30)
        g.AIMode[p] = AIAttacking;  // never left by itself
    if (g.AIMode[p] == AIAttacking) {
        // Harvesters, turrets, anti-air platforms and bombers stay where they are.
        OrderRoleGroup(g, p, RoleAssault, CommandHunt, RoleNone);
        OrderRoleGroup(g, p, RoleArtillery, CommandHunt, RoleTurret);
        OrderRoleGroup(g, p, RoleAntiTank, CommandHunt, RoleAssault);
        OrderRoleGroup(g, p, RoleHoverTank, CommandHunt, RoleEconomy);
        OrderRoleGroup(g, p, RoleStealth, CommandCloak, RoleNone);
        OrderRoleGroup(g, p, RoleStealth, CommandHunt, RoleNone);
    }
}

void UpdateRoleGroups(Game& g, uint8_t p, uint8_t stride) {
    g.RoleCounts.fill(0);
    if (stride == 0)
        return;  // would never step forward
    const int16_t start = RoundInteger(NextRandom(g) * static_cast<float>(stride) + 1.0f);
    for (int32_t i = start; i < static_cast<int32_t>(g.Units.size()); i += stride) {
        const Unit& unit = g.Units[static_cast<size_t>(i)];
        if (!OwnedBy(unit, p))
            continue;
        const int32_t k = g.UnitTypes[unit.UnitType].Role;
        if (k < 0 || k >= static_cast<int32_t>(g.RoleCounts.size()))
            continue;
        int16_t& count = g.RoleCounts[static_cast<size_t>(k)];
        if (count < RoleColumnLimit) {
            ++count;
            g.RoleGroups[static_cast<size_t>(k)][static_cast<size_t>(count)] =
                static_cast<int16_t>(i);
        }
    }
}

void OrderRoleGroup(Game& g, uint8_t p, int32_t k, uint8_t command, int32_t preferred) {
    if (k < 0 || k >= static_cast<int32_t>(g.RoleCounts.size()))
        return;
    const auto role = static_cast<size_t>(k);
    // The last listed unit stays behind.
    for (int16_t j = 1; j < g.RoleCounts[role]; ++j) {
        const int16_t u = g.RoleGroups[role][static_cast<size_t>(j)];
        if (u <= 0)
            continue;
        if (preferred > RoleNone)
            g.Units[u].PreferredRole = preferred;
        UnitCommand(g, p, u, command);
    }
}

void AlertComputer(Game& g, uint8_t p, int32_t mode) {
    g.AIMode[p] = mode;
    if (mode == AIDefending)
        DefendBase(g, p);
}

void DefendBase(Game& g, uint8_t p) {
    SelectEvery(g, p, 1, false);
    g.QueryZone.Center = g.Units[g.Players[p].CoreUnit].Position;
    g.QueryZone.Radius = DefenceRadius;
    OrderToZone(g, g.QueryZone, p, false);
}
