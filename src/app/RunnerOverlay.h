// What the runner draws over the game's last picture: the pause notice, the sound's and the
// saved picture's notices, the progress bar of a replay, the progress of a long load, and the
// notice that the game is not being saved. The game's frame knows nothing of them; its next frame
// covers them again.
#pragma once

#include <cstdint>

class Canvas;

void DrawPauseNotice(Canvas& canvas);
// What became of the picture F12 saved, just above where the pause notice stands.
void DrawPictureNotice(Canvas& canvas, const char* text);

// A notice over the picture for a while after a key. Over a paused picture it cannot be taken
// away again (no frame is drawn then to cover it), so it stays until play goes on.
class TimedNotice {
  public:
    void Start(uint32_t now) {
        shown_ = true;
        at_ = now;
    }
    // Whether it is to be drawn at `now`, when it is shown for `shownFor` ms of play.
    bool Shown(uint32_t now, uint32_t shownFor, bool paused) {
        if (shown_ && !paused && now - at_ >= shownFor)
            shown_ = false;
        return shown_;
    }

  private:
    bool shown_ = false;
    uint32_t at_ = 0;  // host ms when it began
};
// How the window opened, in one line or two, high over the field.
void DrawWindowNote(Canvas& canvas, const char* text, const char* second);
// Whether the sound is on, just below where the pause notice stands.
void DrawSoundNotice(Canvas& canvas, bool muted);
// A short line of keys in a small box at the bottom of the view, over the field.
void DrawKeyHint(Canvas& canvas, const char* text);

struct ProgressBar {
    int32_t Tick = 0;        // the tick shown
    int32_t LastTick = 0;    // the record's last
    const char* Speed = "";  // "1x" .. "8x", or "max"
    bool Paused = false;
    float Strength = 1;                // 1 fully shown, fading towards 0 as it goes
    uint32_t FadeColour = 0x00000000;  // what it fades into (0x00BBGGRR)
};

// A thin bar along the bottom edge: how far the replay has got, as a bar and as "tick / last
// tick", and its speed.
void DrawProgressBar(Canvas& canvas, const ProgressBar& bar);

// The progress of a long load or seek in a box in the middle: `what` ("Loading the saved game"),
// the share done as "45 %" and as a bar, and that Escape cancels. `alone`: on a black picture,
// for there is no game to show yet.
void DrawLoadProgress(Canvas& canvas, const char* what, int32_t percent, bool alone);

// Two lines near the top of the picture about saving the game: in a box that stands out when it
// is not being saved as it is played (`alarm`), and in a plain one when that is over.
void DrawSaveNotice(Canvas& canvas, const char* first, const char* second, bool alarm);
