#include "orders/Squads.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

int16_t Completed(Game& g, uint8_t type, uint8_t owner = 1) {
    const int16_t u = CreateUnit(g, type, Vector3{400, 500, 0}, owner);
    AutoAssignSquad(g, u);
    return u;
}

std::vector<int16_t> Members(const Game& g, uint8_t player, uint8_t n) {
    const Squad& s = g.Squads[player][n];
    return {s.Members.begin(), s.Members.begin() + s.MemberCount};
}

}  // namespace

TEST(Squads, UnitsOfOneTypeFillASquadThenFoundTheNextFree) {
    auto g = MakeWorld();
    const int16_t t1 = Completed(*g, PlasmaTank);
    const int16_t t2 = Completed(*g, PlasmaTank);
    const int16_t scav = Completed(*g, Scavenger);
    EXPECT_EQ(Members(*g, 1, 1), (std::vector<int16_t>{t1, t2}));
    EXPECT_EQ(Members(*g, 1, 2), std::vector<int16_t>{scav});
    EXPECT_EQ(g->Units[t2].Squad, 1);
    EXPECT_EQ(g->Units[scav].Squad, 2);
    EXPECT_NE(g->Squads[1][1].Name.find(" Armored "), std::string::npos) << g->Squads[1][1].Name;
    EXPECT_EQ(g->Squads[1][2].Name, "Workforce");

    // Gauss Platforms come in pairs: the third opens the lowest free squad.
    const int16_t g1 = Completed(*g, GaussPlatform);
    const int16_t g2 = Completed(*g, GaussPlatform);
    const int16_t g3 = Completed(*g, GaussPlatform);
    EXPECT_EQ(Members(*g, 1, 3), (std::vector<int16_t>{g1, g2}));
    EXPECT_EQ(Members(*g, 1, 4), std::vector<int16_t>{g3});

    // Another player's squads are numbered on their own.
    const int16_t enemy = Completed(*g, PlasmaTank, 2);
    EXPECT_EQ(g->Units[enemy].Squad, 1);
    EXPECT_EQ(Members(*g, 2, 1), std::vector<int16_t>{enemy});
}

TEST(Squads, ChosenSquadListsTheSelectionAgain) {
    auto g = MakeWorld();
    const int16_t a = Completed(*g, PlasmaTank);
    const int16_t b = Completed(*g, PlasmaTank);
    const int16_t c = Completed(*g, PlasmaTank);
    g->Units[a].Selected = g->Units[c].Selected = true;

    AssignToSquad(*g, 1, 3);

    EXPECT_EQ(Members(*g, 1, 3), (std::vector<int16_t>{a, c}));
    EXPECT_EQ(g->Units[a].Squad, 3);
    EXPECT_EQ(g->Units[b].Squad, 1);
    EXPECT_EQ(Members(*g, 1, 1), (std::vector<int16_t>{a, b, c})) << "the old list keeps them";
    AssignToSquad(*g, 1, 3);
    EXPECT_EQ(Members(*g, 1, 3), (std::vector<int16_t>{a, c, a, c}));
}

TEST(Squads, SelectingASquadSelectsExactlyItsList) {
    auto g = MakeWorld();
    const int16_t a = Completed(*g, PlasmaTank);
    const int16_t scav = Completed(*g, Scavenger);
    const int16_t b = Completed(*g, PlasmaTank);
    g->Units[scav].Selected = true;

    SelectSquad(*g, 1, 1, true);
    EXPECT_TRUE(g->Units[a].Selected && g->Units[b].Selected && g->Units[scav].Selected);

    SelectSquad(*g, 1, 1, false);
    EXPECT_TRUE(g->Units[a].Selected && g->Units[b].Selected);
    EXPECT_FALSE(g->Units[scav].Selected);
}

TEST(Squads, RemovalKeepsTheOrderOfTheOthers) {
    auto g = MakeWorld();
    std::vector<int16_t> units;
    for (int i = 0; i < 4; ++i)
        units.push_back(Completed(*g, PlasmaTank));
    RemoveFromSquad(*g, units[1], 1, 1);
    EXPECT_EQ(Members(*g, 1, 1), (std::vector<int16_t>{units[0], units[2], units[3]}));
    EXPECT_EQ(g->Squads[1][1].Members[3], 0);

    // A unit that is not listed takes nobody out.
    RemoveFromSquad(*g, units[1], 1, 1);
    EXPECT_EQ(Members(*g, 1, 1), (std::vector<int16_t>{units[0], units[2], units[3]}));
    RemoveFromSquad(*g, units[0], 1, 7);
    EXPECT_EQ(g->Squads[1][7].MemberCount, 0);
}

TEST(Squads, AFullListIgnoresFurtherUnits) {
    auto g = MakeWorld();
    const int16_t u = Completed(*g, PlasmaTank);
    g->Units[u].Selected = true;
    for (int i = 0; i < MaxSquadMembers + 50; ++i)
        AssignToSquad(*g, 1, 5);
    EXPECT_EQ(g->Squads[1][5].MemberCount, MaxSquadMembers + 1);
}

TEST(Squads, WithEverySquadTakenAUnitStaysWithoutOne) {
    auto g = MakeWorld();
    const int16_t scav = CreateUnit(*g, Scavenger, Vector3{}, 1);
    for (uint8_t n = 1; n <= 100; ++n)
        AddToSquad(*g, scav, 1, n);
    const int16_t tank = Completed(*g, PlasmaTank);
    EXPECT_EQ(g->Units[tank].Squad, 0);
    // A Scavenger still finds room next to the first one.
    const int16_t second = Completed(*g, Scavenger);
    EXPECT_EQ(g->Units[second].Squad, 1);
}

TEST(Squads, AFoundingDrawsANewNameAndAnEmptyTemplateGivesNone) {
    auto g = MakeWorld();
    const int16_t core = Completed(*g, Core);  // the Core's template is empty
    EXPECT_EQ(g->Units[core].Squad, 1);
    EXPECT_TRUE(g->Squads[1][1].Name.empty());

    const int16_t t = Completed(*g, PlasmaTank);
    const std::string first = g->Squads[1][2].Name;
    RemoveFromSquad(*g, t, 1, 2);
    const uint32_t seed = g->RandomSeed;
    AutoAssignSquad(*g, t);
    EXPECT_EQ(g->Units[t].Squad, 2);
    EXPECT_NE(g->RandomSeed, seed) << "the name is drawn afresh";
    std::string expected;
    g->RandomSeed = seed;
    ExpandTemplate(*g, "%N Armored %1", expected);
    EXPECT_EQ(g->Squads[1][2].Name, expected);
}

namespace {

// The human player's squad buttons that show squad n, and the badge of the first.
int SquadButtons(const Game& g, uint8_t n, std::string* badge = nullptr) {
    int count = 0;
    for (const Button& b : g.Buttons) {
        if (b.Kind != ButtonSquad || b.Item != n)
            continue;
        if (count++ == 0 && badge != nullptr)
            *badge = b.Badge;
    }
    return count;
}

// The human player's squad buttons against the units: a squad with live members shows on one
// button (on none only while every button is taken), its badge counting them; a squad without
// live members shows on none.
void ExpectButtonsMatchSquads(const Game& g) {
    std::array<int, MaxSquads + 1> live{};
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == g.HumanPlayer && u.Squad != 0)
            ++live[u.Squad];
    }
    const bool anyFree = FindFreeSquadButton(g) != 0;
    for (uint8_t n = 1; n <= MaxSquads; ++n) {
        SCOPED_TRACE(static_cast<int>(n));
        std::string badge;
        const int buttons = SquadButtons(g, n, &badge);
        if (live[n] == 0) {
            EXPECT_EQ(buttons, 0);
            continue;
        }
        if (anyFree) {
            EXPECT_EQ(buttons, 1);
        } else {
            EXPECT_LE(buttons, 1);
        }
        if (buttons == 1) {
            EXPECT_EQ(badge, std::to_string(live[n]));
        }
    }
}

// The button that shows squad n.
const Button* SquadButton(const Game& g, uint8_t n) {
    for (const Button& b : g.Buttons)
        if (b.Kind == ButtonSquad && b.Item == n)
            return &b;
    return nullptr;
}

}  // namespace

TEST(Squads, ALeavingUnitNoLongerCountsForItsOldSquad) {
    {
        // The lone module of a squad deploys: the squad is founded again under one button.
        auto g = MakeWorld();
        InitButtons(*g);
        const int16_t module = Completed(*g, TurretModule);
        ASSERT_EQ(SquadButtons(*g, 1), 1);
        DeployUnit(*g, module);
        std::string badge;
        EXPECT_EQ(SquadButtons(*g, 1, &badge), 1);
        EXPECT_EQ(badge, "1");
        EXPECT_EQ(Members(*g, 1, 1), std::vector<int16_t>{module});
    }
    {
        // A troop dropped into the slot of a fallen member belongs to no squad, so the button
        // goes with the squad's last tank.
        auto g = MakeWorld();
        InitButtons(*g);
        const int16_t a = Completed(*g, PlasmaTank);
        const int16_t b = Completed(*g, PlasmaTank);
        DestroyUnit(*g, a);
        EXPECT_EQ(g->Units[a].Squad, 0);
        const int16_t troop = CreateUnit(*g, Troops, Vector3{400, 500, 0}, 1);
        ASSERT_EQ(troop, a);
        EXPECT_EQ(g->Units[troop].Squad, 0);
        DestroyUnit(*g, b);
        EXPECT_EQ(SquadButtons(*g, 1), 0);
    }
}

TEST(Squads, JoiningAnotherSquadCountsAtOnceOnBothButtons) {
    auto g = MakeWorld();
    InitButtons(*g);
    const int16_t a = Completed(*g, PlasmaTank);
    const int16_t b = Completed(*g, PlasmaTank);
    const int16_t c = Completed(*g, PlasmaTank);
    g->Units[a].Selected = g->Units[c].Selected = true;

    AssignToSquad(*g, 1, 3);
    std::string badge;
    ASSERT_EQ(SquadButtons(*g, 1, &badge), 1);
    EXPECT_EQ(badge, "1") << "two of the three left squad 1";
    ASSERT_EQ(SquadButtons(*g, 3, &badge), 1);
    EXPECT_EQ(badge, "2");

    // The last one leaves too: nobody alive names squad 1, so its button goes.
    g->Units[b].Selected = true;
    AssignToSquad(*g, 1, 3);
    EXPECT_EQ(SquadButtons(*g, 1), 0);
    EXPECT_EQ(Members(*g, 1, 1), (std::vector<int16_t>{a, b, c})) << "the list keeps them";
}

TEST(Squads, ASquadLeftByAllItsUnitsGetsItsButtonBackWhenAUnitJoins) {
    auto g = MakeWorld();
    InitButtons(*g);
    const int16_t a = Completed(*g, PlasmaTank);
    const int16_t b = Completed(*g, PlasmaTank);
    const std::string name = g->Squads[1][1].Name;
    g->Units[a].Selected = g->Units[b].Selected = true;
    AssignToSquad(*g, 1, 3);  // Ctrl+3: both leave squad 1, whose list keeps them
    EXPECT_EQ(SquadButtons(*g, 1), 0);
    ExpectButtonsMatchSquads(*g);

    // Squad 1 is still in use with room for tanks: the third one joins it without founding it.
    const int16_t c = Completed(*g, PlasmaTank);
    ASSERT_EQ(g->Units[c].Squad, 1);
    EXPECT_EQ(g->Squads[1][1].Name, name) << "no new name: the squad was never free";
    ExpectButtonsMatchSquads(*g);
    const Button* back = SquadButton(*g, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Visible && back->Enabled);
    EXPECT_EQ(back->Help[0], name);
    EXPECT_EQ(back->Help[1], " 1/12 Plasma Tanks");
    EXPECT_EQ(back->Badge, "1");
    EXPECT_EQ(back->ModelType, PlasmaTank);
    EXPECT_EQ(SquadButton(*g, 3)->Badge, "2");

    // Every member dies: no button is left. Squad 1 still lists the two that left it, so the
    // next tank joins it once more, and its button comes back.
    for (int16_t u : {a, b, c}) {
        DestroyUnit(*g, u);
        ExpectButtonsMatchSquads(*g);
    }
    EXPECT_EQ(FindFreeSquadButton(*g), 22);
    EXPECT_EQ(SquadButtons(*g, 1) + SquadButtons(*g, 3), 0);
    const int16_t d = Completed(*g, PlasmaTank);
    EXPECT_EQ(g->Units[d].Squad, 1);
    ExpectButtonsMatchSquads(*g);
    EXPECT_EQ(SquadButton(*g, 1)->Help[0], name);
}

TEST(Squads, DeployingCountsOnTheButtonsOfBothSquads) {
    auto g = MakeWorld();
    InitButtons(*g);
    const int16_t a = Completed(*g, TurretModule);
    const int16_t b = Completed(*g, TurretModule);
    g->Units[a].Selected = g->Units[b].Selected = true;
    AssignToSquad(*g, 1, 3);
    const int16_t c = Completed(*g, TurretModule);  // joins squad 1 and takes a button again
    ASSERT_EQ(g->Units[c].Squad, 1);
    ExpectButtonsMatchSquads(*g);

    // Squad 1's one live member deploys into a Turret, which founds squad 2: squad 1's button
    // goes, squad 2 gets one.
    DeployUnit(*g, c);
    ASSERT_EQ(g->Units[c].Squad, 2);
    ExpectButtonsMatchSquads(*g);
    EXPECT_EQ(SquadButton(*g, 1), nullptr);
    ASSERT_NE(SquadButton(*g, 2), nullptr);
    EXPECT_EQ(SquadButton(*g, 2)->ModelType, Turret);

    // A module of squad 3 deploys and joins the turrets.
    DeployUnit(*g, b);
    ASSERT_EQ(g->Units[b].Squad, 2);
    ExpectButtonsMatchSquads(*g);
    EXPECT_EQ(SquadButton(*g, 3)->Badge, "1");
    EXPECT_EQ(SquadButton(*g, 2)->Badge, "2");
    EXPECT_EQ(SquadButton(*g, 2)->Help[1], " 2/20 Turrets");
}

TEST(Squads, AFreedButtonGoesToASquadThatFoundEveryButtonTaken) {
    auto g = MakeWorld();
    InitButtons(*g);
    std::vector<int16_t> tanks;
    for (uint8_t n = 1; n <= 41; ++n) {
        tanks.push_back(CreateUnit(*g, PlasmaTank, Vector3{400, 500, 0}, 1));
        AddToSquad(*g, tanks.back(), 1, n);
    }
    EXPECT_EQ(SquadButtons(*g, 41), 0) << "all 40 buttons are taken";
    ExpectButtonsMatchSquads(*g);

    DestroyUnit(*g, tanks[4]);  // squad 5's only member
    const Button* taken = SquadButton(*g, 41);
    ASSERT_EQ(taken, &g->Buttons[26]) << "squad 5's button, the one freed";
    EXPECT_TRUE(taken->Visible);
    EXPECT_EQ(taken->Help[0], g->Squads[1][41].Name);
    EXPECT_EQ(taken->Help[1], " 1/12 Plasma Tanks");
    EXPECT_EQ(taken->Badge, "1");
    ExpectButtonsMatchSquads(*g);
}
