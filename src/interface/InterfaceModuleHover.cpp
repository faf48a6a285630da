// The hover texts: what the unit under the cursor is doing, and the help of the button under it.
#include <string_view>

#include "interface/InterfaceModule.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

constexpr uint8_t HelpTicksLimit = 100;
constexpr uint8_t AttackingUnit = 2;  // Unit.Mode

// What each Order is called; an order past the end has no text.
constexpr std::string_view OrderTexts[] = {
    "Standing",              // 0
    "Moving",                // 1
    "Hunting",               // 2
    "Harrassing",            // 3
    "Patrolling",            // 4
    "",                      // 5 attacking: described by its target
    "Retreating",            // 6
    "Escorting",             // 7
    "Wild Weasel",           // 8
    "Harvesting",            // 9
    "ReturningHarvest",      // 10
    "Combat Air Patrol",     // 11
    "Landing",               // 12
    "Performing Airstrike",  // 13
    "DroppingBombs",         // 14
    "Moving To Distance",    // 15
    "Air Escort",            // 16
    "Performing Paradrop",   // 17
    "Dropping Troops",       // 18
    "Rescuing Troop",        // 19
};
static_assert(sizeof OrderTexts / sizeof OrderTexts[0] == 20, "one text per order 0..19");

// "Attacking Computer 1's Plasma Tank", then the suffix. A target that is no unit index leaves
// the line empty.
void DescribeAttack(const Game& g, const Unit& u, std::string_view suffix, std::string& line) {
    if (u.Target < 1 || u.Target > 300)
        return;
    const Unit& target = g.Units[u.Target];
    line.append("Attacking ");
    line.append(g.Players[target.Owner].Name);
    line.append("'s ");
    line.append(g.UnitTypes[target.UnitType].Name);
    line.append(suffix);
}

void DescribeOrder(const Game& g, const Unit& u, std::string& line) {
    if (u.Order < 0 || u.Order > 19)
        return;
    if (u.Order == 5)
        DescribeAttack(g, u, "", line);  // whatever the Mode
    else if (u.Order == 2 && u.Mode == AttackingUnit)
        DescribeAttack(g, u, " (H)", line);
    else if (u.Order == 8 && u.Mode == AttackingUnit)
        DescribeAttack(g, u, " (WW)", line);
    else
        line.append(OrderTexts[u.Order]);
}

}  // namespace

void BuildInfoLines(Game& g) {
    if (g.HoverUnitFlag && g.HoverUnit >= 1 && g.HoverUnit <= 300) {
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
