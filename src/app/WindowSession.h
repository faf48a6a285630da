// A game in the window, run one pass of its loop at a time: playing it live, or watching a
// record with the replay controls and taking it over. It keeps the game's pace (nothing moves
// for the first second, then a tick whenever 25 ms have passed since the last one began; a late
// tick is followed by one tick, not by the missed ones), pauses it, and draws its own notices
// over the game's last picture.
//
// It is the same on every platform. A platform layer opens the window, hands the session its
// host, its picture and its keyboard and mouse, and reports key presses (set-1 codes) and
// focus changes through HostEvents while handling its events; then it calls Pass() and waits
// as long as Pass() says, for an event or the time, whichever comes first. A platform whose
// loop can block does that in RunSession; a browser calls Pass() from its timer callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/PlayerInput.h"
#include "render/Canvas.h"
#include "shell/Host.h"

class InputRecorder;
struct InputScript;
class ReplayCheck;
class ScriptedInput;
struct Game;

enum class SessionEnd : uint8_t {
    None,         // still going
    Closed,       // the window was closed
    Quit,         // the game quit itself, inside its last tick (Escape, Alt+F4, Exit Game)
    Stopped,      // Escape stopped watching
    RecordEnded,  // the replay reached the end of its record
    Drifted,      // the replay reached a state other than its record's
    Failed,       // the new record could not be started again; Error() says why
};

// The replay's speeds, keys 1 to 5: 1, 2, 4 or 8 ticks every 25 ms, or as many as fit.
enum class ReplaySpeed : uint8_t { Normal, Double, Fourfold, Eightfold, Fastest };

class WindowSession final : public HostEvents {
  public:
    static constexpr uint32_t StartDelay = 1000;   // ms from loading to the first tick's clock
    static constexpr uint32_t TickInterval = 25;   // ms: at most 40 ticks a second
    static constexpr uint32_t PausedWait = 500;    // ms a paused pass waits for an event
    static constexpr uint32_t SliceBudget = 20;    // ms of unseen ticks in one pass
    static constexpr int32_t ShortSeek = 400;      // ticks: 10 seconds
    static constexpr int32_t LongSeek = 2400;      // ticks: a minute
    static constexpr uint32_t BarShownFor = 3000;  // ms after the last key
    static constexpr uint32_t BarFadesIn = 500;    // ms, after that

    // `host` shows `picture`; `player` are the platform's keyboard and mouse. All must outlive
    // the session.
    WindowSession(Host& host, Canvas& picture, InputDevices& player);
    ~WindowSession() override;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Starts `g` and plays it live; `recorder`, when there is one, records it and must outlive
    // the session.
    void Play(std::unique_ptr<Game> g, InputRecorder* recorder);
    // Plays on with `g`, a game started and played this far already (a resumed record), its
    // last frame drawn on the picture.
    void PlayOn(std::unique_ptr<Game> g, InputRecorder* recorder);
    // Starts `g` and shows the game recorded in `script`, read from `fileName`, checked against
    // its checkpoints. `recorder`, when there is one, records what the game reads, the replayed
    // input up to a take-over and the player's after it. All must outlive the session.
    void Watch(std::unique_ptr<Game> g, const InputScript& script, const std::string& fileName,
               InputRecorder* recorder);

    // Does what is due now: handles the window's events and the controls, runs the ticks that
    // are due and shows the picture. Returns how many milliseconds may pass before the next
    // pass (it is also due as soon as an event arrives), or nothing once the session is over.
    std::optional<uint32_t> Pass();

    void KeyPressed(uint8_t code) override;
    void FocusChanged(bool focused) override;

    SessionEnd Ended() const { return end_; }
    const std::string& Error() const { return error_; }
    Game& CurrentGame() { return *game_; }
    bool Paused() const { return paused_; }
    ReplaySpeed Speed() const { return speed_; }
    // While watching or after it: the replay's check, and whether and at which tick the
    // player took the game over.
    const ReplayCheck* Check() const { return check_.get(); }
    bool TakenOver() const { return takenOver_; }
    int32_t TakenOverAt() const { return takenOverAt_; }

  private:
    enum class Mode : uint8_t { Playing, Watching };

    void Begin(std::unique_ptr<Game> g, InputRecorder* recorder, Mode mode);
    void StartGame(InputDevices& devices);
    bool StartReplay();
    InputDevices& LiveDevices();
    void ShowPause(uint32_t now);
    void TakeOver();
    std::optional<uint32_t> Seek(uint32_t now);
    void Step();
    void RunFrame(uint32_t now);
    bool RunOneTick(bool seen);
    void Show(uint32_t now, bool freshPicture);
    void SeekBy(int32_t ticks);
    void End(SessionEnd reason);

    Host& host_;
    Canvas& picture_;
    NullCanvas unseen_;
    PlayerInput player_;
    std::unique_ptr<Game> game_;
    InputRecorder* recorder_ = nullptr;
    Mode mode_ = Mode::Playing;
    SessionEnd end_ = SessionEnd::None;
    std::string error_;

    // The record being watched, and what plays and checks it; started afresh on seeking back.
    const InputScript* script_ = nullptr;
    const std::string* fileName_ = nullptr;
    std::unique_ptr<ScriptedInput> replayed_;
    std::unique_ptr<ReplayCheck> check_;
    bool takenOver_ = false;
    int32_t takenOverAt_ = 0;

    uint32_t loadedAt_ = 0;   // host ms when the session began
    bool started_ = false;    // the first second is over
    uint32_t lastFrame_ = 0;  // host ms when the last frame's ticks began

    // The controls, as the keys and the focus have set them.
    bool paused_ = false;
    bool pauseShown_ = false;  // the cursor and the notice show the pause
    bool redraw_ = false;      // something shown over the paused picture has changed
    ReplaySpeed speed_ = ReplaySpeed::Normal;
    int32_t seekTarget_ = 0;  // the tick a seek goes to; 0 for none
    int32_t steps_ = 0;       // ticks to step while paused
    bool takeOver_ = false;
    bool stop_ = false;
    bool barShown_ = false;
    uint32_t barShownAt_ = 0;  // host ms of the last key while watching
};

// Runs `session` to its end on a host that can wait for its events.
void RunSession(WindowSession& session, Host& host);
