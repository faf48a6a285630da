// The squad buttons along the bottom edge: taken when a human squad is founded, freed when none
// of its members lives.
#include "interface/Buttons.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {
constexpr uint8_t SquadButtonsFirst = 22;
constexpr uint8_t SquadButtonsEnd = 62;  // one past the last

// Human units alive that name squad s as theirs; the squad's list may hold others.
int16_t LiveMembers(const Game& g, uint8_t s) {
    int16_t n = 0;
    for (int16_t i = 1; i <= 300; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == g.HumanPlayer && u.Squad == s)
            ++n;
    }
    return n;
}
}  // namespace

uint8_t FindFreeSquadButton(Game& g) {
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
        return;  // all 40 taken: this squad goes without a button
    const Squad& s = g.Squads[g.HumanPlayer][squad];
    Button& b = g.Buttons[i];
    b.Enabled = true;
    b.Visible = true;
    b.Item = squad;
    b.Help[0].assign(s.Name);
    b.ModelType = g.Units[s.Members[0]].UnitType;
}

void UpdateSquadButton(Game& g, uint8_t squad) {
    const Squad& s = g.Squads[g.HumanPlayer][squad];
    for (Button& b : g.Buttons) {
        if (b.Kind != ButtonSquad || b.Item != squad || squad == 0)
            continue;
        const int16_t n = LiveMembers(g, squad);
        if (n == 0)
            FreeSquadButtons(g, squad);
        if (s.Members[0] != 0) {
            // " 3/12 Plasma Tanks"
            const UnitType& t = g.UnitTypes[g.Units[s.Members[0]].UnitType];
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
