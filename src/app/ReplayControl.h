// A record watched in the window under the replay's controls, checked against its checkpoints.
// The viewer's keys never reach the game: Space (or P, or Pause) pauses, the full stop steps a
// tick, 1 to 5 set the speed, Left and Right seek 10 seconds, PageDown and PageUp a minute, Home
// goes back to the first tick, Enter takes the game over and Escape stops watching; S shows the
// end screen's summary of the game up to the tick shown, and hides it again, and N while paused
// starts a new game. A progress bar shows for three seconds after each key, then fades. A seek
// shows how far it has got, and Escape stops it where it is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/SessionActivity.h"

struct InputScript;
class ReplayCheck;
class ScriptedInput;

// The replay's speeds, keys 1 to 5: 1, 2, 4 or 8 ticks every 25 ms, or as many as fit.
enum class ReplaySpeed : uint8_t { Normal, Double, Fourfold, Eightfold, Fastest };

class ReplayControl final : public SessionActivity {
  public:
    static constexpr int32_t ShortSeek = 400;      // ticks: 10 seconds
    static constexpr int32_t LongSeek = 2400;      // ticks: a minute
    static constexpr uint32_t BarShownFor = 3000;  // ms after the last key
    static constexpr uint32_t BarFadesIn = 500;    // ms, after that

    // Plays `script`, read from `fileName`, in `session`'s game. All must outlive it.
    ReplayControl(SessionServices& session, const InputScript& script, const std::string& fileName);
    ~ReplayControl() override;
    ReplayControl(const ReplayControl&) = delete;
    ReplayControl& operator=(const ReplayControl&) = delete;

    // The replay from its first tick: a fresh game, and the record's input, its check and the
    // new record all from their beginnings. False when it cannot start again, which has ended
    // the session.
    bool Start();

    void KeyPressed(uint8_t code) override;
    std::optional<uint32_t> BeforeFrame(uint32_t now) override;
    int32_t TicksPerFrame() const override;
    SessionEnd AfterTick(const Game& g) override;
    SessionEnd Ending(SessionEnd reason, const Game& g) override;
    void Resumed(uint32_t now) override { barShownAt_ = now; }
    void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) override;

    ReplaySpeed Speed() const { return speed_; }
    const ReplayCheck& Check() const { return *check_; }
    // Whether and at which tick the player took the game over.
    bool TakenOver() const { return takenOver_; }
    int32_t TakenOverAt() const { return takenOverAt_; }
    // "FILE: replayed to tick N, the same game at both checkpoints on the way": how a replay
    // that has not drifted went, to the take-over or to the tick it ended at.
    std::string Summary() const;

  private:
    void SeekBy(int32_t ticks);
    std::optional<uint32_t> Seek(uint32_t now);
    void Step();
    void TakeOver();

    SessionServices& session_;
    const InputScript& script_;
    const std::string& fileName_;
    // What plays the record and checks it; started afresh on seeking back.
    std::unique_ptr<ScriptedInput> replayed_;
    std::unique_ptr<ReplayCheck> check_;
    bool takenOver_ = false;
    int32_t takenOverAt_ = 0;

    // The controls, as the keys have set them.
    ReplaySpeed speed_ = ReplaySpeed::Normal;
    int32_t seekTarget_ = 0;  // the tick a seek goes to; 0 for none
    int32_t seekFrom_ = -1;   // the tick the seek's unseen ticks began at; -1 before they have
    bool stopSeek_ = false;   // Escape during a seek
    int32_t steps_ = 0;       // ticks to step while paused
    bool takeOver_ = false;
    bool stop_ = false;
    bool barShown_ = false;
    uint32_t barShownAt_ = 0;  // host ms of the last key
    bool summaryShown_ = false;
};
