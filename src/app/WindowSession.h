// A game in the window, run one pass of its loop at a time. The session keeps the game's pace
// (nothing moves for the first second, then a frame whenever 25 ms have passed since the last one
// began; a late frame is followed by one frame, not by the missed ones), pauses it, handles the
// window's events and shows the picture. What it runs is an activity (app/SessionActivity.h):
// the live game (app/LivePlay.h), or a record watched under the replay's controls
// (app/ReplayControl.h) until the player takes it over, which hands the game to the live play.
// The activity says what the keys do, how many ticks a frame holds, what ends the game and what
// is drawn over the picture; it calls back for ticks, pictures and the pause.
//
// The session reads the game's statistics after every tick (app/GameStatistics.h). Once a live
// game is decided its end screen (app/GameOver.h) takes over; from there, or from a pause, N
// starts a new game in the same window, recorded as a new game when games are recorded, and R
// watches the game just played from its first tick, after which its end screen comes back.
// Room for more of the runner: the progress of a long load is another activity, whose
// BeforeFrame runs its slices and shows its progress; what follows the game without changing
// it, such as sound cues, is a TickListener, told after every tick.
//
// It is the same on every platform. A platform layer opens the window, hands the session its
// host, its picture and its keyboard and mouse, and reports key presses (set-1 codes) and
// focus changes through HostEvents while handling its events; then it calls Pass() and waits
// as long as Pass() says, for an event or the time, whichever comes first. A platform whose
// loop can block does that in RunSession; a browser calls Pass() from its timer callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameOver.h"
#include "app/LivePlay.h"
#include "app/PlayerInput.h"
#include "app/RunnerOverlay.h"
#include "app/SessionActivity.h"
#include "seam/Canvas.h"
#include "seam/Host.h"

class GameStatistics;
class InputRecorder;
struct InputScript;
class ReplayControl;
class ResumeLoad;
class WindowKeys;
class SessionSound;
struct Game;

class WindowSession final : public HostEvents, private SessionServices {
  public:
    static constexpr uint32_t StartDelay = 1000;  // ms from loading to the first tick's clock
    static constexpr uint32_t TickInterval = 25;  // ms: at most 40 ticks a second
    static constexpr uint32_t PausedWait = 500;   // ms a paused pass waits for an event
    static constexpr uint32_t SoundNoticeShownFor = 1000;    // ms of play after M
    static constexpr uint32_t PictureNoticeShownFor = 2000;  // ms after F12
    static constexpr uint32_t WindowNoteShownFor = 6000;     // ms from the window's opening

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
    // Loads the game recorded in `script`, read from `fileName`, into `g` with the window open,
    // showing how far it has got, and plays on from it (app/ResumeLoad.h). `recorder`, when there
    // is one, records the whole game. All must outlive the session.
    void Resume(std::unique_ptr<Game> g, const InputScript& script, const std::string& fileName,
                InputRecorder* recorder);
    // The game is played unsaved, for `reason`: the window says so.
    void NotSaved(const std::string& reason) { notSaved_ = reason; }
    // Says over the picture, for the first seconds, what the player should know of how the
    // window opened (a --scale lowered to fit the screen): a player who started the game from
    // the desktop sees no standard error. Its text is split into two lines at its first ": ".
    void ShowWindowNote(const std::string& note);
    // Where the record's file is kept again elsewhere (the page's storage), that keeping it
    // there fails for `reason`, or works again (empty): the window says so, as for the file.
    void StorageFails(const std::string& reason) {
        storageFails_ = reason;
        redraw_ = true;
    }
    // Tells `listener` of every tick from now on; it must outlive the session. Listeners are
    // added before the session runs, so that play allocates nothing.
    void ListenToTicks(TickListener& listener) { listeners_.push_back(&listener); }
    // The window's own keys (F11, F12) are answered by `keys` before anything that runs here
    // sees them, and after the session is over too; it must outlive the session.
    void UseWindowKeys(WindowKeys& keys) { windowKeys_ = &keys; }
    // Plays the game's sound through `sound` (which must outlive the session): M mutes and
    // unmutes it, saying so over the picture for a second, and the pause and a window without
    // the focus silence it.
    void HearWith(SessionSound& sound);
    // Where a new game in the window is recorded: a record made for the game whose tick counter
    // is `tick`, which the runner keeps and closes; null for none (then `error`, when not
    // empty, says why the game is not saved, which the window shows). Without it a new game is
    // not recorded.
    using NewRecord = std::function<InputRecorder*(const int32_t& tick, std::string& error)>;
    void RecordNewGames(NewRecord newRecord) { newRecord_ = std::move(newRecord); }

    // Does what is due now: handles the window's events and the controls, runs the ticks that
    // are due and shows the picture. Returns how many milliseconds may pass before the next
    // pass (it is also due as soon as an event arrives), or nothing once the session is over.
    std::optional<uint32_t> Pass();

    void KeyPressed(uint8_t code) override;
    void FocusChanged(bool focused) override;

    SessionEnd Ended() const { return end_; }
    const std::string& Error() const { return error_; }
    Game& CurrentGame() override { return *game_; }
    bool Paused() const override { return paused_; }
    // The game's statistics; a runner that plays a game on before the session shows it (a
    // resumed record) fills them as it plays.
    GameStatistics& Statistics() { return *stats_; }
    const GameStatistics& Statistics() const override { return *stats_; }
    // Whether the end screen is up.
    bool ShowingGameOver() const { return activity_ == &gameOver_; }
    // The new games started in the window, and whether a game was watched again from its end.
    int32_t NewGames() const { return newGames_; }
    bool WatchedAgain() const { return watched_ != nullptr; }
    // The record watched, under its controls, and after a take-over too; null when the session
    // began live.
    const ReplayControl* Replay() const { return replay_.get(); }
    // The record loaded to play on from; null when the session began otherwise.
    const ResumeLoad* Loading() const { return load_.get(); }
    // The tick the player's own play began after, or -1 while there has been none.
    int32_t LiveFrom() const { return liveFrom_; }

  private:
    void Begin(std::unique_ptr<Game> g, InputRecorder* recorder, SessionActivity& activity);
    void StartGame(InputDevices& devices);
    InputDevices& LiveDevices();
    void ShowPause(uint32_t now);
    void RunFrame(uint32_t now);
    void DrawSaveTrouble(uint32_t now);

    // What the activities ask of the session.
    uint32_t Milliseconds() override { return host_.Milliseconds(); }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Redraw() override { redraw_ = true; }
    bool RunOneTick(bool seen) override;
    void Show(uint32_t now, bool freshPicture) override;
    void RestartPace(uint32_t now) override { lastFrame_ = now; }
    bool StartAfresh(InputDevices& input) override;
    void PlayLive() override;
    void End(SessionEnd reason) override;
    void ShowGameOver() override;
    void NewGame() override;
    bool CanWatchThisGame() const override;
    void WatchThisGame() override;
    void HoldPlayerInput(bool held) override;

    Host& host_;
    Canvas& picture_;
    NullCanvas unseen_;
    PlayerInput player_;
    std::unique_ptr<Game> game_;
    InputRecorder* recorder_ = nullptr;
    SessionEnd end_ = SessionEnd::None;
    std::string error_;

    NoInputDevices nothing_;  // what the game reads while the end screen holds the player's input
    std::unique_ptr<GameStatistics> stats_;

    LivePlay live_;
    GameOver gameOver_;
    std::unique_ptr<ReplayControl> replay_;
    std::unique_ptr<ResumeLoad> load_;
    SessionActivity* activity_ = &live_;  // what runs now
    int32_t liveFrom_ = -1;
    std::vector<TickListener*> listeners_;
    WindowKeys* windowKeys_ = nullptr;

    NewRecord newRecord_;
    int32_t newGames_ = 0;
    std::string lastRecord_;  // the file of the game last recorded, to watch it again
    // A game watched again from its end screen: its record, read from lastRecord_; the end
    // screen comes back at its end.
    std::unique_ptr<InputScript> watched_;
    std::string watchedFile_;

    uint32_t loadedAt_ = 0;   // host ms when the session began
    bool started_ = false;    // the first second is over
    uint32_t lastFrame_ = 0;  // host ms when the last frame's ticks began

    SessionSound* sound_ = nullptr;
    bool focused_ = true;
    TimedNotice soundNotice_;     // after M
    TimedNotice pictureNotice_;   // after F12
    TimedNotice windowNotice_;    // from the window's opening
    std::string windowNote_;      // its first line
    std::string windowNoteMore_;  // and its second

    // The notice that the game is not saved as it is played, and the one that it is again.
    static constexpr uint32_t SavedAgainShownFor = 3000;  // ms
    std::string notSaved_;           // why the game has no record at all; empty when it has
    std::string storageFails_;       // why the record's storage fails; empty while it works
    bool saveTroubleShown_ = false;  // the record could not be written when last shown
    bool savedAgainShown_ = false;
    uint32_t savedAgainAt_ = 0;  // host ms

    bool paused_ = false;
    bool closeAsked_ = false;  // a key asked to close the window, as closing it does
    bool pauseShown_ = false;  // the cursor and the notice show the pause
    bool redraw_ = false;      // something shown over the paused picture has changed
};

// Runs `session` to its end on a host that can wait for its events.
void RunSession(WindowSession& session, Host& host);
