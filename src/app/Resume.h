// Playing on from a record: save and load. A record holds input, not state, so loading it means
// replaying it, unseen and as fast as it goes, checked against its checkpoints. A game that
// ended by quitting (Escape, Alt+F4) goes on from the start of its quitting tick, which the
// player then plays afresh: the quitting press itself is not replayed. A click on Exit Game acts
// on its release, so such a game goes on from the start of the tick its button went down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

class Canvas;
class GameStatistics;
class InputRecorder;
class ReplayCheck;
struct Game;

struct ResumePoint {
    bool Drifted = false;
    std::string Report;  // while Drifted: one line naming the file, the line and the tick
    int32_t Tick = 0;    // the last tick to replay before play goes on
    size_t CheckpointsMatched = 0;
};

// Plays the record in `script` (read from `fileName`) through once, to see that it is still the
// same game and where it ended.
ResumePoint FindResumePoint(const InputScript& script, const std::string& fileName);

// The last tick to replay of a game that quit inside tick `quitTick`: the one before it, or,
// where a mouse button was let go in it (the click on Exit Game acts on its release), the one
// before that button went down.
int32_t TickBeforeQuitting(const InputScript& script, int32_t quitTick);
// The last tick to replay before play goes on, as far as the record says: before its quitting
// tick when it says the game quit itself, else its last.
int32_t ResumeTickOf(const InputScript& script);

// Starts `g` on the record's input and plays it up to `tick`, unseen but for the last tick,
// which is drawn on `picture`. `recorder`, when there is one, records every tick into the new
// record. The game's devices are left unset, for the player's to take their place.
void ReplayTo(Game& g, const InputScript& script, int32_t tick, Canvas& picture,
              InputRecorder* recorder);

// What follows a record played through, each where there is one: its check against the record's
// checkpoints, a new record of it, and its statistics.
struct RecordFollowers {
    ReplayCheck* Check = nullptr;
    InputRecorder* Recorder = nullptr;
    GameStatistics* Statistics = nullptr;
};

// Starts `g` on the record's input and plays it up to tick `last` or until it quits, each tick
// on the blank surface but the last, which `picture` shows; a drift stops the game there.
void PlayRecord(Game& g, const InputScript& script, int32_t last, Canvas& picture,
                const RecordFollowers& followers);
