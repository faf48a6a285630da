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
#include "app/Resume.h"
#include "app/Runners.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"

int RunReport(const std::string& recordFile, const std::string& pictureFile, std::ostream& out,
              std::ostream& err) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(recordFile, script, error)) {
        err << error << "\n";
        return 2;
    }
    if (!script.Notice.empty())
        err << script.Notice << "\n";
    auto g = std::make_unique<Game>();
    ReplayCheck check(script, recordFile);
    auto picture = std::make_unique<PixelCanvas>();
    auto stats = std::make_unique<GameStatistics>();
    RecordFollowers followers;
    followers.Check = &check;
    followers.Statistics = stats.get();
    PlayRecord(*g, script, script.LastTick(), *picture, followers);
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
