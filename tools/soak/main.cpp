// quarkfront-soak: plays long headless games with a restless random player and checks that the
// state stays sound and the game repeats exactly.
//
//   quarkfront-soak [--ticks N] [--seed S] [--check-every K] [--twice] [--replay]
//                   [--rich CREDITS] [--crowd UNITS] [--script FILE] [--play FILE]
//
// The ticks are played as a run of games: a game that is over (the human player out, or both
// computer players) ends 1000 ticks later and the next starts afresh, with a seed drawn from
// --seed. --twice plays every game a second time alongside and compares the state hashes; --replay
// plays the input recorded in each game back through the input-script reader and compares again;
// --script keeps the input of the game in progress in FILE, line by line (a game that crashes
// leaves the input that led to it);
// --play plays an input script instead of the soak player, for --ticks or until 100 ticks past
// its last event, from the setup its first line names. --rich gives every player that many credits
// at the start; --crowd lays out that many units of random types for the three players around their
// Cores, as if just built. The state is checked every --check-every ticks (1000) and at the end.
// The exit status is 0 when every check holds, 1 when one fails, 2 on bad usage.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/StateDump.h"
#include "soak/SoakInput.h"
#include "soak/SoakRun.h"
#include "units/Units.h"

namespace {

struct Arguments {
    SoakOptions Soak;
    bool TicksGiven = false;
    bool SeedGiven = false, CrowdGiven = false, RichGiven = false;
    bool Twice = false;
    bool Replay = false;
    std::string ScriptFile;
    std::string PlayFile;
};

bool ParseWhole(const char* text, uint64_t high, uint64_t& value) {
    if (*text == '\0' || std::strlen(text) > 20)
        return false;
    value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(*c - '0');
        if (value > (high - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

bool ParseArguments(int argc, char** argv, Arguments& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        uint64_t n = 0;
        if (arg == "--twice") {
            a.Twice = true;
        } else if (arg == "--replay") {
            a.Replay = true;
        } else if (arg == "--ticks" || arg == "--check-every") {
            if (next == nullptr || !ParseWhole(next, INT32_MAX, n) || n == 0) {
                error = arg + " needs a whole number from 1 up";
                return false;
            }
            (arg == "--ticks" ? a.Soak.Ticks : a.Soak.CheckEvery) = static_cast<int32_t>(n);
            a.TicksGiven = a.TicksGiven || arg == "--ticks";
            ++i;
        } else if (arg == "--rich") {
            if (next == nullptr || !ParseWhole(next, 1000000000, n)) {
                error = "--rich needs a whole number of credits (0: as the game starts)";
                return false;
            }
            a.Soak.StartingCredits = static_cast<float>(n);
            a.RichGiven = true;
            ++i;
        } else if (arg == "--crowd") {
            if (next == nullptr || !ParseWhole(next, MaxUnits, n)) {
                error = "--crowd needs a number of units from 0 to " + std::to_string(MaxUnits);
                return false;
            }
            a.Soak.CrowdUnits = static_cast<int32_t>(n);
            a.CrowdGiven = true;
            ++i;
        } else if (arg == "--seed") {
            if (next == nullptr || !ParseWhole(next, UINT64_MAX, n)) {
                error = "--seed needs a whole number";
                return false;
            }
            a.Soak.Seed = n;
            a.SeedGiven = true;
            ++i;
        } else if (arg == "--script" || arg == "--play") {
            if (next == nullptr || *next == '\0') {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--script" ? a.ScriptFile : a.PlayFile) = next;
            ++i;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    if (!a.PlayFile.empty() && (a.Replay || !a.ScriptFile.empty())) {
        error = "--play takes neither --replay nor --script";
        return false;
    }
    return true;
}

void Report(const std::string& what, const SoakResult& r) {
    if (r.FaultTick != 0) {
        std::cout << what << ": the state is broken after tick " << r.FaultTick << ":\n";
        for (const std::string& fault : r.Faults)
            std::cout << "  " << fault << "\n";
    }
    if (r.Quit)
        std::cout << what << ": the game quit at tick " << r.TicksRun << "\n";
}

// The first check at which two runs part, for the report.
int32_t FirstDivergence(const SoakResult& a, const SoakResult& b, int32_t every) {
    for (size_t i = 0; i < a.CheckHashes.size() && i < b.CheckHashes.size(); ++i)
        if (a.CheckHashes[i] != b.CheckHashes[i])
            return static_cast<int32_t>(i + 1) * every;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    std::string error;
    if (!ParseArguments(argc, argv, a, error)) {
        std::cerr << "quarkfront-soak: " << error << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();

    InputScript played;
    if (!a.PlayFile.empty()) {
        if (!LoadInputScript(a.PlayFile, played, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        a.Soak.Script = &played;
        // The setup the script's game started from, unless the command line gives its own.
        SoakOptions setup;
        std::ifstream file(a.PlayFile);
        std::string first;
        std::getline(file, first);
        ReadSetupLine(first, setup);
        if (!a.SeedGiven)
            a.Soak.Seed = setup.Seed;
        if (!a.CrowdGiven)
            a.Soak.CrowdUnits = setup.CrowdUnits;
        if (!a.RichGiven)
            a.Soak.StartingCredits = setup.StartingCredits;
        if (!a.TicksGiven)
            a.Soak.Ticks = (played.Events.empty() ? 0 : played.Events.back().Tick) + 100;
    } else {
        // A game that is over ends soon after; the next one starts afresh.
        a.Soak.TicksAfterEnd = 1000;
    }

    SoakRandom seeds(a.Soak.Seed);
    Fnv1a combined;
    SoakFigures figures;
    int32_t ticks = 0, games = 0, defeats = 0, wins = 0;
    bool clean = true;
    std::string same;
    while (ticks < a.Soak.Ticks && clean) {
        ++games;
        SoakOptions first = a.Soak;
        first.Ticks = a.Soak.Ticks - ticks;
        if (a.Soak.Script == nullptr)
            first.Seed = seeds.Next();
        std::FILE* scriptOut = nullptr;
        if (!a.ScriptFile.empty()) {
            // The file holds the input of the game in progress.
            scriptOut = std::fopen(a.ScriptFile.c_str(), "w");
            if (scriptOut == nullptr) {
                std::cerr << "quarkfront-soak: cannot write " << a.ScriptFile << "\n";
                return 2;
            }
            // Line by line, so that the input survives a crash of the game up to its last tick.
            std::setvbuf(scriptOut, nullptr, _IOLBF, 1 << 16);
            std::fprintf(scriptOut, "# soak player, game %d: --seed %llu --crowd %d --rich %.0f\n",
                         games, static_cast<unsigned long long>(first.Seed), first.CrowdUnits,
                         static_cast<double>(first.StartingCredits));
        }
        std::cout << "game " << games << ": seed " << first.Seed << ", from tick " << ticks
                  << std::endl;

        InputScript record;
        if (a.Replay)
            first.Record = &record;
        first.ScriptOut = scriptOut;
        SoakResult second;
        std::thread twin;
        if (a.Twice) {
            const SoakOptions again = first;
            twin = std::thread([again, &second] {
                SoakOptions copy = again;
                copy.Record = nullptr;
                copy.ScriptOut = nullptr;
                second = RunSoak(copy);
            });
        }
        const SoakResult result = RunSoak(first);
        if (twin.joinable())
            twin.join();
        if (scriptOut != nullptr)
            std::fclose(scriptOut);

        clean = result.FaultTick == 0 && !result.Quit;
        Report("game " + std::to_string(games), result);
        if (a.Twice) {
            Report("its second run", second);
            if (second.Hash != result.Hash || second.TicksRun != result.TicksRun) {
                std::cout << "game " << games
                          << " differs when run again, first at the check after tick "
                          << FirstDivergence(result, second, a.Soak.CheckEvery) << "\n";
                clean = false;
            }
        }
        if (a.Replay && clean) {
            SoakOptions replay = first;
            replay.Script = &record;
            replay.Record = nullptr;
            replay.ScriptOut = nullptr;
            replay.TicksAfterEnd = -1;
            replay.Ticks = result.TicksRun;
            const SoakResult replayed = RunSoak(replay);
            Report("its replay", replayed);
            if (replayed.Hash != result.Hash) {
                std::cout << "game " << games
                          << " differs when its input script is played back, first at the check "
                             "after tick "
                          << FirstDivergence(result, replayed, a.Soak.CheckEvery) << "\n";
                clean = false;
            }
        }
        ticks += result.TicksRun;
        defeats += result.HumanDefeated ? 1 : 0;
        wins += result.Over && !result.HumanDefeated ? 1 : 0;
        combined.U64(result.Hash);
        figures.PeakUnits = std::max(figures.PeakUnits, result.Figures.PeakUnits);
        figures.PeakProjectiles = std::max(figures.PeakProjectiles, result.Figures.PeakProjectiles);
        figures.HumanTechLevel = std::max(figures.HumanTechLevel, result.Figures.HumanTechLevel);
        if (result.TicksRun == 0)
            break;
    }
    if (a.Twice)
        same += ", the same when run again";
    if (a.Replay)
        same += ", the same when played back from the recorded input";

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // "1 game", "2 games".
    auto counted = [](int32_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::cout << "soak "
              << (a.PlayFile.empty() ? "seed " + std::to_string(a.Soak.Seed) : a.PlayFile) << ": "
              << counted(ticks, "tick") << " in " << counted(games, "game") << ": "
              << (clean ? "clean" : "FAILED") << "\n";
    if (clean)
        std::cout << "  every state sound" << same << "; combined hash "
                  << HashText(combined.Value()) << "\n";
    std::cout << "  the human player won " << wins << " and lost " << defeats << " of "
              << counted(games, "game") << "; peak " << counted(figures.PeakUnits, "unit")
              << " and " << counted(figures.PeakProjectiles, "projectile")
              << " at a check; highest tech level " << figures.HumanTechLevel << "\n";
    std::printf("  %.1f s\n", seconds);
    return clean ? 0 : 1;
}
