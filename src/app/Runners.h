// The ways to run the game: in the window (playing, watching a record, playing on from one), and
// headless as fast as it goes.
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

// The record a game in the window is written into.
struct RecordChoice {
    std::string File;        // empty: a new saved game (app/SavedGames.h); "-": standard output
    bool Overwrite = false;  // it may replace a file that holds something
};

// The runs in the window play the game's sound as `sound` says, on the platform's device.
// Plays in the window, recording the game.
int RunWindowed(const WindowOptions& options, const SoundSettings& sound,
                const RecordChoice& record, std::ostream& err);
// Shows a recorded game in the window, with the replay controls; exits with DriftStatus when it
// drifts from its record. Records the game shown, and the player's after a take-over (a saved
// game only when there is a take-over).
int RunReplayWindowed(const WindowOptions& options, const SoundSettings& sound,
                      const std::string& replayFile, const RecordChoice& record, std::ostream& out,
                      std::ostream& err);
// Plays a record to its end unseen, checked against its checkpoints, then opens the window there
// for the player to play on; records the whole game, the record's and the player's.
int RunResumeWindowed(const WindowOptions& options, const SoundSettings& sound,
                      const std::string& resumeFile, const RecordChoice& record, std::ostream& out,
                      std::ostream& err);
// Plays on from the end of the newest saved game that holds one, as RunResumeWindowed does.
int RunContinueWindowed(const WindowOptions& options, const SoundSettings& sound,
                        const RecordChoice& record, std::ostream& out, std::ostream& err);
// With an audio file, writes the run's sound into it, as loud as `sound` says.
int RunHeadless(const HeadlessOptions& options, const SoundSettings& sound, std::ostream& out,
                std::ostream& err);
// Plays a record through headless and writes the end screen's summary of it as a PNG picture.
int RunReport(const std::string& recordFile, const std::string& pictureFile, std::ostream& out,
              std::ostream& err);
