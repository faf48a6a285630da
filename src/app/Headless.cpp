// Headless runs: the same start-up and the same ticks as in the window, frame included, because
// the frame's hover tests and effect placement feed the next tick. Only the clock is gone: ticks
// follow each other at once. A script that carries checkpoints is checked against them, and a
// run that drifts from them stops there.
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/FileNames.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Runners.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// Whether `path` can take an output file, tried before the run so that a long run does not end
// in a failure it could have told at once. A file made for the try is removed again.
bool CanWrite(const std::string& name) {
    const std::filesystem::path path = FilePath(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return false;
    const bool existed = std::filesystem::exists(path, ec);
    const bool ok = static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::app));
    if (ok && !existed)
        std::filesystem::remove(path, ec);
    return ok;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    for (const std::string* file : {&options.DumpFile, &options.ScreenshotFile}) {
        const bool standardOutput = file == &options.DumpFile && *file == "-";
        if (!file->empty() && !standardOutput && !CanWrite(*file)) {
            err << "quarkfront: cannot write " << *file << "\n";
            return 1;
        }
    }
    InputScript script;
    if (!options.InputFile.empty()) {
        std::string error;
        if (!LoadInputScript(options.InputFile, script, error)) {
            err << error << "\n";
            return 2;
        }
    }

    auto g = std::make_unique<Game>();
    ScriptedInput scripted(script, g->Tick);
    InputDevices* devices = &scripted;
    // A headless recording records the script it plays: the way to give a hand-written script
    // its checkpoints.
    std::unique_ptr<InputRecorder> recorder;
    if (!options.RecordFile.empty()) {
        recorder = CreateRecord(options.RecordFile, g->Tick, err);
        if (!recorder)
            return 1;
        recorder->Record(scripted);
        devices = recorder.get();
    }
    ReplayCheck check(script, options.InputFile);
    NullCanvas blank;
    // The picture is drawn for real only when it is wanted.
    std::unique_ptr<PixelCanvas> picture;
    if (!options.ScreenshotFile.empty())
        picture = std::make_unique<PixelCanvas>();
    g->Surface = picture ? static_cast<Canvas*>(picture.get()) : &blank;
    g->Devices = devices;

    // Without a number of ticks a script plays to its end.
    const int32_t ticks = options.Ticks >= 0 ? options.Ticks : script.LastTick();
    StartUp(*g);
    for (int32_t i = 0; i < ticks && !g->Quitting; ++i) {
        RunTick(*g);
        if (options.HashEvery > 0 && g->Tick % options.HashEvery == 0)
            out << "tick " << g->Tick << " " << HashText(StateHash(*g)) << "\n";
        if (recorder)
            recorder->AfterTick(*g);
        if (!check.AfterTick(*g))
            break;
    }
    if (!check.Drifted())
        check.Finish(*g);
    if (check.Drifted()) {
        out << std::flush;
        err << check.Report() << "\n";
    }
    if (recorder && !CloseRecord(*recorder, *g, err))
        return 1;

    if (picture && !picture->WritePng(FilePath(options.ScreenshotFile))) {
        err << "quarkfront: cannot write " << options.ScreenshotFile << "\n";
        return 1;
    }
    if (!options.DumpFile.empty()) {
        const std::string text = DumpState(*g).dump(2) + "\n";
        if (options.DumpFile == "-") {
            out << text << std::flush;
        } else {
            std::ofstream file(FilePath(options.DumpFile), std::ios::binary | std::ios::trunc);
            file << text;
            file.close();
            if (!file) {
                err << "quarkfront: cannot write " << options.DumpFile << "\n";
                return 1;
            }
        }
    }
    return check.Drifted() ? DriftStatus : 0;
}
