// quarkfront-busy-record TICKS FILE: the benchmarks' busy player from the opening, TICKS ticks
// of it, written as a record with its checkpoints: a long busy game that any build of the game
// can play, and check itself against, from a file.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "load/BusyPlayer.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

int main(int argc, char** argv) {
    const int ticks = argc == 3 ? std::atoi(argv[1]) : 0;
    if (ticks <= 0) {
        std::cerr << "usage: quarkfront-busy-record TICKS FILE\n";
        return 2;
    }
    auto g = std::make_unique<Game>();
    InputScript script;
    ScriptedInput player(script, g->Tick);
    std::unique_ptr<InputRecorder> recorder =
        CreateRecord(argv[2], g->Tick, std::cerr, RecordWriter::Existing::Replace);
    if (!recorder)
        return 1;
    recorder->Record(player);
    NullCanvas blank;
    g->Surface = &blank;
    g->Devices = recorder.get();
    StartUp(*g);
    script = BusyPlayerScript(*g, ticks);
    for (int i = 0; i < ticks && !g->Quitting; ++i) {
        RunTick(*g);
        recorder->AfterTick(*g);
    }
    return CloseRecord(*recorder, *g, std::cerr) ? 0 : 1;
}
