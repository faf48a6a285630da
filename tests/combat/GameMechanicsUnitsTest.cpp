// The per-tick unit update: falling and bouncing, the height band, arrival, facing, shot-down
// aircraft, cloak upkeep, timers, regeneration and selection flags.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"

using namespace combat_test;

namespace {

// These constants pick rows of the type table. Locomotion is given to PlainType by each test, so
// GroundType also serves as an aircraft or a hover unit below.
constexpr uint8_t GroundType = PlasmaTank;
constexpr uint8_t AirType = Interceptor;
constexpr uint8_t CloakType = Phantom;

// Off the view, so that trails and messages draw no random numbers.
constexpr Vector3 OffView{-500, -500, 0};

}  // namespace

// Runs in two phases: tick by tick until the first upward speed marks the bounce, then 400 more
// ticks in which the later bounces must die out.
TEST(UnitUpdate, GroundUnitDroppedFromAHeightFallsBouncesAndComesToRest) {
    auto g = NewBattlefield();
    UnitType& t = PlainType(*g, GroundType, LocomotionGround);
    t.Mass = 200;
    Unit& u = PlaceUnit(*g, 1, GroundType, 2, {-500, -500, 30});
    u.Velocity = {0.5f, 0, 0};
    u.Destination = {-500, -500, 0};

    float x = u.Position.x;
    bool bounced = false;
    for (int tick = 1; tick <= 400 && !bounced; ++tick) {
        const float vz = u.Velocity.z;
        const int16_t hp = u.HitPoints;
        UpdateUnits(*g);
        if (u.Velocity.z > 0) {
            // The first strike: back up at half the speed, hurt by the speed of impact.
            bounced = true;
            EXPECT_GT(u.Position.z, 0);
            // The speed of impact isn't stored anywhere, so it is worked out from the rebound,
            // which is half of it.
            const float impact = 2 * u.Velocity.z;
            // Gravity is added before the strike in the same tick, so the impact is faster than
            // the speed seen after the previous tick.
            EXPECT_GT(impact, -vz);
            // With a mass of 200 the damage is four times the impact speed, rounded: a strike at
            // 3.5 costs 14 hit points.
            EXPECT_EQ(hp - u.HitPoints, std::nearbyint(impact * t.Mass / 50));
            EXPECT_GT(hp - u.HitPoints, 0);
        } else {
            // Still falling: down faster every tick, keeping the horizontal motion it had. The
            // fall and the height band (a ground unit's ceiling is 0) each take Gravity.
            EXPECT_LT(u.Velocity.z, vz) << tick;
            EXPECT_NEAR(vz - u.Velocity.z, 2 * g->Gravity, 1e-5f) << tick;
            EXPECT_FLOAT_EQ(u.Position.x, x + 0.5f) << tick;
            x = u.Position.x;
        }
    }
    ASSERT_TRUE(bounced);
    for (int tick = 0; tick < 400; ++tick)
        UpdateUnits(*g);
    EXPECT_EQ(u.Position.z, 0);
    EXPECT_EQ(u.Velocity.z, 0);
    // A unit at rest must not be struck again by the ground on each tick, which would slowly wear
    // it down.
    const int16_t rested = u.HitPoints;
    UpdateUnits(*g);
    EXPECT_EQ(u.HitPoints, rested);
}

TEST(UnitUpdate, AircraftIsHeldInsideItsHeightBand) {
    struct Case {
        float z;
        float bandChange;  // added to the pitch-derived climb
    };
    // Runs one tick from height z and returns two differences: the vertical speed that the pitch
    // doesn't explain, and the vertical movement that the speed doesn't explain. The second must
    // be about zero, which shows that the band acts through the velocity and doesn't shift the
    // position directly.
    auto probe = [](float z) {
        auto g = NewBattlefield();
        const UnitType& t = PlainType(*g, AirType, LocomotionAir);
        Unit& u = PlaceUnit(*g, 1, AirType, 2, {-500, -500, z});
        // The destination is at the aircraft's own height and straight ahead, so neither a turn
        // nor a climb order disturbs the measurement.
        u.Destination = {-2500, -500, z};  // far ahead, on its heading of 180
        u.Heading = 180;
        u.Speed = t.MinSpeed;
        UpdateUnits(*g);
        // Pitch is read after the update, because the update may change it before deriving the
        // climb.
        const float climb = g->SinTable[u.Pitch] * u.Speed;
        return std::make_pair(u.Velocity.z - climb, u.Position.z - z - u.Velocity.z);
    };
    // Below the band the aircraft is pushed up by 0.1, inside it nothing is added, and above it
    // the same amount pulls down.
    const Case cases[] = {{10, 0.1f}, {100, 0}, {200, -0.1f}};
    for (const Case& c : cases) {
        const auto [band, moved] = probe(c.z);
        EXPECT_NEAR(band, c.bandChange, 1e-5f) << c.z;
        EXPECT_NEAR(moved, 0, 1e-4f) << c.z;
    }
}

TEST(UnitUpdate, ArrivalNeedsTheHeightOnlyForUnitsOffTheGround) {
    struct Case {
        LocomotionKind locomotion;
        Vector3 offset;  // destination minus position
        bool arrived;
    };
    // Max speed 2: arrived within 4 on each axis.
    const Case cases[] = {
        {LocomotionGround, {4, -4, 0}, true}, {LocomotionGround, {4.5f, 0, 0}, false},
        {LocomotionGround, {0, 0, 80}, true}, {LocomotionAir, {0, 0, -4}, true},
        {LocomotionAir, {0, 0, -100}, false},  // an aircraft over a ground point
        {LocomotionHover, {1, 1, 5}, false},
    };
    for (const Case& c : cases) {
        auto g = NewBattlefield();
        UnitType& t = PlainType(*g, GroundType, c.locomotion);
        // The tolerance is twice the maximum speed and includes its limit: with a speed of 2, an
        // offset of 4 has arrived and 4.5 has not.
        t.MaxSpeed = 2;
        // The unit stands at height 100 in all cases. An offset of 80 in height is ignored for
        // ground locomotion, while 5 is already too much for a hover unit.
        Unit& u = PlaceUnit(*g, 1, GroundType, 2, {100, 100, 100});
        u.Destination = {100 + c.offset.x, 100 + c.offset.y, 100 + c.offset.z};
        EXPECT_EQ(HasArrived(*g, 1), c.arrived)
            << int(c.locomotion) << " " << c.offset.x << "," << c.offset.y << "," << c.offset.z;
    }
}

TEST(UnitUpdate, ArrivedUnitStopsTurningAndSettlesAtItsMinimumSpeed) {
    for (LocomotionKind locomotion : {LocomotionGround, LocomotionAir}) {
        auto g = NewBattlefield();
        const UnitType& t = PlainType(*g, GroundType, locomotion);
        const float z = locomotion == LocomotionAir ? 100.0f : 0.0f;
        Unit& u = PlaceUnit(*g, 1, GroundType, 2, {-500, -500, z});
        u.Heading = 30;
        u.Speed = t.MaxSpeed;
        // Slowing from 2 by 0.1 a tick takes at most 20 ticks, so 40 are enough to reach the
        // minimum speed.
        for (int tick = 0; tick < 40; ++tick) {
            // Must be repeated before each update, since the unit keeps moving and would leave a
            // fixed destination behind.
            u.Destination = u.Position;  // always arrived
            UpdateUnits(*g);
            EXPECT_EQ(u.Heading, 30);
        }
        EXPECT_FLOAT_EQ(u.Speed, t.MinSpeed) << int(locomotion);
    }
}

// Heading 90 points along +y, so (500, 400) lies 180 degrees off. Even an arc of 180 doesn't
// include it, because the error has to be strictly smaller than the arc.
TEST(UnitUpdate, PointStraightBehindIsNeverFaced) {
    for (int16_t arc : {1, 45, 90, 179, 180}) {
        auto g = NewBattlefield();
        PlainType(*g, GroundType, LocomotionGround).FiringArc = arc;
        Unit& u = PlaceUnit(*g, 1, GroundType, 2, {500, 500, 0});
        u.Heading = 90;
        EXPECT_FALSE(IsFacing(*g, 1, {500, 400, 0})) << arc;
        // The stored error is limited to the arc: with an arc of 45, a point 180 degrees off
        // leaves 45 in AimError.
        EXPECT_EQ(u.AimError, arc) << arc;
        EXPECT_TRUE(IsFacing(*g, 1, {500, 600, 0})) << arc;
        EXPECT_EQ(u.AimError, 0);
    }
    auto g = NewBattlefield();
    PlainType(*g, GroundType, LocomotionGround).FiringArc = 30;
    // At heading 0 the angle to the point is the whole error, so the two points below lie on
    // either side of the rounding step at 29.5 degrees.
    PlaceUnit(*g, 1, GroundType, 2, {0, 0, 0});
    EXPECT_TRUE(IsFacing(*g, 1, {100, 56, 0}));   // 29.2 degrees off counts as 29: inside
    EXPECT_FALSE(IsFacing(*g, 1, {100, 57, 0}));  // 29.7 counts as 30: outside, strictly
}

TEST(UnitUpdate, ShotDownAircraftFallOddSlotsFasterAndOnlyTheyBreakUp) {
    for (int16_t slot : {7, 8}) {
        auto g = NewBattlefield();
        PlainType(*g, AirType, LocomotionAir);
        Unit& u = PlaceUnit(*g, slot, AirType, 2, {-500, -500, 100});
        u.Destination = {-2500, -500, 100};
        u.Heading = 180;
        u.Speed = 2;
        // Falling is set directly while the hit points stay as they were, so an aircraft that
        // vanishes in this tick has broken up and wasn't finished by damage.
        u.Falling = true;
        // The draws are Mayday, going down, then the break-up roll of an odd slot.
        NextDrawIs(*g, 0.01f, 2);
        UpdateUnits(*g);
        const bool odd = slot % 2 == 1;
        // Slot 7 sinks at 3 a tick and slot 8 at half that.
        EXPECT_FLOAT_EQ(u.Velocity.z, odd ? -3.0f : -1.5f) << slot;
        // The low draw makes the odd slot break up at once. The even slot meets the same draw and
        // survives, as it makes no such roll.
        EXPECT_EQ(u.Active != 0, !odd) << slot;
    }
}

TEST(UnitUpdate, EvenSlotShotDownAircraftAlwaysReachesTheGround) {
    auto g = NewBattlefield();
    PlainType(*g, AirType, LocomotionAir);
    Unit& u = PlaceUnit(*g, 8, AirType, 2, {-500, -500, 100});
    u.Destination = {-2500, -500, 100};
    u.Heading = 180;
    u.Speed = 2;
    u.HitPoints = -10;  // shot down
    u.Falling = true;
    int ticks = 0;
    float z = u.Position.z;
    while (u.Active != 0 && ticks < 500) {
        // Taken before the update, so after the loop z is the height from which the aircraft
        // entered its last tick.
        z = u.Position.z;
        UpdateUnits(*g);
        ++ticks;
    }
    // It skids along the ground, each strike hurting it, until one of them finishes it.
    EXPECT_EQ(u.Active, 0);
    EXPECT_LT(z, 2);
    // Sinking 1.5 a tick from a height of 100 takes about 67 ticks, so an end before tick 60 would
    // mean it was lost in the air.
    EXPECT_GT(ticks, 60);
}

TEST(UnitUpdate, CloakCostsMoreThanTheCreditsLeftSwitchesItOff) {
    struct Case {
        float credits;
        bool cloaked;
        float creditsAfter;
    };
    // The credits must exceed the cost: exactly 5 isn't enough for a cost of 5 and nothing is
    // taken, while 5.5 pays and leaves 0.5.
    const Case cases[] = {{5, false, 5}, {5.5f, true, 0.5f}, {100, true, 95}};
    for (const Case& c : cases) {
        auto g = NewBattlefield();
        UnitType& t = PlainType(*g, CloakType, LocomotionGround);
        t.CloakCapable = true;
        t.CloakCost = 5;
        Unit& u = PlaceUnit(*g, 5, CloakType, 2, OffView);
        u.CloakWanted = true;
        u.Cloaked = true;
        g->Players[2].Credits = c.credits;
        g->TickCount = 20;  // 20 + 5 is a multiple of 25: slot 5 pays on this tick
        UpdateUnits(*g);
        EXPECT_EQ(u.Cloaked, c.cloaked) << c.credits;
        // The wish is dropped along with the cloak, so new credits alone don't bring it back.
        EXPECT_EQ(u.CloakWanted, c.cloaked) << c.credits;
        EXPECT_FLOAT_EQ(g->Players[2].Credits, c.creditsAfter) << c.credits;
        // Losing the cloak starts the same 65-tick block that firing does.
        EXPECT_EQ(u.CloakBlockTimer, c.cloaked ? 0 : 65) << c.credits;
    }
}

TEST(UnitUpdate, CloakIsPaidOnlyOnTheSlotsOwnTick) {
    auto g = NewBattlefield();
    UnitType& t = PlainType(*g, CloakType, LocomotionGround);
    t.CloakCapable = true;
    t.CloakCost = 5;
    Unit& u = PlaceUnit(*g, 5, CloakType, 2, OffView);
    u.CloakWanted = true;
    g->Players[2].Credits = 100;
    int paid = 0;
    // Slot 5 pays on ticks 20, 45, 70 and 95, four times in a hundred ticks.
    for (int16_t tick = 0; tick < 100; ++tick) {
        g->TickCount = tick;
        const float before = g->Players[2].Credits;
        UpdateUnits(*g);
        // The cloak is on from tick 0, before the first payment on tick 20.
        EXPECT_TRUE(u.Cloaked);
        if (g->Players[2].Credits < before) {
            ++paid;
            EXPECT_EQ((tick + 5) % 25, 0) << tick;
        }
    }
    EXPECT_EQ(paid, 4);
}

// The cloak returns in the same update that uses up the timer: with a timer of 3, two updates
// leave the unit visible and the third hides it.
TEST(UnitUpdate, BlockedCloakStaysOffUntilTheTimerRunsOut) {
    auto g = NewBattlefield();
    PlainType(*g, CloakType, LocomotionGround).CloakCapable = true;
    Unit& u = PlaceUnit(*g, 3, CloakType, 2, OffView);
    u.CloakWanted = true;
    u.CloakBlockTimer = 3;
    // 1 + 3 isn't a multiple of 25, so no upkeep falls due.
    g->TickCount = 1;
    for (int tick = 1; tick <= 2; ++tick) {
        UpdateUnits(*g);
        EXPECT_FALSE(u.Cloaked) << tick;
    }
    UpdateUnits(*g);
    EXPECT_TRUE(u.Cloaked);
}

TEST(UnitUpdate, TimersRegenerationAndPushDamping) {
    auto g = NewBattlefield();
    UnitType& t = PlainType(*g, GroundType, LocomotionGround);
    t.Regeneration = 7;
    t.MaxHitPoints = 100;
    Unit& u = PlaceUnit(*g, 1, GroundType, 2, OffView);
    u.HitPoints = 90;
    u.ReloadTimer = 2;
    u.StunTimer = 1;
    // A timer already at zero must stay there and not count below it.
    u.TurnTimer = 0;
    // Push keeps 0.7 of its value per tick, and a component that ends up smaller than 0.05 becomes
    // zero: -0.06 turns into -0.042 and is dropped, so the unit doesn't creep on.
    u.Push = {1, -0.06f, 0};
    g->TickCount = 24;
    UpdateUnits(*g);
    EXPECT_EQ(u.ReloadTimer, 1);
    EXPECT_EQ(u.StunTimer, 0);
    EXPECT_EQ(u.TurnTimer, 0);
    EXPECT_EQ(u.HitPoints, 90);  // not a multiple of 25
    EXPECT_FLOAT_EQ(u.Push.x, 0.7f);
    EXPECT_EQ(u.Push.y, 0);  // 0.042 is below 0.05
    // The unit moves by the damped push of 0.7, not by the 1 it started the tick with.
    EXPECT_FLOAT_EQ(u.Position.x, -500 + 0.7f);
    // Regeneration runs on multiples of 25 whatever the slot, unlike cloak upkeep, which is
    // shifted by the slot number.
    g->TickCount = 25;
    UpdateUnits(*g);
    EXPECT_EQ(u.HitPoints, 97);
    g->TickCount = 50;
    UpdateUnits(*g);
    // 97 + 7 would be 104.
    EXPECT_EQ(u.HitPoints, 100);     // limited to the maximum
    EXPECT_EQ(u.PrevHitPoints, 97);  // taken before the regeneration
}

TEST(UnitUpdate, SelectionFlagsAreRebuiltForTheHumanPlayer) {
    auto g = NewBattlefield();
    PlainType(*g, GroundType, LocomotionGround);
    PlainType(*g, CloakType, LocomotionGround).CloakCapable = true;
    PlainType(*g, TurretModule, LocomotionGround).DeploysTo = Turret;
    // Leftover flags with nothing selected: the update must build the set from zero, because
    // merely adding flags would leave these standing.
    g->Players[1].SelectionFlags = SelectedAny | SelectedCanCloak | SelectedCanDeploy;
    UpdateUnits(*g);
    EXPECT_EQ(g->Players[1].SelectionFlags, 0);

    PlaceUnit(*g, 1, GroundType, 1, OffView).Selected = true;
    PlaceUnit(*g, 2, CloakType, 1, OffView).Selected = true;
    // If ownership were ignored, this unit would add SelectedCanDeploy to the result below.
    PlaceUnit(*g, 3, TurretModule, 2, OffView).Selected = true;  // not the human player's
    UpdateUnits(*g);
    EXPECT_EQ(g->Players[1].SelectionFlags, SelectedAny | SelectedCanCloak);
    PlaceUnit(*g, 4, TurretModule, 1, OffView).Selected = true;
    UpdateUnits(*g);
    EXPECT_EQ(g->Players[1].SelectionFlags, SelectedAny | SelectedCanCloak | SelectedCanDeploy);
}

// There is no holding branch: a unit already at the wanted speed slows by one step and gains it
// back on a later tick. Both limits cut the step short, so 1.95 + 0.1 ends at 2 and 0.55 - 0.1 at
// 0.5.
TEST(UnitUpdate, SpeedHuntsAroundTheWantedValueWithinItsLimits) {
    struct Case {
        float speed, wanted, after;
    };
    // Max 2, min 0.5, acceleration 0.1.
    const Case cases[] = {
        {1, 1.5f, 1.1f}, {1, 1, 0.9f}, {1.95f, 3, 2}, {0.55f, 0, 0.5f}, {0.5f, 0.5f, 0.5f},
    };
    // A new battlefield for each case, so a single AdjustSpeed call is measured from the speed
    // given.
    for (const Case& c : cases) {
        auto g = NewBattlefield();
        UnitType& t = PlainType(*g, GroundType, LocomotionGround);
        t.MinSpeed = 0.5f;
        Unit& u = PlaceUnit(*g, 1, GroundType, 2, OffView);
        u.Speed = c.speed;
        AdjustSpeed(*g, 1, c.wanted);
        EXPECT_FLOAT_EQ(u.Speed, c.after) << c.speed << " towards " << c.wanted;
    }
}

TEST(UnitUpdate, TurningIsRateLimitedAndFrozenAfterFiring) {
    auto g = NewBattlefield();
    PlainType(*g, AirType, LocomotionAir).TurnRate = 4;
    Unit& u = PlaceUnit(*g, 1, AirType, 2, {0, 0, 100});
    u.Heading = 350;
    // From heading 350 the short way to 90 leads up through 0, so the first step of 4 gives 354
    // and the bank shows the same 4.
    Vector3 p{0, 100, 100};  // heading 90, level
    TurnTowards(*g, 1, true, p, false);
    EXPECT_EQ(u.Heading, 354);
    EXPECT_EQ(u.Bank, 4);
    EXPECT_EQ(u.Pitch, 0);
    // TurnTowards changes the point it is given, which is why the points are named variables and
    // their heights can be checked afterwards.
    Vector3 low{100, 0, 0};  // below the band: aimed at its floor of 60
    TurnTowards(*g, 1, true, low, false);
    EXPECT_EQ(low.z, 60);
    // From height 100 to the floor of 60 is 40 down over 100 across, about 22 degrees, stored as
    // 360 - 22. Pitch takes this in one call, without the limit of 4 that holds for the heading.
    EXPECT_EQ(u.Pitch, 338);  // 22 degrees down
    u.TurnTimer = 5;
    // Lies at heading 180, far from the current 358, so without the timer the heading would have
    // changed.
    Vector3 ahead{-100, 0, 100};
    TurnTowards(*g, 1, true, ahead, false);
    EXPECT_EQ(u.Heading, 358);  // frozen where the previous turn left it
    EXPECT_EQ(u.Bank, 0);
}
