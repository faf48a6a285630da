// Headless runs: the same start-up and the same ticks as in the window, frame included, because
// the frame's hover tests and effect placement feed the next tick. Only the clock is gone: ticks
// follow each other at once.
#include <fstream>
#include <memory>
#include <ostream>

#include "app/InputScript.h"
#include "app/Runners.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "platform/CairoCanvas.h"
#include "render/Canvas.h"
#include "shell/Game.h"

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    InputScript script;
    if (!options.InputFile.empty()) {
        std::string error;
        if (!LoadInputScript(options.InputFile, script, error)) {
            err << error << "\n";
            return 2;
        }
    }

    auto g = std::make_unique<Game>();
    ScriptedInput devices(script, g->Tick);
    NullCanvas blank;
    // The picture is drawn for real only when it is wanted.
    std::unique_ptr<CairoCanvas> picture;
    if (!options.ScreenshotFile.empty()) {
        picture = std::make_unique<CairoCanvas>();
        if (!picture->Ok()) {
            err << "quarkfront: cannot set up the drawing surface for the screenshot\n";
            return 1;
        }
    }
    g->Surface = picture ? static_cast<Canvas*>(picture.get()) : &blank;
    g->Devices = &devices;

    StartUp(*g);
    for (int32_t i = 0; i < options.Ticks && !g->Quitting; ++i) {
        RunTick(*g);
        if (options.HashEvery > 0 && g->Tick % options.HashEvery == 0)
            out << "tick " << g->Tick << " " << HashText(StateHash(*g)) << "\n";
    }

    if (picture && !picture->WritePng(options.ScreenshotFile)) {
        err << "quarkfront: cannot write " << options.ScreenshotFile << "\n";
        return 1;
    }
    if (!options.DumpFile.empty()) {
        const std::string text = DumpState(*g).dump(2) + "\n";
        if (options.DumpFile == "-") {
            out << text << std::flush;
        } else {
            std::ofstream file(options.DumpFile, std::ios::binary | std::ios::trunc);
            file << text;
            file.close();
            if (!file) {
                err << "quarkfront: cannot write " << options.DumpFile << "\n";
                return 1;
            }
        }
    }
    return 0;
}
