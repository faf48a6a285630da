// The hover texts: what the unit under the cursor is doing, and the help of the button under it.
#include <string_view>

#include "interface/InterfaceModule.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

constexpr uint8_t HelpTicksLimit = 100;

// What each Order is called, in order; an order past the end has no text.
constexpr std::string_view OrderTexts[] = {
    "Standing",              // Standing
    "Moving",                // Moving
    "Hunting",               // Hunting
    "Harrassing",            // Harrassing
    "Patrolling",            // Patrolling
    "",                      // Attacking: described by its target
    "Retreating",            // Retreating
    "Escorting",             // Escorting
    "Wild Weasel",           // WildWeasel
    "Harvesting",            // Harvesting
    "ReturningHarvest",      // ReturningHarvest
    "Combat Air Patrol",     // CombatAirPatrol
    "Landing",               // Landing
    "Performing Airstrike",  // PerformingAirstrike
    "DroppingBombs",         // DroppingBombs
    "Moving To Distance",    // MovingToDistance
    "Air Escort",            // AirEscort
    "Performing Paradrop",   // PerformingParadrop
    "Dropping Troops",       // DroppingTroops
    "Rescuing Troop",        // RescuingTroop
};
static_assert(sizeof OrderTexts / sizeof OrderTexts[0] == RescuingTroop + 1, "one text per order");

// "Attacking Computer 1's Plasma Tank", then the suffix. A target that is no unit index leaves
// the line empty.
void DescribeAttack(const Game& g, const Unit& u, std::string_view suffix, std::string& line) {
    if (u.Target < 1 || u.Target > MaxUnits)
        return;
    const Unit& target = g.Units[u.Target];
    line.append("Attacking ");
    line.append(g.Players[target.Owner].Name);
    line.append("'s ");
    line.append(g.UnitTypes[target.UnitType].Name);
    line.append(suffix);
}

void DescribeOrder(const Game& g, const Unit& u, std::string& line) {
    if (u.Order < Standing || u.Order > RescuingTroop)
        return;
    if (u.Order == Attacking)
        DescribeAttack(g, u, "", line);  // whatever the Mode
    else if (u.Order == Hunting && u.Mode == ModeAttacking)
        DescribeAttack(g, u, " (H)", line);
    else if (u.Order == WildWeasel && u.Mode == ModeAttacking)
        DescribeAttack(g, u, " (WW)", line);
    else
        line.append(OrderTexts[u.Order]);
}

}  // namespace

void BuildInfoLines(Game& g) {
    if (g.HoverUnitFlag && g.HoverUnit >= 1 && g.HoverUnit <= MaxUnits) {
        const Unit& u = g.Units[g.HoverUnit];
        const UnitType& t = g.UnitTypes[u.UnitType];
        std::string& name = g.InfoLines[0];
        name.append(t.Name);
        name.append(" (");
        name.append(NumberText(u.Level));
        name.append(")");
        std::string& health = g.InfoLines[1];
        health.append(SignedNumberText(u.HitPoints));
        health.append(" /");
        health.append(SignedNumberText(t.MaxHitPoints));
        DescribeOrder(g, u, g.InfoLines[2]);
    }
    for (size_t i = 0; i < g.HelpLines.size(); ++i) {
        g.HelpLines[i].clear();
        if (g.HoverButtonFlag)
            g.HelpLines[i].assign(g.Buttons[g.HoverButton].Help[i]);
    }
    if (g.HelpTicks < HelpTicksLimit)
        g.HelpTicks = static_cast<uint8_t>(g.HelpTicks + 1);
    if (!g.HoverButtonFlag)
        g.HelpTicks = 0;
    g.HoverButtonFlag = false;
}
