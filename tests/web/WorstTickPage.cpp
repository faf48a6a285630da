// A page that times the heaviest tick the game can have, frame and its showing on the page's
// canvas included, with the page's own clock (performance.now()): one tick from the worst load,
// again and again from the same state, as the benchmarks do natively. The median of the runs,
// the time nine runs in ten stay within, and the slowest are left in window.worstTick for the
// page test to read.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "load/WorstLoad.h"
#include "platform/web/BrowserHost.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"

namespace {

constexpr int WarmUpTicks = 200;  // for the browser to compile the program fully
constexpr int TimedTicks = 300;

EM_JS(void, Report, (double median, double ninetieth, double slowest),
      { window.worstTick = {median : median, ninetieth : ninetieth, slowest : slowest}; });

}  // namespace

int main() {
    const std::unique_ptr<Game> start = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    BrowserHost host(*picture, {[] {}, [] {}, [] {}, [](bool) {}});
    auto work = std::make_unique<Game>(*start);
    std::vector<double> times;
    for (int i = 0; i < WarmUpTicks + TimedTicks; ++i) {
        *work = *start;
        work->Surface = picture.get();
        const double began = emscripten_get_now();
        RunTick(*work);
        host.Present();
        if (i >= WarmUpTicks)
            times.push_back(emscripten_get_now() - began);
    }
    std::sort(times.begin(), times.end());
    Report(times[times.size() / 2], times[times.size() * 9 / 10], times.back());
}
