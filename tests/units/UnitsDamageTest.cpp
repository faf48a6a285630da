/*
 * Exercises DamageUnit through hit points, push, cloak, falling aircraft and the attacker's
 * experience, and AddExperience through the levels it grants. A test builds a world, creates
 * units, sets RandomSeed where chance matters, strikes, then reads back the unit record and
 * messages. DamageUnit also reads the projectile named by LastDetonated, which supplies the knock
 * factor and the direction of the push, so that record must be in place before the hit.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "units/Units.h"

namespace {

struct DamageWorld {
    std::unique_ptr<Game> g = MakeWorld();

    DamageWorld() {
        // The last detonation was a Firestorm round (a direct weapon, knock factor 200).
        g->Projectiles[0] = {false, {}, {1, 0, 0}, 16, 0, 0, false, 0};
        // An index into Projectiles. The record is used although its Active flag is false, and its
        // velocity of (1, 0, 0) puts the whole push on x.
        g->LastDetonated = 0;
    }
    // Returns the slot number. Slots are handed out from 1, which leaves 0 free to mean "no
    // attacker" in the DamageUnit calls.
    int16_t Make(uint8_t type, uint8_t owner = 2, Vector3 at = {400, 500, 0}) {
        return CreateUnit(*g, type, at, owner);
    }
};

}  // namespace

TEST(Damage, ResistanceRoundsHalfToEven) {
    struct Case {
        uint8_t type;
        int16_t damage;
        uint8_t kind;
        int16_t lost;
    };
    // The first two rows rule out cutting off the fraction; the third rules out rounding halves
    // up, which would give 11.
    const Case cases[] = {
        {ReaverTank, 10, 0, 6},   // 5.5 -> 6
        {PlasmaTank, 10, 0, 8},   // 7.5 -> 8
        {PlasmaTank, 14, 0, 10},  // 10.5 -> 10
        {Phantom, 100, 7, 0},     // immune to this kind
    };
    for (const Case& c : cases) {
        DamageWorld w;
        const int16_t u = w.Make(c.type);
        const int16_t before = w.g->Units[u].HitPoints;
        DamageUnit(*w.g, u, c.damage, c.kind, 0, false, 0);
        EXPECT_EQ(before - w.g->Units[u].HitPoints, c.lost) << int(c.type) << " " << c.damage;
    }
}

TEST(Damage, HitsUpToTheArmourAlwaysBounce) {
    // A Reaver Tank has Armour 30: a direct hit of 30 after resistance bounces whatever the draw.
    for (double r : {0.0, 0.5, 0.999}) {
        DamageWorld w;
        const int16_t u = w.Make(ReaverTank);
        w.g->RandomSeed = SeedGiving(r);
        DamageUnit(*w.g, u, 40, 1, 0, true, 0);  // 40 * 0.75 = 30
        // A bounced hit still does a tenth: 30 / 10 = 3, taking 600 to 597.
        EXPECT_EQ(w.g->Units[u].HitPoints, 597) << r;
        EXPECT_NE(FindMessage(*w.g, "Bounce!"), nullptr) << r;
    }
}

TEST(Damage, ABounceIsDecidedByArmourOverDamage) {
    // 80 * 0.75 = 60 after resistance: it bounces when the draw is below 30 / 60.
    struct Case {
        double r;
        int16_t hitPoints;
    };
    // The draw 0.4999 bounces and costs 60 / 10 = 6; 0.5 is not below the limit, so the full 60 is
    // lost.
    for (const Case& c : {Case{0.4999, 594}, Case{0.5, 540}}) {
        DamageWorld w;
        const int16_t u = w.Make(ReaverTank);
        w.g->RandomSeed = SeedGiving(c.r);
        DamageUnit(*w.g, u, 80, 1, 0, true, 0);
        EXPECT_EQ(w.g->Units[u].HitPoints, c.hitPoints) << c.r;
    }
}

TEST(Damage, ABouncedHitDoesATenthPushesHarderAndIsNeverCritical) {
    DamageWorld bounced, clean;
    const int16_t u = bounced.Make(ReaverTank);
    const int16_t attacker = bounced.Make(PlasmaTank, 1);
    bounced.g->Units[attacker].Level = 3;
    bounced.g->Units[attacker].CriticalFactor = 25;
    // 400 * 0.75 = 300 bounces with probability 30 / 300; the draw 0.05 makes it bounce.
    bounced.g->RandomSeed = SeedGiving(0.05);
    // The weapon factor of 1000 and the attacker's factor of 25 drive the critical chance up, so
    // the missing message is owed to the bounce and not to poor odds.
    DamageUnit(*bounced.g, u, 400, 1, 1000.0f, true, attacker);
    EXPECT_EQ(bounced.g->Units[u].HitPoints, 570);
    EXPECT_EQ(FindMessage(*bounced.g, "Critical Hit!!!"), nullptr);

    const int16_t v = clean.Make(ReaverTank);
    DamageUnit(*clean.g, v, 400, 1, 0, false, 0);
    EXPECT_EQ(clean.g->Units[v].HitPoints, 300);
    // knock 400 * 200 / 500 = 160, over the mass of 600, along the round's velocity.
    EXPECT_FLOAT_EQ(clean.g->Units[v].Push.x, 160.0f / 600.0f);
    // The knock starts from the 400 before resistance, not the 300 after it, and a bounce
    // multiplies the push by 1.4.
    EXPECT_FLOAT_EQ(bounced.g->Units[u].Push.x, 160.0f * 1.4f / 600.0f);
}

TEST(Damage, CriticalHitsNeedAKnownAttackerAndMultiplyByEight) {
    // Plasma Tank target (CriticalChance 0.8), weapon factor 0.005, a level-0 attacker (7):
    // chance 0.8 * 0.005 * 7 / 10 = 0.0028.
    struct Case {
        double r;
        bool withAttacker;
        int16_t lost;
    };
    // The draw 0.002 lies below 0.0028 and turns 30 into 30 * 8 = 240, while 0.003 lies above it.
    // The third row repeats the lucky draw with attacker 0, which rules a critical hit out.
    for (const Case& c : {Case{0.002, true, 240}, Case{0.003, true, 30}, Case{0.002, false, 30}}) {
        DamageWorld w;
        const int16_t u = w.Make(PlasmaTank);
        const int16_t attacker = w.Make(PlasmaTank, 1);
        w.g->RandomSeed = SeedGiving(c.r);
        DamageUnit(*w.g, u, 30, 2, 0.005f, false, c.withAttacker ? attacker : 0);
        EXPECT_EQ(300 - w.g->Units[u].HitPoints, c.lost) << c.r;
        const bool critical = c.lost == 240;
        EXPECT_EQ(FindMessage(*w.g, "Critical Hit!!!") != nullptr, critical);
        // A critical hit leaves the push at zero; an ordinary one gives a knock of 12 over the
        // mass of 200, or 0.06.
        EXPECT_EQ(w.g->Units[u].Push.x, critical ? 0.0f : 30.0f * 200 / 500 / 200) << c.r;
    }
}

TEST(Damage, ADirectHitDoingNothingDrawsNoBounce) {
    DamageWorld w;
    const int16_t u = w.Make(Phantom);
    // Kept to show that no draw is taken once resistance has cut the damage to zero. An extra draw
    // would shift the random results that follow.
    const uint32_t seed = w.g->RandomSeed;
    DamageUnit(*w.g, u, 100, 7, 0, true, 0);
    EXPECT_EQ(w.g->RandomSeed, seed);
    EXPECT_EQ(w.g->Units[u].HitPoints, 80);
    EXPECT_EQ(w.g->Units[u].CloakBlockTimer, 65) << "any hit breaks the cloak";
}

TEST(Damage, AShotDownAircraftUsuallyFallsUnlessHitTooHard) {
    struct Case {
        int16_t damage;
        double r;
        bool falls;
        bool alive;
    };
    // From 10 hit points, damage 70 ends exactly at -60 and 69 just above it. The draw of 0.0 in
    // those rows would allow a fall, so the hit points alone decide.
    const Case cases[] = {
        {40, 0.79, true, true},   // -30, draw below 0.8
        {40, 0.8, false, false},  // -30, draw too high: blown apart
        {70, 0.0, false, false},  // -60: never falls
        {69, 0.0, true, true},    // -59
    };
    for (const Case& c : cases) {
        DamageWorld w;
        const int16_t u = w.Make(Interceptor, 2, {400, 500, 95});
        w.g->Units[u].HitPoints = 10;
        w.g->RandomSeed = SeedGiving(c.r);
        DamageUnit(*w.g, u, c.damage, 0, 0, false, 0);
        EXPECT_EQ(w.g->Units[u].Falling, c.falls) << c.damage << " " << c.r;
        // A falling aircraft stays active in its slot, while one blown apart is gone at once.
        EXPECT_EQ(w.g->Units[u].Active != 0, c.alive) << c.damage << " " << c.r;
    }
}

TEST(Damage, ABlastPullsTowardsTheDetonation) {
    DamageWorld w;
    const int16_t u = w.Make(PlasmaTank);
    // A Turret round (blast radius 40, knock factor 100) bursting 10 to the unit's east.
    w.g->Projectiles[5] = {false, {410, 500, 0}, {-3, 0, 0}, 3, u, 0, false, 0};
    // Replaces the constructor's round. This one flies west, so a push to the east proves that a
    // blast goes by position and not by velocity.
    w.g->LastDetonated = 5;
    DamageUnit(*w.g, u, 100, 0, 0, false, 0);
    // knock 100 * 100 / 500 = 20, over the mass of 200, times 5 along the unit distance.
    EXPECT_FLOAT_EQ(w.g->Units[u].Push.x, 20.0f / 200.0f * 5.0f);
    EXPECT_EQ(w.g->Units[u].Push.y, 0.0f);

    // At the detonation point itself there is no direction to pull in.
    w.g->Units[u].Push = {};
    // The distance is now zero, and dividing by it would give NaN, which fails the comparison
    // below. Two hits of 75 leave the tank alive at 150.
    w.g->Projectiles[5].Position = w.g->Units[u].Position;
    DamageUnit(*w.g, u, 100, 0, 0, false, 0);
    EXPECT_EQ(w.g->Units[u].Push.x, 0.0f);
}

TEST(Damage, ExperienceIsPaidByRankForTheDamageDone) {
    DamageWorld w;
    const int16_t core = w.Make(Core, 2);
    const int16_t tank = w.Make(PlasmaTank, 1);
    DamageUnit(*w.g, core, 30, 0, 0, false, tank);  // 30 points at 5 / 3 a point
    EXPECT_EQ(w.g->Units[tank].Experience, 50);
}

TEST(Damage, LevelsChangeJustAboveEachThresholdAndAnnounceOnlyOwnUnits) {
    struct Case {
        int32_t experience;
        int32_t level;
        int16_t spread, critical, dodge, evasion, reload;
    };
    // The limits 200, 1000 and 5000 still belong to the lower level. The last row climbs from
    // level 0 to 3 in one call, yet posts a single message.
    const Case cases[] = {
        {200, 0, 14, 7, 5, 5, 10},  {201, 1, 10, 10, 10, 3, 8}, {1000, 1, 10, 10, 10, 3, 8},
        {1001, 2, 6, 18, 15, 1, 6}, {5000, 2, 6, 18, 15, 1, 6}, {5001, 3, 3, 25, 25, 0, 4},
    };
    for (const Case& c : cases) {
        DamageWorld w;
        const int16_t u = w.Make(PlasmaTank, 1);
        AddExperience(*w.g, u, static_cast<float>(c.experience));
        const Unit& unit = w.g->Units[u];
        EXPECT_EQ(unit.Level, c.level) << c.experience;
        EXPECT_EQ(unit.SpreadFactor, c.spread);
        EXPECT_EQ(unit.CriticalFactor, c.critical);
        EXPECT_EQ(unit.DodgeFactor, c.dodge);
        EXPECT_EQ(unit.EvasionFactor, c.evasion);
        EXPECT_EQ(unit.ReloadFactor, c.reload);
        const std::string text = "Experience Level Gained: Lvl " + std::to_string(c.level);
        EXPECT_EQ(FindMessage(*w.g, text) != nullptr, c.level > 0) << c.experience;
        EXPECT_EQ(ActiveMessages(*w.g), c.level > 0 ? 1 : 0);
    }

    DamageWorld w;
    const int16_t enemy = w.Make(PlasmaTank, 2);
    AddExperience(*w.g, enemy, 201.0f);
    EXPECT_EQ(w.g->Units[enemy].Level, 1);
    EXPECT_EQ(ActiveMessages(*w.g), 0);
}

TEST(Damage, ARanklessAttackerGainsNothing) {
    DamageWorld w;
    const int16_t u = w.Make(PlasmaTank);
    const int16_t troop = w.Make(Troops, 1);  // the Gyrocopter's troops: an empty type of rank 0
    // Starting from 100 and not 0 lets the test catch a reset as well as a gain.
    w.g->Units[troop].Experience = 100;
    DamageUnit(*w.g, u, 30, 0, 0, false, troop);
    EXPECT_EQ(w.g->Units[u].HitPoints, 278);  // 22.5 rounds to 22
    EXPECT_EQ(w.g->Units[troop].Experience, 100);
}

TEST(Damage, AMasslessTypeIsNotPushed) {
    DamageWorld w;
    const int16_t troop = w.Make(2, 1);
    // The push is knock over mass. The knock here is 100 * 200 / 500 = 40, so dividing by a mass
    // of zero would give infinity.
    DamageUnit(*w.g, troop, 100, 0, 0, false, 0);
    EXPECT_EQ(w.g->Units[troop].Push.x, 0.0f);
}
