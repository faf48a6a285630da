/*
 * Compares the game's state hash with the record's checkpoints, walking them once with next_, and
 * words the result. AfterTick compares; Finish repeats it where the replay stops, then looks for a
 * quit short of the record. The first drift is latched with its report, and later calls return
 * false.
 */
#include "app/ReplayCheck.h"

#include "app/StateDump.h"
#include "shell/Game.h"

std::string CheckpointsOnTheWay(size_t matched) {
    switch (matched) {
        case 0:
            return "with no checkpoint on the way";
        case 1:
            return "the same game at the one checkpoint on the way";
        case 2:
            return "the same game at both checkpoints on the way";
        default:
            return "the same game at all " + std::to_string(matched) + " checkpoints on the way";
    }
}

std::string ReplayedText(const std::string& fileName, int32_t tick, size_t matched) {
    return fileName + ": replayed to tick " + std::to_string(tick) + ", " +
           CheckpointsOnTheWay(matched);
}

ReplayCheck::ReplayCheck(const InputScript& script, const std::string& fileName)
    : script_(script), fileName_(fileName) {}

bool ReplayCheck::AfterTick(const Game& g) {
    if (drifted_)
        return false;
    const auto& checkpoints = script_.Checkpoints;
    // Relies on checkpoints in rising tick order. Those already behind the game are passed
    // uncounted: with 100 and 200 recorded, a first call at tick 150 skips 100.
    while (next_ < checkpoints.size() && checkpoints[next_].Tick < g.Tick)
        ++next_;
    if (next_ == checkpoints.size() || checkpoints[next_].Tick != g.Tick)
        return true;
    const ScriptCheckpoint& expected = checkpoints[next_++];
    const uint64_t hash = StateHash(g);
    if (hash == expected.Hash) {
        ++matched_;
        return true;
    }
    drifted_ = true;
    report_ = fileName_ + ":" + std::to_string(expected.Line) +
              ": the replay drifted from the record at tick " + std::to_string(g.Tick) +
              ": its state hash is " + HashText(hash) + ", the record's " + HashText(expected.Hash);
    return false;
}

bool ReplayCheck::Finish(const Game& g) {
    // A checkpoint AfterTick has already matched is not counted twice, as next_ is past it.
    if (!AfterTick(g))
        return false;
    if (!g.Quitting)
        return true;
    // The game was quit (by a key or a button) before the record's end.
    int64_t line = 0;
    int32_t tick = 0;
    // The nearest goal missed is named: a quit at 250 with a checkpoint at 300 and the end at 400
    // reports 300.
    if (next_ < script_.Checkpoints.size()) {
        line = script_.Checkpoints[next_].Line;
        tick = script_.Checkpoints[next_].Tick;
    } else if (script_.EndTick > g.Tick) {
        line = script_.EndLine;
        tick = script_.EndTick;
    } else {
        // Nothing recorded lies ahead, so this quit is no drift.
        return true;
    }
    drifted_ = true;
    report_ = fileName_ + ":" + std::to_string(line) +
              ": the replay drifted from the record: " + "the game quit at tick " +
              std::to_string(g.Tick) + ", the record goes on to tick " + std::to_string(tick);
    return false;
}
