// A restless player for long test runs: keys of the key map held and released, mouse motion,
// clicks and drags of all three buttons, clicks on the interface buttons, meteor storms, squads,
// commands and research, all drawn from a seeded generator of its own (never the game's), so a
// seed always plays the same game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/InputScript.h"
#include "seam/HeldInput.h"
#include "seam/InputDevices.h"

struct Game;

// SplitMix64: small, fast, and good enough to pick plausible actions.
class SoakRandom {
  public:
    explicit SoakRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in 0..n-1; n must be at least 1.
    int32_t Below(int32_t n);
    // Uniform in low..high.
    int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }
    // True once in `n` on average.
    bool OneIn(int32_t n) { return Below(n) == 0; }

  private:
    uint64_t state_;
};

class SoakInput final : public InputDevices {
  public:
    // Reads the game (cursor, camera, units, buttons) to aim its actions, never writes it.
    // Every event it reports is appended to `record` when one is given, so that the same game
    // can be played again from an input script.
    SoakInput(const Game& g, uint64_t seed, InputScript* record = nullptr);

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    enum class Phase : uint8_t { Idle, Move, Settle, Hold, Drag, Scroll, Push };
    static constexpr uint8_t NoButton = 3;  // a gesture that only moves the mouse

    struct Gesture {
        Phase phase = Phase::Idle;
        uint8_t button = MouseLeft;  // MouseButtonIndex, or NoButton
        bool drag = false;           // moves while held
        float x = 0, y = 0;          // where the cursor goes before the press
        float toX = 0, toY = 0;      // where a drag ends
        int32_t speed = 1;           // view pixels per tick
        int32_t ticksLeft = 0;       // of the current phase
        int32_t idleUntil = 0;       // tick of the next gesture
        uint8_t heldKey = 0;         // a key held through the gesture (Shift, V), 0 none
        int32_t goalX = 0;           // camera goal of a middle-button drag
        int32_t goalY = 0;
        int32_t pushX = 0, pushY = 0;  // motion per tick against an edge
    };

    struct Pending {
        int32_t tick;
        ScriptEvent event;
    };

    // Works out the events of the current tick, once per tick, before the first read.
    void Advance();
    void KeyActions(int32_t t);
    void MouseStep(int32_t t);
    void StartGesture(int32_t t);
    void EndGesture(int32_t t);
    // Moves the cursor towards (x, y) by at most `speed`; true once it is there.
    bool MoveTowards(float x, float y, int32_t speed);
    // A point of the view over a random unit: own (or not) as asked; false when none is in view.
    bool UnitOnScreen(bool own, float& x, float& y);
    bool ButtonOnScreen(float& x, float& y);

    // Key helpers: both schedule the down and the up and mark the keys busy meanwhile.
    bool Tap(int32_t t, uint8_t key, int32_t hold);
    bool Chord(int32_t t, uint8_t modifier, uint8_t key, int32_t hold);
    bool Free(int32_t t, uint8_t key) const { return keyBusyUntil_[key] < t; }
    void Schedule(int32_t tick, ScriptEventKind kind, uint8_t code, bool down);
    void Emit(const ScriptEvent& event);

    const Game& g_;
    SoakRandom random_;
    InputScript* record_;
    int32_t lastTick_ = -1;

    HeldInput held_;
    int32_t dx_ = 0, dy_ = 0;  // motion of this tick, as it is being worked out

    std::array<int32_t, 256> keyBusyUntil_{};
    std::vector<Pending> pending_;
    Gesture gesture_;
};
