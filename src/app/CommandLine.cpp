/*
 * Turns the program's arguments into a single run and starts it. ParseCommandLine first looks for
 * the options that stand alone, then reads the rest from left to right, storing values in a
 * CommandLine and noting in a Seen which options were given. Only after that loop are the
 * combinations judged and the file names compared, because options may come in any order. The mode
 * is set last, once nothing contradicts it. RunQuarkfront then either prints the one-line error
 * and returns 2, or hands the parsed settings to the runner for that mode and returns its exit
 * status.
 */
#include "app/CommandLine.h"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/FileNames.h"
#include "app/Runners.h"
#include "app/SavedGames.h"

namespace {

// The usage text and the error message of --scale spell this limit out as plain text, so all three
// have to change together.
constexpr int32_t MaxScale = 10;

// One string, joined from adjacent literals. The limits it quotes are typed by hand and do not
// follow the constants and ranges used in the parser.
const char* const Usage =
    "usage:\n"
    "  quarkfront                             play in a window; the game is saved as it is played\n"
    "  quarkfront FILE                        watch the game recorded in FILE (as --replay)\n"
    "  quarkfront --scale N                   start the window at N x 800 by N x 600 (1 to 10)\n"
    "  quarkfront --fullscreen                start in desktop fullscreen\n"
    "  quarkfront --record FILE [--overwrite] play, and record every tick's input into FILE\n"
    "  quarkfront --replay FILE [--record NEW]\n"
    "                                         watch the game recorded in FILE\n"
    "  quarkfront --resume FILE [--record NEW]\n"
    "                                         play on from the end of the game in FILE\n"
    "  quarkfront --continue                  play on from the end of the newest saved game\n"
    "  quarkfront --games                     list the saved games\n"
    "  quarkfront --headless --ticks N [--input FILE] [--dump FILE|-] [--screenshot FILE]\n"
    "             [--hash-every K] [--record FILE] [--audio FILE.wav]\n"
    "                                         run N ticks without a window, as fast as possible\n"
    "  quarkfront --report RECORD --out FILE.png\n"
    "                                         the end screen's summary of the game in RECORD\n"
    "  quarkfront --help | --version\n"
    "\n"
    "Every game played in the window is saved as it is played, one file per game named by the\n"
    "time it began, in $XDG_STATE_HOME/quarkfront/games (by default\n"
    "~/.local/state/quarkfront/games) on Linux and in %LOCALAPPDATA%\\Quarkfront\\games on\n"
    "Windows; the newest 100 are kept. --record FILE names the file instead.\n"
    "In the window: F11 toggles fullscreen, F12 saves the picture as a PNG file in Quarkfront in\n"
    "your pictures folder, P or Pause pauses and resumes, M mutes and unmutes the sound, and N\n"
    "while paused starts a new game. Once the game is won or lost, the end screen sums it up: N\n"
    "starts a new game, saved as a new game (with --record game.txt, into game-2.txt,\n"
    "game-3.txt...), R watches this game again, Space hides the screen and shows it again,\n"
    "Escape quits. Watching a replay: Space pauses, . steps a tick, 1 to 5 set the speed (1x, 2x,\n"
    "4x, 8x, as fast as it goes), Right and Left seek 10 seconds, PageUp and PageDown a minute,\n"
    "Home goes back to the start, S shows the summary so far, Enter takes the game over, Escape\n"
    "stops watching.\n"
    "--resume loads FILE in the window, showing how far it has got (Escape cancels), and plays\n"
    "on from its end. With --replay or --resume, --record NEW records FILE's game up to where\n"
    "you took over or resumed, then yours.\n"
    "Headless: --input plays an input script or a record (to its end when --ticks is left out),\n"
    "--dump writes the state after the last tick as JSON (- for standard output), --screenshot\n"
    "writes the last frame as PNG, --hash-every K prints \"tick <n> <hash>\" every K ticks,\n"
    "--record records the run, --audio writes its sound as a WAV file (48 kHz, 16-bit stereo,\n"
    "1200 frames a tick).\n"
    "--record never replaces a file that holds something unless --overwrite is given, and no\n"
    "output may name a file the run reads or another output writes; --record - writes to\n"
    "standard output.\n"
    "Sound: --mute starts with the sound off, --volume N sets its loudness from 0 to 100\n"
    "(100 unless given); without a sound device the game plays on silent.\n"
    "A replay that drifts from the state hashes in its record stops there and exits with 3.\n";

// A whole number from `low` up to `high`, digits only.
bool ParseCount(std::string_view text, int32_t low, int32_t high, int32_t& value) {
    // Ten characters are enough for INT32_MAX (2147483647), and even 9999999999 fits the 64-bit
    // sum below, so the loop cannot overflow. Leading zeros count towards the length: eleven
    // characters are refused even when they spell 5.
    if (text.empty() || text.size() > 10)
        return false;
    int64_t n = 0;
    for (char c : text) {
        // A sign, a space or a decimal point ends it here, so "-1" and "+5" are both refused.
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    // Judged on the 64-bit sum, before narrowing: 2147483648 has ten digits but is above INT32_MAX
    // and is refused here. On every failure `value` keeps what it held.
    if (n < low || n > high)
        return false;
    value = static_cast<int32_t>(n);
    return true;
}

// A file the run reads or writes, by the option that names it.
struct NamedFile {
    // As typed by the user, for the error messages.
    const char* option;
    // Points into the CommandLine being checked, which has to outlive the table.
    const std::string* name;
    // True when the run writes the file, false when it only reads it.
    bool output;
    // True when the name "-" means standard output for this option; for the others "-" is compared
    // like any file name.
    bool dashIsStandardOutput;
};

// No output may name a file the run reads, nor one another output writes: one would write over
// the other. Returns an empty string or what is wrong.
std::string FilesApart(const CommandLine& line, const char* playedOption) {
    // ReplayFile serves both --replay and --resume, so the caller passes the option to blame. The
    // order of the rows decides which of two clashing outputs is named first in the message.
    const NamedFile files[] = {
        {"--input", &line.Headless.InputFile, false, false},
        {playedOption, &line.ReplayFile, false, false},
        {"--record", &line.RecordFile, true, true},
        {"--dump", &line.Headless.DumpFile, true, true},
        {"--screenshot", &line.Headless.ScreenshotFile, true, false},
        {"--audio", &line.Headless.AudioFile, true, false},
        {"--report", &line.ReportFile, false, false},
        {"--out", &line.OutFile, true, false},
    };
    for (const NamedFile& output : files) {
        if (!output.output || output.name->empty())
            continue;
        for (const NamedFile& other : files) {
            // Inputs are compared with every output, but two outputs meet only once, when `output`
            // is the later row. With --record and --dump both given, the pair is skipped while
            // `output` is --record and checked when it is --dump. Options left out have empty
            // names and drop out.
            if (&other == &output || other.name->empty() || (other.output && &other > &output))
                continue;
            const bool outputDash = output.dashIsStandardOutput && *output.name == "-";
            const bool otherDash = other.dashIsStandardOutput && *other.name == "-";
            // Two dashes clash although no file is involved, as in "--record - and --dump - would
            // both write to standard output".
            if (outputDash && otherDash)
                return std::string(other.option) + " - and " + output.option +
                       " - would both write to standard output";
            // If just one of the two is standard output, they cannot be the same file, and "-"
            // must not reach SameFile as though it were a path.
            if (outputDash || otherDash || !SameFile(*output.name, *other.name))
                continue;
            // Reads, for example, "--dump needs a file other than the one --record writes", or for
            // an input "--record needs a file other than the one --input reads, which it would
            // overwrite".
            return std::string(output.option) + " needs a file other than the one " + other.option +
                   (other.output ? " writes" : " reads, which it would overwrite");
        }
    }
    return "";
}

// Which options were given, kept apart from their values. The values alone would not do: --replay
// and --resume both fill ReplayFile, and only these flags tell them apart. They also catch an
// option given twice.
struct Seen {
    bool headless = false, fullscreen = false, scale = false, ticks = false, hashEvery = false;
    bool input = false, dump = false, screenshot = false, record = false, replay = false;
    bool resume = false, overwrite = false, audio = false, mute = false, volume = false;
    bool report = false, out = false;
    bool continueGame = false;
    std::string opened;  // a file named alone, as a file manager opens it: a record to watch
};

}  // namespace

const char* UsageText() {
    return Usage;
}

// Stops at the first mistake it finds. When it returns false, `line` may be partly filled and its
// Mode is still the default, so it should be used only after true.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse is carried over into this one.
    line = CommandLine{};
    // --help, --version and --games go alone, wherever they stand: a line with more is a
    // mistake.
    for (int i = 1; i < argc; ++i) {
        // This pass does not know which arguments are values of other options, so "--record
        // --help" is refused here too: "--help goes alone, not with '--record'".
        const std::string_view arg = argv[i];
        if (arg != "--help" && arg != "--version" && arg != "--games")
            continue;
        if (argc != 2) {
            // More than the program name and this option are present, so argc is at least 3 and
            // both argv[1] and argv[2] exist. The one that is not this option is named.
            error = std::string(arg) + " goes alone, not with '" + argv[i == 1 ? 2 : 1] + "'";
            return false;
        }
        line.Mode = arg == "--help"      ? RunMode::Help
                    : arg == "--version" ? RunMode::Version
                                         : RunMode::Games;
        return true;
    }
    Seen seen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Marks an option as given; false when it was given before.
        auto once = [&](bool& flag) {
            if (flag)
                error = std::string(arg) + " is given twice";
            // exchange sets the flag and hands back its old state: the first use gives true, a
            // repeat gives false with the error already set.
            return !std::exchange(flag, true);
        };
        // The option's value, the next argument; null (with the error set) when there is none.
        auto value = [&](const char* what) -> const char* {
            // An empty value counts as missing. A leading dash is let through, since "-" is a
            // proper value for --record and --dump.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = std::string(arg) + " needs " + what;
                return nullptr;
            }
            // Moves the outer loop's index as well, so that the value is not read again as an
            // option of its own.
            return argv[++i];
        };
        auto count = [&](const char* what, int32_t low, int32_t high, int32_t& out) {
            const char* text = value(what);
            if (text == nullptr)
                return false;
            if (!ParseCount(text, low, high, out)) {
                // For "--scale 11" this gives "--scale needs a whole number from 1 to 10, not
                // '11'".
                error = std::string(arg) + " needs " + what + ", not '" + text + "'";
                return false;
            }
            return true;
        };
        // Only stores the name; no file is opened while the arguments are read.
        auto file = [&](const char* what, std::string& out) {
            const char* text = value(what);
            if (text != nullptr)
                out = text;
            return text != nullptr;
        };

        bool ok = false;
        if (arg == "--headless") {
            ok = once(seen.headless);
        } else if (arg == "--fullscreen") {
            ok = once(seen.fullscreen);
            line.Window.Fullscreen = true;
        } else if (arg == "--scale") {
            // Here and below, `once` comes first and && stops there, so a repeated option is
            // reported as such and does not replace the first value.
            ok = once(seen.scale) &&
                 count("a whole number from 1 to 10", 1, MaxScale, line.Window.Scale);
        } else if (arg == "--ticks") {
            // Zero ticks are allowed. The default of -1 cannot be typed, so it still means that
            // --ticks was left out.
            ok = once(seen.ticks) &&
                 count("a whole number of ticks", 0, INT32_MAX, line.Headless.Ticks);
        } else if (arg == "--hash-every") {
            ok = once(seen.hashEvery) &&
                 count("a whole number of ticks from 1 up", 1, INT32_MAX, line.Headless.HashEvery);
        } else if (arg == "--input") {
            ok = once(seen.input) && file("an input script", line.Headless.InputFile);
        } else if (arg == "--dump") {
            ok =
                once(seen.dump) && file("a file, or - for standard output", line.Headless.DumpFile);
        } else if (arg == "--screenshot") {
            ok = once(seen.screenshot) && file("a file", line.Headless.ScreenshotFile);
        } else if (arg == "--record") {
            ok = once(seen.record) && file("a file to record into", line.RecordFile);
        } else if (arg == "--replay") {
            ok = once(seen.replay) && file("a recorded game", line.ReplayFile);
        } else if (arg == "--resume") {
            // Shares its field with --replay. If both are given, the later name wins for the
            // moment, but the pair is refused further down.
            ok = once(seen.resume) && file("a recorded game", line.ReplayFile);
        } else if (arg == "--overwrite") {
            ok = once(seen.overwrite);
            line.Overwrite = true;
        } else if (arg == "--audio") {
            ok = once(seen.audio) && file("a WAV file to write", line.Headless.AudioFile);
        } else if (arg == "--mute") {
            ok = once(seen.mute);
            line.Sound.Muted = true;
        } else if (arg == "--volume") {
            ok = once(seen.volume) &&
                 count("a whole number from 0 to 100", 0, 100, line.Sound.Volume);
        } else if (arg == "--report") {
            ok = once(seen.report) && file("a recorded game", line.ReportFile);
        } else if (arg == "--out") {
            ok = once(seen.out) && file("a picture file to write", line.OutFile);
        } else if (arg == "--continue") {
            ok = once(seen.continueGame);
        } else if (!arg.empty() && arg[0] != '-') {
            // As a file manager opens it with the game, or a file dropped on the exe.
            ok = seen.opened.empty();
            // Only one bare file name is taken. An empty argument or a lone "-" does not come this
            // way but ends as an unknown argument.
            if (ok)
                seen.opened = arg;
            else
                error =
                    "one record at a time: '" + std::string(arg) + "' after '" + seen.opened + "'";
        } else {
            // Values have to be separate arguments, so "--scale=2" ends here as well.
            error = "unknown argument '" + std::string(arg) + "'";
        }
        if (!ok)
            return false;
    }

    // A bare file name becomes a --replay, so the later checks need no case for it. The conflicts
    // must be checked before that: afterwards the name given with --replay or --resume would be
    // overwritten, and the message could not show both.
    if (!seen.opened.empty()) {
        if (seen.replay || seen.resume || seen.report || seen.continueGame) {
            error = "one record at a time: '" + seen.opened + "' and " +
                    (seen.report   ? "--report " + line.ReportFile
                     : seen.replay ? "--replay " + line.ReplayFile
                     : seen.resume ? "--resume " + line.ReplayFile
                                   : std::string("--continue, the newest saved game"));
            return false;
        }
        // Checked before seen.replay is set; otherwise the headless branch would complain about a
        // --replay the user never typed.
        if (seen.headless) {
            error = "a record is watched in the window; headless, it plays with --input FILE";
            return false;
        }
        seen.replay = true;
        line.ReplayFile = seen.opened;
    }
    if (seen.out && !seen.report) {
        error = "--out needs --report RECORD";
        return false;
    }
    // A report is settled completely in this block, so none of the checks after it need to
    // consider --report. If several unsuitable options were given, the first in this list is
    // named, whatever their order on the line.
    if (seen.report) {
        const char* other = seen.headless       ? "--headless"
                            : seen.replay       ? "--replay"
                            : seen.resume       ? "--resume"
                            : seen.record       ? "--record"
                            : seen.scale        ? "--scale"
                            : seen.fullscreen   ? "--fullscreen"
                            : seen.ticks        ? "--ticks"
                            : seen.input        ? "--input"
                            : seen.dump         ? "--dump"
                            : seen.screenshot   ? "--screenshot"
                            : seen.hashEvery    ? "--hash-every"
                            : seen.overwrite    ? "--overwrite"
                            : seen.audio        ? "--audio"
                            : seen.continueGame ? "--continue"
                                                : nullptr;
        if (other != nullptr) {
            error = std::string("--report does not go with ") + other;
            return false;
        }
        if (!seen.out) {
            error = "--report needs --out FILE.png, the picture to write";
            return false;
        }
        // --replay, --resume and the other file options were refused above, so their names are
        // empty and only --report and --out are really compared.
        error = FilesApart(line, "--replay");
        if (!error.empty())
            return false;
        line.Mode = RunMode::Report;
        return true;
    }
    if (seen.replay && seen.resume) {
        error = "--replay and --resume do not go together (watch a record, or play on from it)";
        return false;
    }
    // Covers the options; a bare file name together with --continue was already refused above.
    if (seen.continueGame && (seen.replay || seen.resume || seen.headless)) {
        error = std::string(
                    "--continue plays on from the newest saved game in the window; it "
                    "does not go with ") +
                (seen.headless ? "--headless"
                 : seen.replay ? "--replay"
                               : "--resume");
        return false;
    }
    if (seen.overwrite && !seen.record) {
        error = "--overwrite needs --record FILE, the file it lets the record replace";
        return false;
    }
    // Has to come after a bare file name has become ReplayFile, so that "game.txt --record
    // game.txt" is caught before the record could overwrite the game being watched. The result
    // also clears `error` when all is well.
    error = FilesApart(line, seen.resume ? "--resume" : "--replay");
    if (!error.empty())
        return false;
    if (seen.headless) {
        // The hash lines would land in the middle of the record.
        if (line.RecordFile == "-" && seen.hashEvery) {
            error = "--record - and --hash-every would both write to standard output";
            return false;
        }
        if (seen.resume) {
            error = "--resume is for the window; headless, a record plays with --input FILE";
            return false;
        }
        if (seen.scale || seen.fullscreen) {
            error = std::string(seen.scale ? "--scale" : "--fullscreen") +
                    " is for the window, not for --headless";
            return false;
        }
        if (seen.replay) {
            error = "--replay is for the window; headless, a record plays with --input FILE";
            return false;
        }
        // Something must set the length of the run: either a number of ticks or an input to play
        // out, in which case Ticks stays at -1.
        if (!seen.ticks && !seen.input) {
            error = "--headless needs --ticks N, or --input FILE to play to its end";
            return false;
        }
        // RunHeadless is handed only the Headless part, so the record's name and the overwrite
        // choice go there. The outer RecordFile is left empty.
        line.Headless.RecordFile = std::exchange(line.RecordFile, std::string());
        line.Headless.Overwrite = line.Overwrite;
        line.Mode = RunMode::Headless;
        return true;
    }
    // From here on the run has a window. Options that only a headless run acts on are refused
    // rather than silently ignored; --record is not among them because it works in both.
    const char* headlessOnly = seen.ticks        ? "--ticks"
                               : seen.input      ? "--input"
                               : seen.dump       ? "--dump"
                               : seen.screenshot ? "--screenshot"
                               : seen.hashEvery  ? "--hash-every"
                               : seen.audio      ? "--audio"
                                                 : nullptr;
    if (headlessOnly != nullptr) {
        error = std::string(headlessOnly) + " needs --headless";
        return false;
    }
    // At most one of these flags can still be set, since each pair was refused above, so the order
    // of the tests does not matter.
    line.Mode = seen.replay         ? RunMode::Replay
                : seen.resume       ? RunMode::Resume
                : seen.continueGame ? RunMode::Continue
                                    : RunMode::Play;
    return true;
}

int RunQuarkfront(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    // Errors go to `err` with status 2, leaving `out` free of anything but real output.
    if (!ParseCommandLine(argc, argv, line, error)) {
        err << "quarkfront: " << error << " (see quarkfront --help)\n";
        return 2;
    }
    // The modes that open no game window are finished here; the rest go on to the second switch. A
    // new RunMode needs a case in one of the two, or it falls through both defaults and starts an
    // ordinary game.
    switch (line.Mode) {
        case RunMode::Help:
            out << UsageText();
            return 0;
        case RunMode::Version:
            out << "quarkfront " << QF_VERSION << "\n";
            return 0;
        case RunMode::Headless:
            return RunHeadless(line.Headless, line.Sound, out, err);
        case RunMode::Report:
            return RunReport(line.ReportFile, line.OutFile, out, err);
        case RunMode::Games:
            return ListSavedGamesCommand(out, err);
        default:
            break;
    }
    // An empty name here means that --record was not given.
    const RecordChoice record{line.RecordFile, line.Overwrite};
    // A record on standard output has it to itself: what the runs say there goes beside errors.
    std::ostream& says = line.RecordFile == "-" ? err : out;
    switch (line.Mode) {
        case RunMode::Replay:
            return RunReplayWindowed(line.Window, line.Sound, line.ReplayFile, record, says, err);
        case RunMode::Resume:
            return RunResumeWindowed(line.Window, line.Sound, line.ReplayFile, record, says, err);
        case RunMode::Continue:
            return RunContinueWindowed(line.Window, line.Sound, record, says, err);
        default:
            // Only Play is left at this point, as every other mode has returned.
            return RunWindowed(line.Window, line.Sound, record, err);
    }
}
