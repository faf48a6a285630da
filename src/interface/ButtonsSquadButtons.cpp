// The squad buttons along the bottom edge: one for every human squad with a live member while
// a button is free, taken and freed as its members come and go.
#include "interface/Buttons.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

// Human units alive that name squad s as theirs; the squad's list may hold others.
int16_t LiveMembers(const Game& g, uint8_t s) {
    int16_t n = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == g.HumanPlayer && u.Squad == s)
            ++n;
    }
    return n;
}

bool HasButton(const Game& g, uint8_t s) {
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i) {
        if (g.Buttons[i].Kind == ButtonSquad && g.Buttons[i].Item == s)
            return true;
    }
    return false;
}

// The badge and the second help line of a button that shows squad s with n live members.
void ShowLiveMembers(Game& g, Button& b, uint8_t s, int16_t n) {
    const Squad& squad = g.Squads[g.HumanPlayer][s];
    if (squad.Members[0] != 0) {
        // " 3/12 Plasma Tanks"
        const UnitType& t = g.UnitTypes[g.Units[squad.Members[0]].UnitType];
        std::string& line = b.Help[1];
        line.assign(SignedNumberText(n));
        line.append("/");
        line.append(NumberText(t.MaxSquadSize));
        line.append(" ");
        line.append(t.Name);
        line.append("s");
    }
    b.Badge.assign(NumberText(n));
}

// A freed button goes to the first squad that has live members but found every button taken.
void GiveFreeButtonsToWaitingSquads(Game& g) {
    std::array<int16_t, MaxSquads + 1> live{};
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == g.HumanPlayer && u.Squad <= MaxSquads)
            ++live[u.Squad];
    }
    for (uint8_t s = 1; s <= MaxSquads && FindFreeSquadButton(g) != 0; ++s) {
        if (live[s] == 0 || HasButton(g, s))
            continue;
        const uint8_t i = FindFreeSquadButton(g);
        CreateSquadButton(g, s);
        ShowLiveMembers(g, g.Buttons[i], s, live[s]);
    }
}
}  // namespace

uint8_t FindFreeSquadButton(const Game& g) {
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i) {
        const Button& b = g.Buttons[i];
        if (b.Kind == ButtonSquad && b.Item == 0)
            return i;
    }
    return 0;
}

void CreateSquadButton(Game& g, uint8_t squad) {
    const uint8_t i = FindFreeSquadButton(g);
    if (i == 0)
        return;  // all 40 taken: this squad goes without a button for now
    const Squad& s = g.Squads[g.HumanPlayer][squad];
    Button& b = g.Buttons[i];
    b.Enabled = true;
    b.Visible = true;
    b.Item = squad;
    b.Help[0].assign(s.Name);
    b.ModelType = g.Units[s.Members[0]].UnitType;
}

void UpdateSquadButton(Game& g, uint8_t squad) {
    if (squad == 0)
        return;
    const int16_t n = LiveMembers(g, squad);
    // A squad whose members all left keeps its list, so a unit may join it again without
    // founding it: it takes a button here, with the name it kept.
    if (n > 0 && !HasButton(g, squad))
        CreateSquadButton(g, squad);
    bool freed = false;
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i) {
        Button& b = g.Buttons[i];
        if (b.Kind != ButtonSquad || b.Item != squad)
            continue;
        if (n == 0) {
            FreeSquadButtons(g, squad);
            freed = true;
        }
        ShowLiveMembers(g, b, squad, n);
    }
    if (freed)
        GiveFreeButtonsToWaitingSquads(g);
}

void FreeSquadButtons(Game& g, uint8_t squad) {
    for (Button& b : g.Buttons) {
        if (b.Kind == ButtonSquad && b.Item == squad) {
            b.Item = 0;
            b.Visible = false;
            b.Enabled = false;
        }
    }
}
