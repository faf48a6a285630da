// Loading a record in the window to play on from it (app/Resume.h says from where): the window
// opens at once and shows "Loading the saved game ... 45 %" while the record plays unseen, a
// slice of time in each pass so that the window keeps answering, checked against its
// checkpoints and recorded into the new record. Escape cancels; P or Pause pauses the game as
// soon as it goes on. Once loaded, the game is shown for a second, and then it is the player's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/SessionActivity.h"
#include "seam/Canvas.h"

struct InputScript;
class ReplayCheck;
class ScriptedInput;
struct Game;

class ResumeLoad final : public SessionActivity {
  public:
    static constexpr uint32_t ShownFor = 1000;  // ms the loaded game is shown before it goes on

    // Loads `script`, read from `fileName`, into `session`'s game. All must outlive it.
    ResumeLoad(SessionServices& session, const InputScript& script, const std::string& fileName);
    ~ResumeLoad() override;
    ResumeLoad(const ResumeLoad&) = delete;
    ResumeLoad& operator=(const ResumeLoad&) = delete;

    // Starts the load from the record's first tick; false when the new record cannot start,
    // which has ended the session.
    bool Start();

    bool WaitsTheFirstSecond() const override { return false; }
    void KeyPressed(uint8_t code) override;
    std::optional<uint32_t> BeforeFrame(uint32_t now) override;
    int32_t TicksPerFrame() const override { return 1; }
    SessionEnd AfterTick(const Game& g) override;
    void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) override;

    bool Loaded() const { return loaded_; }
    const ReplayCheck& Check() const { return *check_; }
    // The tick play goes on from, once loaded; the load's goal until then.
    int32_t ResumeTick() const { return target_; }
    // "FILE: played on from tick T, the same game at all N checkpoints on the way", once loaded;
    // else how far the load got before it was cancelled.
    std::string Summary() const;

  private:
    bool CheckTheRest();

    SessionServices& session_;
    const InputScript& script_;
    const std::string& fileName_;
    std::unique_ptr<ScriptedInput> replayed_;
    std::unique_ptr<ReplayCheck> check_;
    NullCanvas unseen_;
    int32_t target_ = 0;        // the last tick to load
    int32_t quitAt_ = 0;        // a tick the game quit in before the record said it would
    bool cancel_ = false;       // Escape
    bool pauseWanted_ = false;  // P or Pause
    bool loaded_ = false;
    uint32_t loadedAt_ = 0;  // host ms
};
