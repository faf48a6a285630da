// Records for the runner's tests: a script played headless into a record, and a record played
// back whole against its checkpoints.
#pragma once

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/ScriptedInput.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

inline InputScript ParseRecord(const std::string& text, const std::string& name = "record") {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, name, script, error)) << error;
    return script;
}

// A game started on a script's input, drawing on nothing.
struct ReplayedGame {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    ScriptedInput input;
    NullCanvas blank;

    explicit ReplayedGame(const InputScript& script) : input(script, g->Tick) {
        g->Devices = &input;
        g->Surface = &blank;
        StartUp(*g);
    }
};

// The record of `script` played headless to its last tick, or to where its game quits.
inline std::string RecordOf(const std::string& script) {
    const InputScript input = ParseRecord(script, "script");
    const std::filesystem::path file = TempFile("recorded.txt");
    ReplayedGame game(input);
    InputRecorder recorder(game.g->Tick);
    std::string error;
    EXPECT_TRUE(recorder.Create(file.string(), error)) << error;
    recorder.Record(game.input);
    game.g->Devices = &recorder;
    while (game.g->Tick < input.LastTick() && !game.g->Quitting) {
        RunTick(*game.g);
        recorder.AfterTick(*game.g);
    }
    EXPECT_TRUE(CloseRecord(recorder, *game.g, std::cerr));
    const std::string text = ReadFile(file);
    std::filesystem::remove(file);
    return text;
}

// Plays `record` back to its last tick, expecting every checkpoint on the way to match; returns
// the game as it ended.
inline std::unique_ptr<Game> ReplayWhole(const InputScript& record) {
    ReplayedGame replay(record);
    ReplayCheck check(record, "record");
    while (replay.g->Tick < record.LastTick() && check.AfterTick(*replay.g))
        RunTick(*replay.g);
    EXPECT_TRUE(check.Finish(*replay.g)) << check.Report();
    EXPECT_EQ(check.CheckpointsMatched(), record.Checkpoints.size());
    return std::move(replay.g);
}
