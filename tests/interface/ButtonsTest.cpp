// The interface buttons: their layout, what shows when, and what a press with either mouse
// button does.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"

namespace interface_test {
namespace {

using Buttons = InterfaceFixture;

TEST_F(Buttons, FourGroupsLaidOutInTheirPlaces) {
    struct Case {
        uint8_t index;
        int16_t x, y;
        int32_t kind;
        uint8_t item;
        bool visible;
    };
    // First and last button of each group, with squads in two rows. The ends fix the spacing:
    // production 5 + 21 * 24 = 509, squads 20 + 19 * 25 = 495, commands 280 + 4 * 25 = 380
    // downwards.
    const Case cases[] = {
        {0, 5, 5, ButtonProduction, 1, true},   {21, 509, 5, ButtonProduction, 22, true},
        {22, 20, 550, ButtonSquad, 0, false},   {41, 495, 550, ButtonSquad, 0, false},
        {42, 20, 575, ButtonSquad, 0, false},   {61, 495, 575, ButtonSquad, 0, false},
        {62, 775, 280, ButtonCommand, 1, true}, {66, 775, 380, ButtonCommand, 5, true},
        {67, 750, 5, ButtonSystem, 1, true},    {68, 775, 5, ButtonSystem, 2, true},
    };
    // 22 production, 40 squad, 5 command and 2 system buttons.
    EXPECT_EQ(g->ButtonCount, 69);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.index));
        const Button& b = g->Buttons[c.index];
        EXPECT_EQ(b.X, c.x);
        EXPECT_EQ(b.Y, c.y);
        EXPECT_EQ(b.Width, 20);
        EXPECT_EQ(b.Height, 20);
        EXPECT_EQ(b.Kind, c.kind);
        EXPECT_EQ(b.Item, c.item);
        EXPECT_EQ(b.Visible, c.visible);
        EXPECT_EQ(b.Enabled, c.visible);
        EXPECT_EQ(b.ModelType, c.kind == ButtonProduction ? c.item : 0);
    }
    EXPECT_EQ(g->Buttons[69].Width, 0);  // the two spare slots stay empty

    const Button& tank = g->Buttons[2];
    EXPECT_EQ(tank.Help[0], "Plasma Tank");
    EXPECT_EQ(tank.Help[1], "Basic Assault Vehicle");
    EXPECT_EQ(tank.Help[2], "200 credits");
    const Button& cloak = g->Buttons[65];
    EXPECT_EQ(cloak.Help[0], "Cloak");
    EXPECT_EQ(cloak.Help[1], "Cloak-Capable units will engage Cloaking Device ");
    EXPECT_EQ(cloak.Help[2], "Consumes Quarks");
    EXPECT_EQ(g->Buttons[68].Help[1], "Quits this game and exits to windows");

    // Every state's colours lie half way to the ground.
    EXPECT_EQ(tank.Colours[ButtonOutline][ButtonIdle], MixColour(0x707070, g->GroundColour, 0.5f));
    EXPECT_EQ(tank.Colours[ButtonOutline][ButtonEnabled],
              MixColour(0xAE0000, g->GroundColour, 0.5f));
    EXPECT_EQ(tank.Colours[ButtonFill][ButtonHovered], MixColour(0xFF7070, g->GroundColour, 0.5f));
    EXPECT_EQ(tank.Colours[ButtonFill][ButtonHeld], MixColour(0xFFFFC0, g->GroundColour, 0.5f));
}

TEST_F(Buttons, ProductionButtonsShowByTechLevelInTheirFixedSlots) {
    // Collects the indices of the visible production buttons, the first 22 in the list.
    auto shown = [&] {
        std::vector<int> v;
        for (uint8_t i = 0; i < 22; ++i)
            if (g->Buttons[i].Visible)
                v.push_back(i);
        return v;
    };
    // The layout begins with production buttons visible whatever the level, so a tick has to pass
    // before the tech level decides.
    Tick();
    EXPECT_EQ(shown(), std::vector<int>({0}));  // the Scavenger only
    g->Players[1].TechLevel = 3;
    Tick();
    EXPECT_EQ(shown(), std::vector<int>({0, 2, 7}));  // and the Plasma Tank and the Lightning
    // 5 + 2 * 24: the button keeps its place although its neighbour, button 1, is hidden.
    EXPECT_EQ(g->Buttons[2].X, 53);
    g->Players[1].TechLevel = 10;
    Tick();
    // The catalogue's empty types never show.
    EXPECT_EQ(shown(), std::vector<int>({0, 2, 3, 5, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 21}));
}

TEST_F(Buttons, LeftClickOrdersRightClickCancelsAndTheBadgeCountsWhatWaits) {
    g->Players[1].TechLevel = 3;
    g->Players[1].Credits = 0;
    Tick();
    const Button& tank = g->Buttons[2];
    MoveTo(tank.X + 10.0f, tank.Y + 10.0f);
    // The first click goes straight into construction and the other two wait, hence a count of 2
    // for three orders.
    for (int i = 0; i < 3; ++i)
        Click(MouseLeft);
    const Production& q = g->ProductionQueues[1];
    EXPECT_TRUE(q.Busy);
    EXPECT_EQ(q.QueueCount, 2);
    EXPECT_EQ(tank.Badge, "2");  // the one under construction is not counted

    Click(MouseRight);  // the one under construction goes first
    EXPECT_FALSE(q.Busy);
    EXPECT_EQ(q.QueueCount, 2);
    // Cancelling did not move the queue up. This step takes one of the two waiting tanks into
    // construction, which leaves one for the badge.
    ProductionStep(*g, 1);  // the next one starts
    EXPECT_EQ(tank.Badge, "1");
    // Two clicks for the two tanks left, one under construction and one waiting. The badge then
    // goes blank instead of showing 0.
    Click(MouseRight);
    Click(MouseRight);
    EXPECT_EQ(q.QueueCount, 0);
    EXPECT_FALSE(q.Busy);
    EXPECT_EQ(tank.Badge, "");
}

TEST_F(Buttons, SquadButtonsSelectTheirSquadWithTheLeftButtonOnly) {
    const int16_t a = Place(PlasmaTank, 100, 100, 0, 1);
    const int16_t b = Place(PlasmaTank, 120, 100, 0, 1);
    const int16_t c = Place(PlasmaTank, 140, 100, 0, 1);
    // Selected from the start and put in no squad: it shows whether a click replaced the
    // selection.
    const int16_t outsider = Place(PlasmaTank, 160, 100, 0, 1, true);
    for (int16_t u : {a, b, c})
        AutoAssignSquad(*g, u);
    const Button& squad = g->Buttons[22];
    EXPECT_TRUE(squad.Visible);
    EXPECT_EQ(squad.Item, 1);
    EXPECT_EQ(squad.Help[0], g->Squads[1][1].Name);
    EXPECT_EQ(squad.Help[1], " 3/12 Plasma Tanks");
    EXPECT_EQ(squad.Badge, "3");
    EXPECT_EQ(squad.ModelType, PlasmaTank);

    MoveTo(squad.X + 10.0f, squad.Y + 10.0f);
    // The right button must change nothing, so the outsider stays selected and the squad does not
    // become so. The left click then swaps the two.
    Click(MouseRight);
    EXPECT_FALSE(g->Units[a].Selected);
    EXPECT_TRUE(g->Units[outsider].Selected);
    Click(MouseLeft);
    EXPECT_TRUE(g->Units[a].Selected);
    EXPECT_TRUE(g->Units[c].Selected);
    EXPECT_FALSE(g->Units[outsider].Selected);

    // No tick runs between the loss and the checks: badge and help text have to be brought up to
    // date by the destruction itself.
    DestroyUnit(*g, b);
    EXPECT_EQ(squad.Badge, "2");
    EXPECT_EQ(squad.Help[1], " 2/12 Plasma Tanks");
}

TEST_F(Buttons, ASquadButtonFreedWhileHeldDownLeavesTheSelectionAlone) {
    const int16_t member = Place(PlasmaTank, 100, 100, 0, 1);
    const int16_t other = Place(PlasmaTank, 300, 100, 0, 1, true);
    AutoAssignSquad(*g, member);
    const Button& squad = g->Buttons[22];
    MoveTo(squad.X + 10.0f, squad.Y + 10.0f);
    // Held instead of clicked, so that the squad can die between press and release.
    Hold(MouseLeft);
    Tick();
    ASSERT_EQ(g->PressedButton, 22);
    DestroyUnit(*g, member);  // the squad's last member: its button is freed
    ASSERT_EQ(squad.Item, 0);
    // The release comes when the button's Item is already 0. It must not be taken as a choice of
    // squad 0, which would cost the other tank its selection.
    Let(MouseLeft);
    Tick();
    EXPECT_TRUE(g->Units[other].Selected);
}

TEST_F(Buttons, ASquadButtonIsFreedWhenItsLastMemberInTheLastSlotDies) {
    // Fills the slots up to MaxUnits - 1 with units of player 2, so the next one lands in the very
    // last slot. A search for remaining members that stopped one short, or ran one too far, would
    // show up here.
    for (int16_t i = 1; i < MaxUnits; ++i)
        Place(PlasmaTank, 2000, 2000, 0, 2);
    const int16_t last = Place(PlasmaTank, 100, 100, 0, 1);
    ASSERT_EQ(last, MaxUnits);
    AutoAssignSquad(*g, last);
    // Read before the unit is destroyed, to compare with the button while the squad still exists.
    const uint8_t s = g->Units[last].Squad;
    ASSERT_EQ(g->Buttons[22].Item, s);
    ASSERT_TRUE(g->Buttons[22].Visible);
    DestroyUnit(*g, last);
    EXPECT_EQ(g->Buttons[22].Item, 0);
    EXPECT_FALSE(g->Buttons[22].Visible);
    EXPECT_FALSE(g->Buttons[22].Enabled);
    EXPECT_EQ(FindFreeSquadButton(*g), 22);
}

TEST_F(Buttons, ADeployedUnitLeavesOneButtonPerSquad) {
    const int16_t module = Place(TurretModule, 100, 100, 0, 1, true);
    const int16_t other = Place(TurretModule, 140, 100, 0, 1);
    AutoAssignSquad(*g, module);
    AutoAssignSquad(*g, other);
    DeployUnit(*g, module);  // leaves squad 1 for a squad of turrets
    // The deployed unit keeps its slot, so its new squad is read through the same index.
    const int16_t turrets = g->Units[module].Squad;
    ASSERT_NE(turrets, 1);
    int buttonsOfOne = 0;
    // SquadButtonsEnd is one past the last squad button. The whole range is searched because the
    // fault looked for is a second button for the same squad, wherever it may sit.
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i) {
        const Button& b = g->Buttons[i];
        if (b.Item == 1) {
            ++buttonsOfOne;
            EXPECT_EQ(b.Badge, "1");
            EXPECT_EQ(b.Help[1], " 1/20 Turret Modules");
        }
    }
    EXPECT_EQ(buttonsOfOne, 1);

    // The last module deploys too and joins the turrets: squad 1 is empty and its button free.
    DeployUnit(*g, other);
    int taken = 0;
    // With squad 1 emptied, the one button still taken must be that of the turrets, now with both
    // units.
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i) {
        const Button& b = g->Buttons[i];
        if (b.Item == 0)
            continue;
        ++taken;
        EXPECT_EQ(b.Item, turrets);
        EXPECT_EQ(b.Badge, "2");
        EXPECT_EQ(b.ModelType, Turret);
    }
    EXPECT_EQ(taken, 1);
}

TEST_F(Buttons, ASquadFoundedWithAllFortyButtonsTakenGetsNone) {
    // Uses up both rows of 20. The free-button search then answers 0, which cannot be mistaken for
    // a squad button because those start at 22.
    for (uint8_t s = 1; s <= 40; ++s)
        CreateSquadButton(*g, s);
    EXPECT_EQ(FindFreeSquadButton(*g), 0);
    const int16_t u = Place(PlasmaTank, 100, 100, 0, 1);
    // Squad 41 is founded without a button: it must neither fail nor take over a button that
    // another squad holds.
    AddToSquad(*g, u, 1, 41);
    for (uint8_t i = SquadButtonsFirst; i < SquadButtonsEnd; ++i)
        EXPECT_NE(g->Buttons[i].Item, 41);
}

TEST_F(Buttons, CommandButtonsShowByTheSelection) {
    struct Case {
        uint8_t flags;
        bool hunt, cloak, deploy;
    };
    // Hunt, scatter and retreat need just a selection; cloak and deploy each need their own flag
    // on top of it.
    const Case cases[] = {{0, false, false, false},
                          {SelectedAny, true, false, false},
                          {SelectedAny | SelectedCanCloak, true, true, false},
                          {SelectedAny | SelectedCanDeploy, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        // Flags are set by hand and the refresh is called directly, so the result rests on the
        // flags alone and not on which units are selected.
        g->Players[1].SelectionFlags = c.flags;
        RefreshCommandButtons(*g);
        EXPECT_EQ(g->Buttons[62].Visible, c.hunt);
        EXPECT_EQ(g->Buttons[63].Visible, c.hunt);  // scatter
        EXPECT_EQ(g->Buttons[64].Visible, c.hunt);  // retreat
        EXPECT_EQ(g->Buttons[65].Visible, c.cloak);
        EXPECT_EQ(g->Buttons[66].Visible, c.deploy);
    }
}

TEST_F(Buttons, CommandAndSystemButtonsActOnEitherMouseButton) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    g->Players[1].SelectionFlags = SelectedAny;
    const Button& hunt = g->Buttons[62];
    MoveTo(hunt.X + 10.0f, hunt.Y + 10.0f);
    Click(MouseRight);
    EXPECT_EQ(g->Units[tank].Order, Hunting);

    const Button& exit = g->Buttons[68];
    MoveTo(exit.X + 10.0f, exit.Y + 10.0f);
    Click(MouseRight);
    EXPECT_TRUE(g->Quitting);
}

TEST_F(Buttons, TheScatterButtonScattersByRadius250) {
    const int16_t a = Place(PlasmaTank, 1000, 1000, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 1010, 1000, 0, 1, true);
    ButtonClick(*g, 63, PressedLeft);
    // The two tanks stand at x 1000 and 1010, so their middle is 1005: 1005 - 250 = 755 for one
    // and 1005 + 250 = 1255 for the other.
    EXPECT_EQ(g->Units[a].Destination.x, 755.0f);
    EXPECT_EQ(g->Units[b].Destination.x, 1255.0f);
    // The distance is back at 0 once the command has been given.
    EXPECT_EQ(g->DivergenceDistance, 0.0f);
}

TEST_F(Buttons, TheTechButtonStartsResearchAndHidesWhileItRunsAndAtLevel10) {
    Tick();
    const Button& tech = g->Buttons[67];
    EXPECT_TRUE(tech.Visible);
    EXPECT_EQ(tech.Help[0], "Upgrade Tech Level");
    EXPECT_EQ(tech.Help[1], "Next Level: 2");
    EXPECT_EQ(tech.Help[2], "Research Cost: 800");

    MoveTo(tech.X + 10.0f, tech.Y + 10.0f);
    Click(MouseLeft);
    const Player& p = g->Players[1];
    EXPECT_TRUE(p.Researching);
    EXPECT_EQ(p.ResearchLeft, 800);
    Tick();  // the next research step hides it
    EXPECT_FALSE(tech.Visible);

    // Ends the research by hand, so that the level alone decides whether the button shows: offered
    // at 9, hidden at 10.
    g->Players[1].Researching = false;
    g->Players[1].TechLevel = 9;
    Tick();
    EXPECT_TRUE(tech.Visible);
    EXPECT_EQ(tech.Help[2], "Research Cost: 8000");
    g->Players[1].TechLevel = 10;
    Tick();
    EXPECT_FALSE(tech.Visible);
}

TEST_F(Buttons, ResearchRefreshesTheButtonsInItsOwnTick) {
    Player& p = g->Players[1];
    p.Credits = 100;
    p.Researching = true;
    // Small enough, with 100 credits at hand, to be paid off in the single round of steps below.
    p.ResearchLeft = 5;
    p.TechLevel = 2;
    g->Players[1].SelectionFlags = SelectedAny;
    // The steps are called without a Tick, so the buttons can only have been refreshed by the
    // research step itself.
    for (int16_t q = 1; q <= MaxPlayers; ++q)
        ResearchStep(*g, q);
    EXPECT_EQ(p.TechLevel, 3);
    EXPECT_TRUE(g->Buttons[2].Visible);   // the Plasma Tank, right away
    EXPECT_TRUE(g->Buttons[62].Visible);  // and the commands for the selection
}

}  // namespace
}  // namespace interface_test
