// Squads: automatic and chosen membership, removal, selection by squad, and names.
#include "orders/Squads.h"

#include "shell/Game.h"

void AutoAssignSquad(Game& g, int16_t u) {
    Unit& unit = g.Units[u];
    const uint8_t p = unit.Owner;
    const uint8_t t = unit.UnitType;
    const int16_t limit = g.UnitTypes[t].MaxSquadSize;
    auto& squads = g.Squads[p];

    uint8_t chosen = 0;
    for (uint8_t s = 1; s <= MaxSquads && chosen == 0; ++s) {
        const Squad& squad = squads[s];
        if (squad.MemberCount > 0 && g.Units[squad.Members[0]].UnitType == t &&
            squad.MemberCount < limit)
            chosen = s;
    }
    for (uint8_t s = 1; s <= MaxSquads && chosen == 0; ++s) {
        if (squads[s].MemberCount == 0)
            chosen = s;
    }
    if (chosen == 0) {
        unit.Squad = 0;  // every squad is taken: the unit stays without one
        return;
    }
    AddToSquad(g, u, p, chosen);
}

void AssignToSquad(Game& g, uint8_t player, uint8_t n) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == player && u.Selected)
            AddToSquad(g, i, player, n);
    }
}

void AddToSquad(Game& g, int16_t u, uint8_t player, uint8_t n) {
    Squad& squad = g.Squads[player][n];
    if (squad.MemberCount >= static_cast<int16_t>(squad.Members.size()))
        return;  // a full list takes no more entries
    squad.Members[static_cast<size_t>(squad.MemberCount)] = u;
    ++squad.MemberCount;
    const uint8_t previous = g.Units[u].Squad;
    g.Units[u].Squad = n;
    if (squad.MemberCount == 1)
        NameSquad(g, player, n);
    if (player == g.HumanPlayer) {
        UpdateSquadButton(g, n);  // takes a button for a squad that shows none
        // The squad the unit came from has one member less to show (or none left at all).
        if (previous != 0 && previous != n)
            UpdateSquadButton(g, previous);
    }
}

void RemoveFromSquad(Game& g, int16_t u, uint8_t player, uint8_t n) {
    Squad& squad = g.Squads[player][n];
    const size_t count = static_cast<size_t>(squad.MemberCount);
    size_t at = 0;
    while (at < count && squad.Members[at] != u)
        ++at;
    // A unit that is not listed (a squad number kept from an earlier life of its slot) takes
    // nobody else out with it.
    if (at < count) {
        for (size_t i = at; i + 1 < count; ++i)
            squad.Members[i] = squad.Members[i + 1];
        squad.Members[count - 1] = 0;
        --squad.MemberCount;
    }
    // Out of the squad it names, the unit is in none: a deploying unit would otherwise still
    // count as a live member below (and its squad get a second button when founded again), and a
    // troop built later in a fallen member's slot would inherit the membership.
    if (g.Units[u].Squad == n)
        g.Units[u].Squad = 0;
    if (player == g.HumanPlayer)
        UpdateSquadButton(g, n);
}

void SelectSquad(Game& g, uint8_t player, uint8_t n, bool keep) {
    if (!keep)
        DeselectAll(g, player);
    const Squad& squad = g.Squads[player][n];
    for (int16_t i = 0; i < squad.MemberCount; ++i)
        g.Units[squad.Members[static_cast<size_t>(i)]].Selected = true;
}

void NameSquad(Game& g, uint8_t player, uint8_t n) {
    Squad& squad = g.Squads[player][n];
    const uint8_t type = g.Units[squad.Members[0]].UnitType;
    ExpandTemplate(g, g.UnitTypes[type].SquadNameTemplate, squad.Name);
}
