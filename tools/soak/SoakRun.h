// Long headless games for reliability runs: played by the soak player or from an input script,
// with the whole state checked as they go.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputScript.h"

struct SoakFigures {
    int32_t PeakUnits = 0;        // live units at the busiest check
    int32_t PeakProjectiles = 0;  // projectiles in flight at the busiest check
    int32_t UnitsOfHuman = 0;     // at the end
    int32_t HumanTechLevel = 0;   // at the end
    int32_t PlayersInGame = 0;    // at the end, of the three
};

struct SoakResult {
    int32_t TicksRun = 0;
    uint64_t Hash = 0;                  // the state hash after the last tick run
    std::vector<uint64_t> CheckHashes;  // the state hash at every check, to find a divergence
    std::vector<std::string> Faults;    // the broken rules at the first failing check
    int32_t FaultTick = 0;              // the tick of that check, 0 when clean
    bool Quit = false;                  // the game ended itself
    bool Over = false;                  // see TicksAfterEnd
    bool HumanDefeated = false;         // the game is over because the human player is out
    SoakFigures Figures;
};

struct SoakOptions {
    int32_t Ticks = 50000;
    int32_t CheckEvery = 1000;  // the state is checked after every this many ticks and at the end
    uint64_t Seed = 1;          // the soak player's generator
    const InputScript* Script = nullptr;  // when given, played instead of the soak player
    InputScript* Record = nullptr;        // the soak player's events are appended here
    // The soak player's events are written here as input-script lines as they happen, so that a
    // run that crashes leaves the input that led to it.
    std::FILE* ScriptOut = nullptr;
    // A game that is over (the human player out, or both computer players) is played on for
    // this many ticks, then ends; below 0 it plays on to the last tick.
    int32_t TicksAfterEnd = -1;
    // Above 0: every player starts with this many credits instead, for crowded battlefields that
    // fill the tables.
    float StartingCredits = 0;
    // Units of random buildable types laid out for the three players around their Cores after
    // start-up, as if just built: a battle at once, with the tables near their limits.
    int32_t CrowdUnits = 0;
};

SoakResult RunSoak(const SoakOptions& options);

// One input-script line for an event, the way the script reader takes it back.
std::string ScriptLine(const ScriptEvent& event);

// A script written by the soak runner names on its first line, a comment, the setup its game
// started from (--seed S --crowd N --rich C); this takes them into `options`.
void ReadSetupLine(std::string_view text, SoakOptions& options);

// Plays an input script given as text, from the setup its first line names, checking the state
// every `checkEvery` ticks, for 100 ticks past its last event but at most `maxTicks`. A script the
// reader refuses is not played: its one-line error is left in `parseError`.
SoakResult PlayScriptText(std::string_view text, int32_t maxTicks, int32_t checkEvery,
                          std::string& parseError);
