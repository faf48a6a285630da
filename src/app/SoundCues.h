// The sound cues of a game, read from its state after each tick by comparing it with what the
// last tick left: shots fired, blasts and debris, bounces and critical hits, aircraft falling,
// units lost, the announcements, and what the player did at the interface. The game never
// knows of it: nothing here writes to it, and no random number is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "audio/Mixer.h"
#include "combat/Doodads.h"
#include "combat/Entities.h"
#include "combat/MapEvents.h"
#include "interface/Buttons.h"
#include "math/Math.h"
#include "text/TextDisplay.h"
#include "units/Units.h"

struct Game;

// 16 times the base-2 logarithm of an amount, below 256: the Size of a sound event.
uint8_t SoundSize(int32_t amount);

class SoundCues {
  public:
    static constexpr int32_t MaxEvents = 128;  // in one tick; the rest go unheard
    static constexpr int32_t MaxDebrisClusters = 8;
    static constexpr int32_t DebrisClusterReach = 80;  // view pixels
    static constexpr int32_t WarningTicks = 76;        // one siren at a time
    static constexpr int32_t ScatterTickStep = 40;     // world units of radius between ticks
    static constexpr int32_t PausedRepeatTicks = 400;  // research paused again is told again after

    // Takes the game as it stands as what the next tick's changes are measured from: after
    // start-up, or wherever the game is picked up.
    void Start(const Game& g);
    // The events of the tick just run.
    void AfterTick(const Game& g);
    const SoundEvent* Events() const { return events_.data(); }
    int32_t EventCount() const { return count_; }

  private:
    struct ShotSeen {
        bool Active = false;
        uint8_t Weapon = 0;
        int16_t TimeLeft = 0;
        int16_t Target = 0;
        int16_t Attacker = 0;
    };
    struct UnitSeen {
        bool Active = false;
        uint8_t Owner = 0;
        bool Falling = false;
        bool Cloaked = false;
    };
    struct MessageSeen {
        bool Active = false;
        int16_t Life = 0;
        uint32_t TextHash = 0;
    };
    struct MeteorSeen {
        bool Active = false;
        Vector3 Position;
        Vector3 Velocity;
    };
    struct DebrisSeen {
        bool Active = false;
        int16_t TimeLeft = 0;
    };
    struct DebrisCluster {
        int32_t X = 0, Y = 0;  // of its first piece
        int32_t Pieces = 0;
    };

    void Remember(const Game& g);
    void Add(const Game& g, SoundKind kind, uint8_t size, const Vector3* where, int32_t index);
    void AddOnView(const Game& g, SoundKind kind, uint8_t size, int32_t x, int32_t y,
                   int32_t index);
    void ReadShots(const Game& g);
    void ReadUnits(const Game& g);
    void ReadMessages(const Game& g);
    void ReadMeteors(const Game& g);
    void ReadDebris(const Game& g);
    void ReadInterface(const Game& g);
    void ReadResearch(const Game& g);

    std::array<ShotSeen, MaxProjectiles + 1> shots_{};
    std::array<UnitSeen, MaxUnits + 1> units_{};
    std::array<MessageSeen, MaxMessages + 1> messages_{};
    std::array<MeteorSeen, MaxMeteors + 1> meteors_{};
    std::array<DebrisSeen, MaxDebris + 1> debris_{};
    std::array<uint8_t, MaxButtons + 1> pressed_{};
    int16_t techLevel_ = 0;
    bool researching_ = false;
    int16_t researchLeft_ = 0;
    bool researchPaused_ = false;
    bool building_ = false;
    uint8_t buildingType_ = 0;
    float divergence_ = 0;
    int32_t lastWarning_ = -WarningTicks;
    int32_t lastPaused_ = -PausedRepeatTicks;

    std::array<SoundEvent, MaxEvents> events_{};
    int32_t count_ = 0;
};
