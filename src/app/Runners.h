// The two ways to run the game: in the window, and headless as fast as it goes.
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

// Plays in the window; with a record file, records the game into it.
int RunWindowed(const WindowOptions& options, const std::string& recordFile, std::ostream& err);
// Shows a recorded game in the window; exits with DriftStatus when it drifts from its record.
int RunReplayWindowed(const WindowOptions& options, const std::string& replayFile,
                      std::ostream& out, std::ostream& err);
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
