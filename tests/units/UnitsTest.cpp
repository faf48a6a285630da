/*
 * Covers a unit's life outside combat: creation in a slot, orders to stop or move, deployment,
 * messages, cloaking and destruction. A unit is known by its slot number, which projectiles,
 * squads, the tracking view and its owner's CoreUnit also hold. Destroying a unit therefore has to
 * clean up those holders before the slot is given to a successor. The tests set up such links by
 * hand or through the unit functions, make one call, and check both what changed and what had to
 * stay.
 */
#include "units/Units.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace {

int16_t Make(Game& g, uint8_t type, uint8_t owner, Vector3 at = {400, 500, 0}) {
    return CreateUnit(g, type, at, owner);
}

}  // namespace

TEST(Units, CreateTakesTheFirstFreeSlotAndStartsAFreshRecord) {
    auto g = MakeWorld();
    // Numbering starts at 1. Filling six slots first makes the later gap at 4 distinguishable from
    // the next unused slot, 7.
    for (int i = 1; i <= 6; ++i)
        ASSERT_EQ(Make(*g, PlasmaTank, 2), i);

    // A veteran in slot 4, then destroyed: its successor starts from scratch.
    Unit& vet = g->Units[4];
    vet.Experience = 9000;
    // Writing Experience directly does not touch the level, so it has to be derived here: 9000 is
    // above 5000, which gives level 3.
    RefreshLevel(*g, 4);
    ASSERT_EQ(vet.Level, 3);
    vet.Selected = true;
    DestroyUnit(*g, 4);
    // Counted after the destruction, so that the later comparison sees just what creating the
    // successor posts.
    const int messages = ActiveMessages(*g);

    EXPECT_EQ(Make(*g, Scavenger, 1, {100, 200, 10}), 4);
    // The same record that vet refers to, now reused. The checks below would catch any rank,
    // selection or factor inherited from the veteran.
    const Unit& u = g->Units[4];
    EXPECT_EQ(u.Active, UnitActive);
    EXPECT_EQ(u.UnitType, Scavenger);
    EXPECT_EQ(u.Owner, 1);
    EXPECT_EQ(u.HitPoints, 100);
    EXPECT_FALSE(u.Selected);
    EXPECT_EQ(u.Experience, 0);
    EXPECT_EQ(u.Level, 0);
    EXPECT_EQ(u.SpreadFactor, 14);
    EXPECT_EQ(u.CriticalFactor, 7);
    EXPECT_EQ(u.DodgeFactor, 5);
    EXPECT_EQ(u.EvasionFactor, 5);
    EXPECT_EQ(u.ReloadFactor, 10);
    EXPECT_EQ(u.Mode, ModeMoving);
    // A new unit is in moving mode but is sent to its own starting point, so it has nowhere to go
    // yet.
    EXPECT_EQ(u.Destination.y, 200.0f);
    EXPECT_EQ(ActiveMessages(*g), messages) << "a fresh unit announces no level";
    EXPECT_EQ(Make(*g, PlasmaTank, 2), 7);
}

TEST(Units, CreateRefusesWhenEveryUnitSlotIsTaken) {
    auto g = MakeWorld();
    for (int i = 1; i <= MaxUnits; ++i)
        ASSERT_EQ(Make(*g, PlasmaTank, 2), i);
    const Unit before = g->Units[MaxUnits];
    // A Core is the telling choice, because creating one also writes to its owner. A refusal must
    // return 0, leave CoreUnit at 0 and not overwrite the last slot.
    EXPECT_EQ(Make(*g, Core, 3), 0);
    EXPECT_EQ(g->Players[3].CoreUnit, 0);
    EXPECT_EQ(g->Units[MaxUnits].UnitType, before.UnitType);
}

TEST(Units, CoreRecordsItselfWithItsOwnerAndStands) {
    auto g = MakeWorld();
    // Planted so that the Standing found below must have been set by the creation and cannot be
    // what the slot already held.
    g->Units[1].Order = Retreating;  // left over in the slot
    EXPECT_EQ(Make(*g, Core, 2), 1);
    EXPECT_EQ(g->Players[2].CoreUnit, 1);
    EXPECT_EQ(g->Units[1].Order, Standing);
    EXPECT_EQ(g->Units[1].HitPoints, 5000);
}

TEST(Units, DestroyingACoreDefeatsItsOwnerInIndexOrderWithOneMessage) {
    auto g = MakeWorld();
    Make(*g, Core, 1, {100, 100, 20});
    const int16_t core = Make(*g, Core, 2, {1500, 500, 20});
    Make(*g, PlasmaTank, 2, {1000, 1000, 0});
    Make(*g, PlasmaTank, 1, {1200, 1200, 0});
    Make(*g, Scavenger, 2, {2000, 2000, 10});
    g->Players[2].Credits = 1234;

    DestroyUnit(*g, core);

    // Slots 2, 3 and 5 belong to the defeated player; 1 and 4 belong to player 1 and must survive.
    for (int16_t i : {2, 3, 5})
        EXPECT_EQ(g->Units[i].Active, 0) << i;
    EXPECT_EQ(g->Units[1].Active, UnitActive);
    EXPECT_EQ(g->Units[4].Active, UnitActive);
    EXPECT_FALSE(g->Players[2].InGame);
    EXPECT_EQ(g->Players[2].Credits, 0.0f);

    // The wrecks dropped their quarks one after the other: Core, tank 3, then Scavenger 5.
    std::vector<float> xs;
    // Pieces of one wreck share an x, so each run of equal values collapses into one entry. The
    // units stand at x values that are not in sorted order, which makes the sequence reveal the
    // order of destruction.
    for (const QuarkPiece& p : g->QuarkPieces)
        if (p.Active && (xs.empty() || p.Position.x != xs.back()))
            xs.push_back(p.Position.x);
    EXPECT_EQ(xs, (std::vector<float>{1500, 1000, 2000}));

    int defeats = 0;
    // Losing the Core destroys the owner's other units as well, and those further losses must not
    // announce the defeat again.
    for (const Message& m : g->Messages)
        defeats += m.Active && m.Text.find("defeated") != std::string::npos;
    EXPECT_EQ(defeats, 1);
    const Message* m = FindMessage(*g, "Computer 1 defeated");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Life, 200);
    EXPECT_EQ(m->X, 300.0f);
    EXPECT_EQ(m->Y, 300.0f);
    EXPECT_EQ(m->Size, 12);
    EXPECT_EQ(m->Colour, g->Players[2].Palette[0]);
    EXPECT_FLOAT_EQ(m->Fade, 0.004f);
    EXPECT_EQ(m->Flags, TextBold | TextRight);
}

TEST(Units, DestroyClearsEveryReferenceToTheUnit) {
    auto g = MakeWorld();
    const int16_t victim = Make(*g, PlasmaTank, 2);
    const int16_t other = Make(*g, PlasmaTank, 2);
    g->Projectiles[0] = {true, {}, {}, 2, victim, 10, false, 0};   // homing, at the victim
    g->Projectiles[1] = {true, {}, {}, 12, victim, 10, false, 0};  // ballistic: flies on
    g->Projectiles[2] = {true, {}, {}, 2, other, 10, false, 0};    // homing, elsewhere
    g->TrackingOn = true;
    g->TrackedUnit = victim;
    AutoAssignSquad(*g, victim);
    AutoAssignSquad(*g, other);
    ASSERT_EQ(g->Squads[2][1].MemberCount, 2);
    g->Units[victim].CloakWanted = true;

    // Only the homing round aimed at the victim is removed; the ballistic one with the same target
    // and the homing one aimed elsewhere fly on.
    DestroyUnit(*g, victim);

    EXPECT_FALSE(g->Projectiles[0].Active);
    EXPECT_TRUE(g->Projectiles[1].Active);
    EXPECT_TRUE(g->Projectiles[2].Active);
    EXPECT_FALSE(g->TrackingOn);
    EXPECT_EQ(g->Squads[2][1].MemberCount, 1);
    // The member list closes up: the survivor moves from the second place to the first.
    EXPECT_EQ(g->Squads[2][1].Members[0], other);
    EXPECT_FALSE(g->Units[victim].CloakWanted);
    EXPECT_EQ(g->Units[victim].CloakBlockTimer, 65);

    // A second destruction of the freed slot changes nothing.
    const uint32_t seed = g->RandomSeed;
    DestroyUnit(*g, victim);
    // An unchanged seed shows that the repeated call drew no random numbers.
    EXPECT_EQ(g->RandomSeed, seed);
}

TEST(Units, TrackingOfAnotherUnitGoesOn) {
    auto g = MakeWorld();
    const int16_t a = Make(*g, PlasmaTank, 2);
    const int16_t b = Make(*g, PlasmaTank, 2);
    g->TrackingOn = true;
    g->TrackedUnit = b;
    // Tracking ends only if the destroyed unit is the tracked one, so the number has to be
    // compared before the flag is cleared.
    DestroyUnit(*g, a);
    EXPECT_TRUE(g->TrackingOn);
}

TEST(Units, StopLeavesGroundUnitsWhereTheyAreAndCirclesAircraft) {
    auto g = MakeWorld();
    const int16_t tank = Make(*g, PlasmaTank, 1, {300, 300, 0});
    g->Units[tank].Destination = {900, 900, 0};
    StopUnit(*g, tank);
    EXPECT_EQ(g->Units[tank].Destination.x, 300.0f);
    EXPECT_EQ(g->Units[tank].Destination.y, 300.0f);

    // r = round(9.5 * 180 / pi / 4) = 136, to the left of the heading.
    struct Case {
        int16_t heading;
        float dx, dy;
    };
    // Headings are in degrees, and the offset is r * (-sin, cos). At 270 the sine is -1, which
    // gives (136, 0).
    for (const Case& c : {Case{0, 0, 136}, Case{270, 136, 0}, Case{90, -136, 0}}) {
        const int16_t jet = Make(*g, Interceptor, 1, {1000, 1000, 95});
        g->Units[jet].Heading = c.heading;
        // Differs from the current height of 95, to show that the stop replaces the old target
        // height.
        g->Units[jet].Destination.z = 120;
        StopUnit(*g, jet);
        EXPECT_NEAR(g->Units[jet].Destination.x, 1000 + c.dx, 1e-3) << c.heading;
        EXPECT_NEAR(g->Units[jet].Destination.y, 1000 + c.dy, 1e-3) << c.heading;
        EXPECT_EQ(g->Units[jet].Destination.z, 95.0f) << "the height is kept from the stop";
    }
}

TEST(Units, RandomDestinationLiesInTheZoneAtCruiseHeight) {
    auto g = MakeWorld();
    const int16_t u = Make(*g, Interceptor, 1);
    const Zone zone{{1000, 1000, 0}, 150};
    for (int i = 0; i < 50; ++i) {
        // Reset on each pass, so that every call has to set the order and mode itself.
        g->Units[u].Order = Standing;
        g->Units[u].Mode = ModeAttacking;
        SetRandomDestination(*g, zone, u);
        const Vector3& d = g->Units[u].Destination;
        EXPECT_LT(Distance3(d, zone.Center, true), 150.0f);
        // The unit was created at height 0 and the zone's centre is at 0 too, so 95 comes from
        // neither of them.
        EXPECT_EQ(d.z, 95.0f);
        EXPECT_EQ(g->Units[u].Order, Moving);
        EXPECT_EQ(g->Units[u].Mode, ModeMoving);
    }
    EXPECT_FLOAT_EQ(DistanceToDestination(*g, u),
                    Distance3(g->Units[u].Position, g->Units[u].Destination, false));
}

TEST(Units, DeployKeepsTheShareOfHealthAndRejoinsASquad) {
    auto g = MakeWorld();
    const int16_t module = Make(*g, TurretModule, 2);
    AutoAssignSquad(*g, module);
    ASSERT_EQ(g->Units[module].Squad, 1);
    g->Units[module].HitPoints = 150;

    // Changes the type in place, so the slot number stays valid. The share of full health is
    // carried over, not the points: 150 becomes 300.
    DeployUnit(*g, module);

    EXPECT_EQ(g->Units[module].UnitType, Turret);
    EXPECT_EQ(g->Units[module].HitPoints, 300);
    // Removed from its squad, which then was empty, and placed in the lowest free one again.
    EXPECT_EQ(g->Units[module].Squad, 1);
    EXPECT_EQ(g->Squads[2][1].MemberCount, 1);
}

TEST(Units, UnitMessagesFloatAboveVisibleUnitsOnly) {
    auto g = MakeWorld();
    const int16_t own = Make(*g, Core, 1, {400, 500, 20});  // projects to (400, 280)
    const int16_t enemy = Make(*g, PlasmaTank, 2, {400, 500, 0});
    const int16_t away = Make(*g, PlasmaTank, 1, {400, 2000, 0});

    // An own unit with the last argument false, so being out of view is the one reason to refuse.
    // The next call is the reverse: a visible unit, refused because the argument limits the
    // message to own units.
    ShowUnitMessage(*g, away, "off screen", 0xFFFFFF, false);
    ShowUnitMessage(*g, enemy, "not ours", 0xFFFFFF, true);
    EXPECT_EQ(ActiveMessages(*g), 0);

    ShowUnitMessage(*g, own, "hello", 0x123456, true);
    const Message* m = FindMessage(*g, "hello");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->X, 384.0f);  // shifted left by the type's size, 16
    EXPECT_EQ(m->Y, 280.0f);
    EXPECT_EQ(m->Life, 40);
    EXPECT_EQ(m->Size, 7);
    EXPECT_EQ(m->Colour, 0x123456);
    // 1 / 40, matching the life of 40.
    EXPECT_FLOAT_EQ(m->Fade, 0.025f);
    EXPECT_FLOAT_EQ(m->VY, -0.6f);
    EXPECT_EQ(m->Flags, 0);
    ShowUnitMessage(*g, enemy, "anyone's", 0xFFFFFF, false);
    EXPECT_NE(FindMessage(*g, "anyone's"), nullptr);
}

TEST(Units, SelfDestructDownsAircraftAndDestroysTheRest) {
    auto g = MakeWorld();
    const int16_t jet = Make(*g, Interceptor, 1, {400, 500, 95});
    const int16_t tank = Make(*g, PlasmaTank, 1);
    const int16_t idle = Make(*g, PlasmaTank, 1);
    const int16_t foreign = Make(*g, PlasmaTank, 2);
    // The idle tank is left unselected and the foreign one is selected but belongs to player 2, so
    // each fails one of the two conditions.
    for (int16_t u : {jet, tank, foreign})
        g->Units[u].Selected = true;

    SelfDestructSelection(*g, 1);

    EXPECT_EQ(g->Units[jet].Active, UnitActive);
    // The aircraft is not removed at once: it stays active and falls.
    EXPECT_TRUE(g->Units[jet].Falling);
    EXPECT_EQ(g->Units[tank].Active, 0);
    EXPECT_EQ(g->Units[idle].Active, UnitActive);
    EXPECT_EQ(g->Units[foreign].Active, UnitActive);
}

TEST(Units, DecloakBlocksTheCloakAndClearsTheWishOnlyWhenAsked) {
    auto g = MakeWorld();
    const int16_t u = Make(*g, 10, 1);
    g->Units[u].Cloaked = true;
    g->Units[u].CloakWanted = true;
    Decloak(*g, u, false);
    EXPECT_FALSE(g->Units[u].Cloaked);
    EXPECT_TRUE(g->Units[u].CloakWanted);
    EXPECT_EQ(g->Units[u].CloakBlockTimer, 65);
    // The unit is already uncloaked, yet the call still has to clear the wish.
    Decloak(*g, u, true);
    EXPECT_FALSE(g->Units[u].CloakWanted);
}
