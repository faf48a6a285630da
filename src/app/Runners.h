// The ways to run the game: in the window (playing, watching a record, playing on from one), and
// headless as fast as it goes.
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

// The record a game in the window is written into.
struct RecordChoice {
    std::string File;        // empty: none; "-": standard output
    bool Overwrite = false;  // it may replace a file that holds something
};

// Plays in the window; with a record file, records the game into it.
int RunWindowed(const WindowOptions& options, const RecordChoice& record, std::ostream& err);
// Shows a recorded game in the window, with the replay controls; exits with DriftStatus when it
// drifts from its record. With a record file, records the game shown, and the player's after a
// take-over.
int RunReplayWindowed(const WindowOptions& options, const std::string& replayFile,
                      const RecordChoice& record, std::ostream& out, std::ostream& err);
// Plays a record to its end unseen, checked against its checkpoints, then opens the window there
// for the player to play on; with a record file, records the whole game into it.
int RunResumeWindowed(const WindowOptions& options, const std::string& resumeFile,
                      const RecordChoice& record, std::ostream& out, std::ostream& err);
// With an audio file, writes the run's sound into it, as loud as `sound` says.
int RunHeadless(const HeadlessOptions& options, const SoundSettings& sound, std::ostream& out,
                std::ostream& err);
// Plays a record through headless and writes the end screen's summary of it as a PNG picture.
int RunReport(const std::string& recordFile, const std::string& pictureFile, std::ostream& out,
              std::ostream& err);
