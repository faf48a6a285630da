// The story of a game in figures, for the end screen: what each player held, earned, spent and
// harvested, what it built, lost and destroyed, and whose units destroyed whose. The runner
// reads them off the game's state after every tick and keeps a sample every second of game
// time for the graphs. Nothing here changes the game, and nothing is allocated as it plays: the
// samples thin out as the game grows (app/SampleHistory.h), so a game of any length fits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "app/SampleHistory.h"
#include "combat/Entities.h"
#include "math/Math.h"
#include "players/PlayerModule.h"
#include "units/UnitConstsModule.h"
#include "units/Units.h"

struct Game;

// What a unit is, as the end screen counts them.
enum UnitKind : uint8_t {
    FightingUnit,  // everything that fights on the ground or hovers
    HarvesterUnit,
    AircraftUnit,
    StructureUnit,  // the Core, the Turret Module and the Turret
    UnitKindCount,
};

UnitKind KindOfUnit(const Game& g, uint8_t unitType);

// One player at one moment.
struct PlayerSample {
    float Credits = 0;
    std::array<int16_t, UnitKindCount> Alive{};  // units in play, not falling, by kind
    int16_t TechLevel = 0;

    int32_t Units() const;  // of every kind
};

// One player's figures since the start.
struct PlayerTotals {
    int32_t Earned = 0;     // credits: quarks unloaded at the Core
    double Spent = 0;       // credits paid for building, research, shots and cloaking, less refunds
    int32_t Harvested = 0;  // quarks taken from the ground
    int32_t Built = 0;      // units the player gained after the opening (troops dropped too)
    int32_t Lost = 0;       // units destroyed or shot down
    int32_t Destroyed = 0;  // units of the other players this player's units destroyed
};

class GameStatistics {
  public:
    // The player slots, 1..5.
    static constexpr uint8_t MaxPlayers = std::tuple_size_v<decltype(PlayerState::Players)> - 1;
    static constexpr int32_t TicksPerSecond = 40;  // the first samples' spacing
    static constexpr int32_t MaxSamples = 512;     // samples kept; an even number
    static constexpr uint8_t UnknownPlayer = 0;    // a loss the state tells no cause of

    // From the game as it stands: after start-up, before its first tick. What is on the field
    // then is the opening, not built.
    void Start(const Game& g);
    // After each tick of the game, in order.
    void AfterTick(const Game& g);

    int32_t StartTick() const { return startTick_; }
    int32_t LastTick() const { return lastTick_; }  // the last tick seen
    // Whether the player was in the game at its start (players 1 to 3).
    bool TookPart(uint8_t player) const { return tookPart_[player]; }
    // The tick after which the player was out of the game; 0 while it is in.
    int32_t DefeatedAt(uint8_t player) const { return defeatedAt_[player]; }

    // The samples, the first at the start, then one every SampleEvery() ticks.
    int32_t SampleCount() const { return samples_.Count(); }
    int32_t SampleEvery() const { return samples_.Every(); }
    int32_t SampleTick(int32_t sample) const { return samples_.TickOf(sample); }
    const PlayerSample& Sample(int32_t sample, uint8_t player) const {
        return samples_[sample][player];
    }
    // The player as the game stands now, told as a sample is.
    PlayerSample Now(const Game& g, uint8_t player) const;

    const PlayerTotals& Totals(uint8_t player) const { return totals_[player]; }
    // Units of `whose` that units of `by` destroyed (`by` UnknownPlayer: nobody the state
    // names; `by` equal to `whose`: by their own side's fire).
    int32_t DestroyedBy(uint8_t by, uint8_t whose) const { return destroyedBy_[by][whose]; }

  private:
    static constexpr size_t UnitSlots = std::tuple_size_v<decltype(UnitsState::Units)>;
    static constexpr size_t ShotSlots = std::tuple_size_v<decltype(EntitiesState::Projectiles)>;
    static constexpr size_t TypeSlots = std::tuple_size_v<decltype(UnitConstsState::UnitTypes)>;
    static constexpr size_t WeaponSlots = std::tuple_size_v<decltype(EntitiesState::WeaponTypes)>;
    using PlayerSamples = std::array<PlayerSample, MaxPlayers + 1>;

    // What the last tick left in a unit slot: enough to tell the same unit in the next.
    struct UnitSeen {
        Vector3 Position;
        int32_t Experience = 0;
        int16_t HitPoints = 0;
        int16_t Target = 0;
        uint8_t Active = 0;
        bool Falling = false;
        uint8_t Owner = 0;
        uint8_t UnitType = 0;
        uint8_t Cargo = 0;
        uint8_t Mode = 0;
    };
    // A shot whose flight ended this tick with a blast, and whose it was.
    struct Blast {
        Vector3 Position;
        float ReachSquared = 0;
        uint8_t By = UnknownPlayer;
    };
    // A unit lost this tick, and what the state says of its end.
    struct Loss {
        Vector3 Position;
        int16_t Unit = 0;
        uint8_t Owner = 0;
        uint8_t By = UnknownPlayer;
    };

    void SeeShots(const Game& g);
    void SeeUnits(const Game& g);
    void SeePlayers(const Game& g);
    PlayerSamples SampleOf(const Game& g) const;  // every player as the game stands now
    void TakeSample(const Game& g);
    inline bool SameUnit(const Unit& unit, const UnitSeen& u, const UnitSeen& s) const;
    void NoteHit(int16_t target, uint8_t by);
    static bool ShotEnded(const Projectile& now, const Projectile& before);
    void NoteEndedShot(const Projectile& shot);
    uint8_t OwnerOf(int16_t unit) const;
    uint8_t Cause(const Loss& loss) const;
    void CountLosses(const Game& g);

    // The catalogue's figures read here, kept beside each other.
    std::array<UnitKind, TypeSlots> kinds_{};
    std::array<uint8_t, TypeSlots> deploysTo_{};
    std::array<int16_t, TypeSlots> healing_{};  // hit points regained at most in a tick
    std::array<int16_t, WeaponSlots> blastRadius_{};

    std::array<UnitSeen, UnitSlots> units_{};
    std::array<uint8_t, UnitSlots> downedBy_{};  // of a falling unit: who shot it down
    std::array<Projectile, ShotSlots> shots_{};  // as the last tick left them
    std::array<float, MaxPlayers + 1> credits_{};
    std::array<bool, MaxPlayers + 1> inGame_{};
    std::array<bool, MaxPlayers + 1> tookPart_{};
    std::array<int32_t, MaxPlayers + 1> defeatedAt_{};

    // This tick's findings, kept here so that nothing is allocated. An entry of the tables by
    // unit holds this tick's finding while its stamp is this tick's.
    int32_t stamp_ = 0;                              // ticks seen
    std::array<int32_t, UnitSlots> hitStamp_{};      // a unit attacking it gained experience
    std::array<uint8_t, UnitSlots> hitBy_{};         // whose that unit was
    std::array<int32_t, UnitSlots> shotAtStamp_{};   // a shot aimed at it ended its flight
    std::array<uint8_t, UnitSlots> shotAtBy_{};      // whose the nearest such shot was
    std::array<float, UnitSlots> shotAtDistance_{};  // squared, from where the unit was
    std::array<Blast, ShotSlots> blasts_{};
    int32_t blastCount_ = 0;
    std::array<Loss, UnitSlots> losses_{};
    int32_t lossCount_ = 0;
    std::array<int32_t, MaxPlayers + 1> earnedNow_{};

    std::array<PlayerTotals, MaxPlayers + 1> totals_{};
    std::array<std::array<int32_t, MaxPlayers + 1>, MaxPlayers + 1> destroyedBy_{};

    int32_t startTick_ = 0;
    int32_t lastTick_ = 0;
    SampleHistory<PlayerSamples, MaxSamples> samples_;
};
