// The command line: what to run, read from the arguments; and the program's entry point.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "audio/Mixer.h"
#include "platform/WindowOptions.h"

struct HeadlessOptions {
    int32_t Ticks = -1;          // -1: as many as the input script lasts
    std::string InputFile;       // empty: no input
    std::string DumpFile;        // empty: no dump; "-": standard output
    std::string ScreenshotFile;  // empty: no screenshot
    int32_t HashEvery = 0;       // 0: no hash lines
    std::string RecordFile;      // empty: no record; "-": standard output
    bool Overwrite = false;      // the record may replace a file that holds something
    std::string AudioFile;       // empty: no sound written
};

enum class RunMode : uint8_t {
    Play,
    Replay,
    Resume,
    Continue,
    Games,
    Headless,
    Report,
    Help,
    Version
};

struct CommandLine {
    RunMode Mode = RunMode::Play;
    WindowOptions Window;
    std::string RecordFile;  // Play, Replay, Resume: empty, or the record to write
    bool Overwrite = false;  // --overwrite: the record may replace a file that holds something
    std::string ReplayFile;  // Replay: the record to show; Resume: the record to play on from
    HeadlessOptions Headless;
    SoundSettings Sound;
    std::string ReportFile;  // Report: the record to sum up
    std::string OutFile;     // Report: the picture to write
};

// Reads the arguments after the program name. On bad usage returns false with one line in
// `error`.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);
const char* UsageText();

// The whole program: exit status 0 on success, 2 on bad usage or a bad input file, 1 when the
// window or an output file cannot be opened, 3 when a replay drifts from its record.
int RunQuarkfront(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
