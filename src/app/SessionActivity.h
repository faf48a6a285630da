// What runs in a window's session, and what it may ask of the session. The session
// (app/WindowSession.h) keeps the pace of the ticks, the pause, the window's events and the
// picture; the activity it runs says which keys do what, how many ticks a frame holds, what ends
// the game and what is drawn over the picture. Today that is the live game (app/LivePlay.h) or a
// record watched under the replay's controls (app/ReplayControl.h); whatever else a window may
// run, such as an end screen over a finished game or the progress of a long load, is another
// activity. What only follows the game, such as sound cues, listens after each tick.
#pragma once

#include <cstdint>
#include <optional>

class Canvas;
class GameStatistics;
class InputDevices;
struct Game;

enum class SessionEnd : uint8_t {
    None,         // still going
    Closed,       // the window was closed
    Quit,         // the game quit itself, inside its last tick (Escape, Alt+F4, Exit Game)
    Stopped,      // Escape stopped watching
    RecordEnded,  // the replay reached the end of its record
    Drifted,      // the replay reached a state other than its record's
    Failed,       // the new record could not be started again; the session's Error() says why
    Cancelled,    // Escape cancelled loading a record to play on from
    Left,         // Escape left the end screen
};

// What an activity may ask of the session it runs in.
class SessionServices {
  public:
    static constexpr uint32_t SliceBudget = 20;  // ms of unseen ticks in one pass

    // The host's clock, in ms.
    virtual uint32_t Milliseconds() = 0;
    virtual Game& CurrentGame() = 0;
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Something shown over the paused picture has changed: it is shown again.
    virtual void Redraw() = 0;
    // Runs one tick: drawn on the picture when `seen`, else on a blank surface, which keeps the
    // game the same. False once the session is over.
    virtual bool RunOneTick(bool seen) = 0;
    // Puts the picture on the screen with the activity's notices over it; `freshPicture` when
    // the game has just drawn it.
    virtual void Show(uint32_t now, bool freshPicture) = 0;
    // The next frame's ticks are due a tick interval after `now`.
    virtual void RestartPace(uint32_t now) = 0;
    // A fresh game in the old one's place (which what follows the game keeps pointing at),
    // started up reading `input`, and its record, if there is one, started again. False when
    // the record cannot start again: that ends the session.
    virtual bool StartAfresh(InputDevices& input) = 0;
    // The player takes the game over from here: it goes on unpaused, read from the player's
    // keyboard and mouse, in the window (which its quitting closes), and what is held now is not
    // the player's first move.
    virtual void PlayLive() = 0;
    virtual void End(SessionEnd reason) = 0;

    // The figures of the game so far, read after every tick since it started.
    virtual const GameStatistics& Statistics() const = 0;
    // The game is decided: the end screen takes over from the live game.
    virtual void ShowGameOver() = 0;
    // A fresh game in the window, recorded as a new game when games are recorded.
    virtual void NewGame() = 0;
    // Whether the game has a record to watch again, and watching it from its first tick.
    virtual bool CanWatchThisGame() const = 0;
    virtual void WatchThisGame() = 0;
    // While held the game reads no keyboard or mouse (what the player holds then is let go); then
    // the player's again.
    virtual void HoldPlayerInput(bool held) = 0;

  protected:
    ~SessionServices() = default;
};

// What runs in a session; the session calls it from its passes, and it calls back through
// SessionServices.
class SessionActivity {
  public:
    virtual ~SessionActivity() = default;

    // Whether nothing runs for the first second after loading, as in a game; a load shows its
    // progress at once.
    virtual bool WaitsTheFirstSecond() const { return true; }
    // A key pressed in the window (a set-1 code).
    virtual void KeyPressed(uint8_t code) = 0;
    // The window lost its focus.
    virtual void FocusLost() {}
    // Its own work at the start of a pass, once the first second is over (a seek, a step, a
    // take-over): the ms until the next pass when the pass ends here, or nothing to go on to the
    // pause and the paced frame.
    virtual std::optional<uint32_t> BeforeFrame(uint32_t /*now*/) { return std::nullopt; }
    // The ticks in a frame, the last of them shown; 0 for as many as fit in a slice, with no
    // wait between the frames.
    virtual int32_t TicksPerFrame() const = 0;
    // After each tick: what ends the session there, or SessionEnd::None.
    virtual SessionEnd AfterTick(const Game& g) = 0;
    // The session ends for `reason`: what it ends as.
    virtual SessionEnd Ending(SessionEnd reason, const Game& /*g*/) { return reason; }
    // Play goes on after a pause, at `now`.
    virtual void Resumed(uint32_t /*now*/) {}
    // Draws its notices over the game's picture, about to be shown.
    virtual void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) = 0;
};

// Follows the game after each tick it runs, seen or not, without changing it.
class TickListener {
  public:
    virtual void AfterTick(const Game& g, bool seen) = 0;

  protected:
    ~TickListener() = default;
};
