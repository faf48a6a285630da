// What the sound hears in the game: each change a tick can make, made by hand between two
// readings, and the sound events it gives; then whole games, which sound without being
// changed by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSound.h"
#include "app/InputScript.h"
#include "app/Records.h"
#include "app/SoundCues.h"
#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "seam/Keys.h"

#include "WorldFixture.h"
#include "combat/CombatFixture.h"

namespace {

using combat_test::PlaceUnit;

// Ours at the middle of the view, theirs to its right; aircraft of both above them.
constexpr int16_t OwnTank = 1;
constexpr int16_t EnemyTank = 2;
constexpr int16_t OwnAircraft = 3;
constexpr int16_t OwnPhantom = 4;
constexpr int16_t EnemyPhantom = 5;
constexpr int16_t FarTank = 6;  // theirs, far off the view to the right

// InitButtons is called because the button cases below press entries of g.Buttons. Each caller
// gets a world of its own and may change it freely.
std::unique_ptr<Game> Battlefield() {
    std::unique_ptr<Game> g = MakeWorld();
    InitButtons(*g);
    // The camera at (0, 0): a ground point (x, y) shows at (x, 0.6 y).
    PlaceUnit(*g, OwnTank, PlasmaTank, 1, {400, 500, 0});
    PlaceUnit(*g, EnemyTank, PlasmaTank, 2, {600, 500, 0});
    // At height 100, while the tanks and the phantoms stand on the ground at 0.
    PlaceUnit(*g, OwnAircraft, Interceptor, 1, {300, 400, 100});
    PlaceUnit(*g, OwnPhantom, Phantom, 1, {200, 500, 0});
    PlaceUnit(*g, EnemyPhantom, Phantom, 2, {700, 500, 0});
    PlaceUnit(*g, FarTank, PlasmaTank, 2, {2500, 500, 0});
    g->Tick = 100;
    return g;
}

// CurrentAttacker has to be set first, as SpawnProjectile is not told who shoots. The shot starts
// where the shooter stands, which is also where its sound is expected.
int16_t Fire(Game& g, uint8_t weapon, int16_t from, int16_t at, int16_t timeLeft) {
    g.CurrentAttacker = from;
    return SpawnProjectile(g, weapon, g.Units[from].Position, {1, 0, 0}, at, timeLeft);
}

// One row of the table: Before prepares the world ahead of the first reading, During makes the
// change to be heard, and Heard lists the sounds in the order they must come. An empty Before or
// Heard means no preparation or silence.
struct Change {
    const char* What;
    std::function<void(Game&)> Before;  // the state the last tick left, if it differs
    std::function<void(Game&)> During;  // what the tick did
    std::vector<SoundKind> Heard;
};

std::vector<SoundKind> Kinds(const SoundCues& cues) {
    std::vector<SoundKind> kinds;
    for (int32_t i = 0; i < cues.EventCount(); ++i)
        kinds.push_back(cues.Events()[i].Kind);
    return kinds;
}

// Turns the kinds into their numbers in one line of text, so that a failed comparison shows both
// whole lists.
std::string Names(const std::vector<SoundKind>& kinds) {
    std::string text;
    for (SoundKind k : kinds)
        text += std::to_string(static_cast<int>(k)) + " ";
    return text;
}

// The events `change` gives, and the game after it.
std::vector<SoundKind> Hear(const Change& c, std::unique_ptr<Game>* after = nullptr,
                            std::unique_ptr<SoundCues>* heard = nullptr) {
    // A new battlefield each time, so no row of the table hears anything from another.
    std::unique_ptr<Game> g = Battlefield();
    if (c.Before)
        c.Before(*g);
    auto cues = std::make_unique<SoundCues>();
    // Start takes the reading that AfterTick compares with. What Before did is part of it and
    // gives no sound; only what During does afterwards can.
    cues->Start(*g);
    c.During(*g);
    // The tick is counted by hand because RunTick is not called. The rest of the game stands
    // still, so each sound comes from During alone.
    ++g->Tick;
    cues->AfterTick(*g);
    std::vector<SoundKind> kinds = Kinds(*cues);
    if (after != nullptr)
        *after = std::move(g);
    if (heard != nullptr)
        *heard = std::move(cues);
    return kinds;
}

// Sounds are found by comparing two states of the game, so many rows come in pairs: a change that
// sounds, and the same state held on or ended another way that must not.
TEST(SoundCues, EachChangeOfATickGivesItsSounds) {
    const Vector3 far{2500, 2500, 0};
    // The scatter radius shows the pattern. Going from 0 to 8 sounds and from 32 to 40 sounds, but
    // from 8 to 16 does not, and falling from 48 back to 0 does not either.
    const Change changes[] = {
        {"nothing", nullptr, [](Game&) {}, {}},
        {"a Plasma Tank fires",
         nullptr,
         [](Game& g) { Fire(g, PlasmaWeapon, OwnTank, EnemyTank, 18); },
         {SoundKind::PlasmaShot}},
        {"a shot flies on",
         [](Game& g) { Fire(g, PlasmaWeapon, OwnTank, EnemyTank, 18); },
         [](Game& g) { --g.Projectiles[0].TimeLeft; },
         {}},
        {"a shot strikes before its time is up",
         [](Game& g) { Fire(g, ReaverWeapon, OwnTank, EnemyTank, 50); },
         [](Game& g) { FreeProjectile(g, 0); },
         {SoundKind::Explosion}},
        {"a homing shot runs out of time",
         [](Game& g) { Fire(g, PlasmaWeapon, OwnTank, EnemyTank, 1); },
         [](Game& g) { FreeProjectile(g, 0); },
         {}},
        {"an air burst at the end of its time",
         [](Game& g) { Fire(g, GyrocopterWeapon, OwnTank, EnemyTank, 1); },
         [](Game& g) { FreeProjectile(g, 0); },
         {SoundKind::Explosion}},
        {"an instant hit lands",
         [](Game& g) { Fire(g, LightningWeapon, OwnTank, EnemyTank, 1); },
         [](Game& g) { FreeProjectile(g, 0); },
         {SoundKind::Explosion}},
        {"a homing shot taken away far from its target, destroyed elsewhere",
         [](Game& g) { Fire(g, PlasmaWeapon, OwnTank, FarTank, 30); },
         [](Game& g) {
             // The shot vanishes with 30 ticks left, which near its target would be a hit. Here
             // the target is at x 2500 and the shot still at 400, so it was dropped because its
             // target is gone, and only the lost unit is heard.
             g.Units[FarTank].Active = 0;
             FreeProjectile(g, 0);
         },
         {SoundKind::UnitLost}},
        {"a slot's shot replaced by a new one in one tick",
         [](Game& g) { Fire(g, PlasmaWeapon, OwnTank, EnemyTank, 5); },
         [](Game& g) {
             // The slot holds a shot both before and after the tick, so looking at whether it is
             // in use would show no change. The new shot must still be heard, and the one it
             // replaced gives no explosion.
             FreeProjectile(g, 0);
             Fire(g, ReaverWeapon, EnemyTank, OwnTank, 100);
         },
         {SoundKind::CannonShot}},
        {"an enemy destroyed",
         nullptr,
         [](Game& g) { DestroyUnit(g, EnemyTank); },
         {SoundKind::UnitLost, SoundKind::Debris}},
        {"one of ours destroyed",
         nullptr,
         [](Game& g) { DestroyUnit(g, OwnTank); },
         {SoundKind::OwnUnitLost, SoundKind::Debris}},
        {"an aircraft shot down falls",
         nullptr,
         [](Game& g) { g.Units[OwnAircraft].Falling = true; },
         {SoundKind::AircraftFalling}},
        {"ours cloaks",
         nullptr,
         [](Game& g) { g.Units[OwnPhantom].Cloaked = true; },
         {SoundKind::CloakOn}},
        {"ours decloaks",
         [](Game& g) { g.Units[OwnPhantom].Cloaked = true; },
         [](Game& g) { Decloak(g, OwnPhantom, true); },
         {SoundKind::CloakOff}},
        {"theirs cloaks, unheard",
         nullptr,
         [](Game& g) { g.Units[EnemyPhantom].Cloaked = true; },
         {}},
        {"a hit bounces off the armour",
         nullptr,
         [](Game& g) { ShowUnitMessage(g, EnemyTank, BounceText, 0x00FF00, false); },
         {SoundKind::Bounce}},
        {"a critical hit",
         nullptr,
         [](Game& g) { ShowUnitMessage(g, EnemyTank, CriticalHitText, 0x0000FF, false); },
         {SoundKind::CriticalHit}},
        {"another message",
         nullptr,
         [](Game& g) { ShowUnitMessage(g, EnemyTank, "Miss!", 0xA0A020, false); },
         {}},
        {"a bounce's message ages",
         [](Game& g) { ShowUnitMessage(g, EnemyTank, BounceText, 0x00FF00, false); },
         [](Game& g) { AgeMessages(g); },
         {}},
        {"a meteor strike is called",
         nullptr,
         [far](Game& g) { MeteorStrike(g, far); },
         {SoundKind::MeteorWarning}},
        {"two strikes in one tick warn once",
         nullptr,
         [far](Game& g) {
             // Both strikes are new in this tick, yet the warning is given once for the tick and
             // not once for each strike.
             MeteorStrike(g, far);
             MeteorStrike(g, far);
         },
         {SoundKind::MeteorWarning}},
        {"a meteor falls on",
         [far](Game& g) { SpawnMeteor(g, far); },
         [](Game& g) { g.Meteors[1].Position.z -= 10; },
         {}},
        {"a meteor lands",
         [](Game& g) {
             // At height 5 and falling 10 a tick, the meteor passes the ground in the single
             // MoveMeteors call below.
             Meteor& m = g.Meteors[1];
             m.Active = true;
             m.Position = {2500, 2500, 5};
             m.Velocity = {1, 1, -10};
             m.Payload = 2000;
         },
         [](Game& g) { MoveMeteors(g); },
         {SoundKind::MeteorImpact}},
        {"a button is pressed",
         nullptr,
         [](Game& g) { g.Buttons[0].Pressed = PressedLeft; },
         {SoundKind::ButtonPressed}},
        {"a button held down",
         [](Game& g) { g.Buttons[0].Pressed = PressedLeft; },
         [](Game&) {},
         {}},
        {"a squad button let go",
         [](Game& g) { g.Buttons[SquadButtonsFirst].Pressed = PressedLeft; },
         [](Game& g) { g.Buttons[SquadButtonsFirst].Pressed = NotPressed; },
         {SoundKind::SquadSelected}},
        {"a squad button let go by the right button, which does nothing",
         [](Game& g) { g.Buttons[SquadButtonsFirst].Pressed = PressedRight; },
         [](Game& g) { g.Buttons[SquadButtonsFirst].Pressed = NotPressed; },
         {}},
        {"a production button let go",
         [](Game& g) { g.Buttons[0].Pressed = PressedLeft; },
         [](Game& g) { g.Buttons[0].Pressed = NotPressed; },
         {}},
        {"Shift and 3",
         nullptr,
         [](Game& g) {
             // Only Keys is set, and PrevKeys still has both keys up, which makes this a fresh
             // press. Shift is needed as well: the 3 alone, further below, selects no squad.
             g.Keys[KeyLeftShift] = true;
             g.Keys[KeyDigit3] = true;
         },
         {SoundKind::SquadSelected}},
        {"Shift and 3 held on",
         [](Game& g) {
             // The keys are down before the first reading, and During copies them into PrevKeys as
             // a following tick would. They are then held rather than newly pressed, and stay
             // silent.
             g.Keys[KeyLeftShift] = true;
             g.Keys[KeyDigit3] = true;
         },
         [](Game& g) { g.PrevKeys = g.Keys; },
         {}},
        {"3 alone", nullptr, [](Game& g) { g.Keys[KeyDigit3] = true; }, {}},
        {"the scatter radius starts growing",
         nullptr,
         [](Game& g) { g.DivergenceDistance = 8; },
         {SoundKind::ScatterRadius}},
        {"the scatter radius grows on",
         [](Game& g) { g.DivergenceDistance = 8; },
         [](Game& g) { g.DivergenceDistance = 16; },
         {}},
        {"the scatter radius reaches the next step",
         [](Game& g) { g.DivergenceDistance = 32; },
         [](Game& g) { g.DivergenceDistance = 40; },
         {SoundKind::ScatterRadius}},
        {"X let go",
         [](Game& g) { g.DivergenceDistance = 48; },
         [](Game& g) { g.DivergenceDistance = 0; },
         {}},
        {"the unit under construction comes out",
         [](Game& g) { StartConstruction(g, 1, Scavenger); },
         [](Game& g) {
             // Two things happen together: the queue stops being busy and a unit of the type it
             // was building appears. The next row has a unit of another type with the queue still
             // busy, and that is not a completed construction.
             g.ProductionQueues[1].Busy = false;
             PlaceUnit(g, 10, Scavenger, 1, {100, 100, 0});
         },
         {SoundKind::ConstructionComplete}},
        {"a unit of ours that was not under construction",
         [](Game& g) { StartConstruction(g, 1, Scavenger); },
         [](Game& g) {
             PlaceUnit(g, 10, PlasmaTank, 1, {100, 100, 0});
         },
         {}},
        {"a computer player's unit comes out",
         [](Game& g) { StartConstruction(g, 2, Scavenger); },
         [](Game& g) {
             // The same change as for our own Scavenger, but for player 2. Construction is told
             // only for player 1, the one at the keyboard.
             g.ProductionQueues[2].Busy = false;
             PlaceUnit(g, 10, Scavenger, 2, {100, 100, 0});
         },
         {}},
        {"a new tech level",
         nullptr,
         [](Game& g) { ++g.Players[1].TechLevel; },
         {SoundKind::TechLevelReached}},
        {"a computer player's tech level, unheard",
         nullptr,
         [](Game& g) { ++g.Players[2].TechLevel; },
         {}},
        {"research waits for credits",
         [](Game& g) {
             // Research was already under way at the first reading and During leaves the 800 as it
             // is. An amount that does not fall over a tick means that nothing could be paid.
             g.Players[1].Researching = true;
             g.Players[1].ResearchLeft = 800;
         },
         [](Game&) {},
         {SoundKind::ResearchPaused}},
        {"research pays",
         [](Game& g) {
             // During brings the amount from 800 to 795. That is progress, so no pause is told.
             g.Players[1].Researching = true;
             g.Players[1].ResearchLeft = 800;
         },
         [](Game& g) { g.Players[1].ResearchLeft -= 5; },
         {}},
        {"research just started",
         nullptr,
         [](Game& g) {
             // Research begins within the tick, so there is no earlier amount to compare the 800
             // with, and it must not be taken for a pause.
             g.Players[1].Researching = true;
             g.Players[1].ResearchLeft = 800;
         },
         {}},
    };
    for (const Change& c : changes)
        EXPECT_EQ(Names(Hear(c)), Names(c.Heard)) << c.What;
}

TEST(SoundCues, EveryWeaponHasTheVoiceOfItsKind) {
    struct Case {
        uint8_t Weapon;
        SoundKind Voice;
    };
    // The Firestorm has to stay last: lastSize keeps the size of the last row's shot, and the
    // comparison after the loop counts on its small damage.
    const Case cases[] = {
        {PlasmaWeapon, SoundKind::PlasmaShot},       {TurretWeapon, SoundKind::GunShot},
        {HoverFortressWeapon, SoundKind::LaserShot}, {LightningWeapon, SoundKind::LaserShot},
        {LongbowWeapon, SoundKind::CannonShot},      {K8MeteorWeapon, SoundKind::CannonShot},
        {InterceptorWeapon, SoundKind::MissileShot}, {GyrocopterWeapon, SoundKind::MissileShot},
        {DeathblastBomb, SoundKind::BombDrop},       {StrataBomb, SoundKind::BombDrop},
        {ReaverWeapon, SoundKind::CannonShot},       {PhantomWeapon, SoundKind::PlasmaShot},
        {DoomwraithWeapon, SoundKind::PlasmaShot},   {GaussWeapon, SoundKind::GunShot},
        {FirestormWeapon, SoundKind::GunShot},
    };
    uint8_t lastSize = 0;
    for (const Case& c : cases) {
        // Hear hands its cues over through this pointer, so the whole event can be looked at and
        // not just its kind.
        std::unique_ptr<SoundCues> cues;
        const std::vector<SoundKind> heard =
            Hear({"", nullptr, [&](Game& g) { Fire(g, c.Weapon, OwnTank, EnemyTank, 10); }, {}},
                 nullptr, &cues);
        // The shot must give exactly one event, and the check has to stop the test before
        // Events()[0] is read.
        ASSERT_EQ(heard.size(), 1u) << int{c.Weapon};
        const SoundEvent& e = cues->Events()[0];
        EXPECT_EQ(e.Kind, c.Voice) << int{c.Weapon};
        // Heard where the shooter stands.
        EXPECT_TRUE(e.Placed);
        // The tank stands at (400, 500) and the camera at (0, 0), so it shows at x 400 and y 0.6 *
        // 500 = 300.
        EXPECT_EQ(e.X, 400);
        EXPECT_EQ(e.Y, 300);
        lastSize = e.Size;
    }
    // The damage weighs the shot: the Firestorm's 10 against the bombers' S.T.R.A.T.A.'s 3000.
    std::unique_ptr<SoundCues> strata;
    Hear({"", nullptr, [](Game& g) { Fire(g, StrataBomb, OwnTank, EnemyTank, 10); }, {}}, nullptr,
         &strata);
    // Sixteen times the base-2 logarithm is about 53 for a damage of 10 and about 185 for 3000.
    // They lie some 132 apart, so asking for a difference of 60 leaves plenty of room.
    EXPECT_GT(strata->Events()[0].Size, lastSize + 60);
}

TEST(SoundCues, EventsAreHeardWhereTheyHappen) {
    std::unique_ptr<SoundCues> cues;
    Hear({"",
          nullptr,
          [](Game& g) {
              // Three changes in one tick: one far off the view, one inside it and one in the
              // interface. They give four events, because the destroyed tank also throws debris.
              DestroyUnit(g, FarTank);
              ShowUnitMessage(g, EnemyTank, BounceText, 0x00FF00, false);
              g.DivergenceDistance = 8;
          },
          {}},
         nullptr, &cues);
    // Its debris, off the view as well, clatters after the bounce.
    ASSERT_EQ(cues->EventCount(), 4);
    // The order matters as well as the kinds: the loss comes first, then the bounce, then the
    // debris, and the interface's sound last.
    const SoundEvent& lost = cues->Events()[0];
    EXPECT_EQ(lost.Kind, SoundKind::UnitLost);
    EXPECT_TRUE(lost.Placed);
    EXPECT_EQ(lost.X, 2500) << "off the view to the right";
    const SoundEvent& bounce = cues->Events()[1];
    EXPECT_EQ(bounce.Kind, SoundKind::Bounce);
    // The enemy tank shows at (600, 300). The 20 either way allows for the message not standing
    // exactly on the unit's point.
    EXPECT_NEAR(bounce.X, 600, 20);
    EXPECT_NEAR(bounce.Y, 300, 20);
    EXPECT_EQ(cues->Events()[2].Kind, SoundKind::Debris);
    // The debris scatters around the tank at 2500, so only a rough bound is asked for.
    EXPECT_GT(cues->Events()[2].X, 2400);
    EXPECT_FALSE(cues->Events()[3].Placed) << "the interface is heard everywhere";
    // Each event has a hash of its own.
    EXPECT_NE(cues->Events()[0].Hash, cues->Events()[1].Hash);
}

TEST(SoundCues, AWaitingResearchIsToldOnceInAWhile) {
    std::unique_ptr<Game> g = Battlefield();
    // Set before Start, so research already counts as running at the first reading and the very
    // first tick is a waiting one.
    g->Players[1].Researching = true;
    auto cues = std::make_unique<SoundCues>();
    cues->Start(*g);
    std::vector<int32_t> told;
    // With tellings at least PausedRepeatTicks apart, this many ticks have room for two: one at 0
    // and one in the second half. A third could come at twice the interval at the earliest, just
    // after the loop ends.
    for (int32_t i = 0; i < 2 * SoundCues::PausedRepeatTicks; ++i) {
        ++g->Tick;
        // Paying every 50th tick only, as a trickle of credits would allow.
        if (i % 50 == 49)
            g->Players[1].ResearchLeft -= 5;
        cues->AfterTick(*g);
        if (cues->EventCount() > 0)
            told.push_back(i);
    }
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], 0);
    EXPECT_GE(told[1] - told[0], SoundCues::PausedRepeatTicks);
}

// A logarithm lets one byte cover amounts from 1 to tens of thousands, with each doubling adding
// 16. Zero and negative amounts have no logarithm and give 0.
TEST(SoundCues, SizesAreSixteenTimesTheLogarithmOfTheirAmounts) {
    EXPECT_EQ(SoundSize(0), 0);
    EXPECT_EQ(SoundSize(-5), 0);
    uint8_t last = 0;
    // Steps of 1 up to 63, then of about a sixty-fourth of the amount, so small values are tried
    // one by one and large ones in a few hundred steps. The end at 70000 lies past the point near
    // 62750 where the size reaches 255.
    for (int32_t amount = 1; amount < 70000; amount += 1 + amount / 64) {
        const uint8_t size = SoundSize(amount);
        EXPECT_GE(size, last) << amount;
        // Within 2.5 of the true value, which leaves room for rounding and approximation. For 100
        // the value is about 106.3, so sizes from 104 to 108 pass.
        EXPECT_NEAR(size, std::min(255.0, 16 * std::log2(amount)), 2.5) << amount;
        last = size;
    }
    // Powers of two must come out exactly: 1 gives 0, 2 gives 16, and 32768, the last one tried,
    // gives 240. The next would be 256, which a byte cannot hold, so larger amounts stay at 255.
    for (int32_t octave = 0; octave < 16; ++octave)
        EXPECT_EQ(SoundSize(1 << octave), 16 * octave);
    EXPECT_EQ(SoundSize(1 << 20), 255);
}

// A scripted game played with its sound and without: the same game, hash for hash.
TEST(SoundCues, AGameSoundsWithoutBeingChanged) {
    InputScript script;
    std::string error;
    // Built from the source folder, so the test finds the script whatever folder it is run from.
    const std::string file = std::string(QF_SOURCE_DIR) + "/tests/games/meteor-shower.txt";
    ASSERT_TRUE(LoadInputScript(file, script, error)) << error;
    // Each call replays the script in a game of its own, with nothing shared between the two runs.
    // They differ only in whether the sound is told of each tick.
    auto play = [&](bool heard) {
        ReplayedGame game(script);
        Game* g = game.g.get();
        auto sound = std::make_unique<GameSound>(SoundSettings{});
        NullAudioOutput nowhere;
        // Called in both runs and ahead of the first tick, because the sound needs a reading to
        // compare the first tick with.
        sound->Start(*g);
        std::vector<uint64_t> hashes;
        int32_t events = 0;
        // Ends at the script's last tick, or sooner if the game quits by itself.
        while (g->Tick < script.LastTick() && !g->Quitting) {
            RunTick(*g);
            if (heard) {
                sound->AfterTick(*g, nowhere);
                // EventCount covers the latest tick only, so the events are added up as the game
                // goes.
                events += sound->Cues().EventCount();
            }
            // A hash of the state every 100 ticks. Comparing the whole list catches a difference
            // that is gone again by the end, and a list of another length shows that one game
            // ended earlier.
            if (g->Tick % 100 == 0)
                hashes.push_back(StateHash(*g));
        }
        // The run with sound must really have given events; otherwise equal hashes would show
        // nothing about the sound.
        EXPECT_EQ(events > 0, heard);
        return hashes;
    };
    EXPECT_EQ(play(true), play(false));
}

}  // namespace
