// The end screen's summary of any record, without a window: the record is played through as
// headless runs play it, checked against its checkpoints, its statistics read after every tick,
// and the end screen drawn over the picture of its last tick.
#include <memory>
#include <ostream>

#include "app/EndScreen.h"
#include "app/FileNames.h"
#include "app/GameStatistics.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Runners.h"
#include "app/ScriptedInput.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

int RunReport(const std::string& recordFile, const std::string& pictureFile, std::ostream& out,
              std::ostream& err) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(recordFile, script, error)) {
        err << error << "\n";
        return 2;
    }
    auto g = std::make_unique<Game>();
    ScriptedInput input(script, g->Tick);
    ReplayCheck check(script, recordFile);
    NullCanvas unseen;
    auto picture = std::make_unique<PixelCanvas>();
    auto stats = std::make_unique<GameStatistics>();
    g->Devices = &input;
    g->Surface = &unseen;
    StartUp(*g);
    stats->Start(*g);

    // Only the last tick's frame is drawn for real: the game is the same on either surface.
    const int32_t ticks = script.LastTick();
    for (int32_t i = 1; i <= ticks && !g->Quitting; ++i) {
        if (i == ticks)
            g->Surface = picture.get();
        RunTick(*g);
        stats->AfterTick(*g);
        if (!check.AfterTick(*g))
            break;
    }
    if (!check.Drifted())
        check.Finish(*g);
    if (check.Drifted()) {
        out << std::flush;
        err << check.Report() << "\n";
        return DriftStatus;
    }
    DrawEndScreen(*picture, *g, *stats, "");
    if (!picture->WritePng(FilePath(pictureFile))) {
        err << "quarkfront: cannot write " << pictureFile << "\n";
        return 1;
    }
    return 0;
}
