#include "app/Resume.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/InputRecorder.h"
#include "app/ReplayCheck.h"
#include "app/ScriptedInput.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// Starts `g` on the record's input and plays it up to tick `last` or until it quits, each tick
// on the blank surface but the last, which `picture` shows. `check` and `recorder`, when there
// are, follow every tick; a drift stops the game there.
void PlayRecord(Game& g, const InputScript& script, int32_t last, Canvas& picture,
                ReplayCheck* check, InputRecorder* recorder) {
    NullCanvas unseen;
    ScriptedInput recorded(script, g.Tick);
    g.Devices = &recorded;
    if (recorder != nullptr) {
        recorder->Record(recorded);
        g.Devices = recorder;
    }
    g.Surface = &unseen;
    StartUp(g);
    while (g.Tick < last && !g.Quitting) {
        if (g.Tick == last - 1)
            g.Surface = &picture;
        RunTick(g);
        if (recorder != nullptr)
            recorder->AfterTick(g);
        if (check != nullptr && !check->AfterTick(g))
            break;
    }
    g.Surface = nullptr;
    g.Devices = nullptr;
}

}  // namespace

// Otherwise the player's mouse, whose button is up, would let go of it again at once, and the
// game would quit again.
int32_t TickBeforeQuitting(const InputScript& script, int32_t quitTick) {
    int32_t last = quitTick - 1;
    const std::vector<ScriptEvent>& events = script.Events;
    for (size_t i = events.size(); i-- > 0 && events[i].Tick >= quitTick;) {
        const ScriptEvent& release = events[i];
        if (release.Tick != quitTick || release.Kind != ScriptEventKind::Button || release.Down)
            continue;
        for (size_t j = i; j-- > 0;) {
            const ScriptEvent& press = events[j];
            if (press.Kind == ScriptEventKind::Button && press.Code == release.Code && press.Down) {
                last = std::min(last, press.Tick - 1);
                break;
            }
        }
    }
    return last;
}

int32_t ResumeTickOf(const InputScript& script) {
    return script.EndQuit ? TickBeforeQuitting(script, script.EndTick) : script.LastTick();
}

ResumePoint FindResumePoint(const InputScript& script, const std::string& fileName) {
    auto g = std::make_unique<Game>();
    NullCanvas unseen;
    ReplayCheck check(script, fileName);
    PlayRecord(*g, script, script.LastTick(), unseen, &check, nullptr);
    if (!check.Drifted())
        check.Finish(*g);
    ResumePoint point;
    point.Drifted = check.Drifted();
    point.Report = check.Report();
    point.Tick = g->Quitting ? TickBeforeQuitting(script, g->Tick) : g->Tick;
    point.CheckpointsMatched = check.CheckpointsMatched();
    return point;
}

void ReplayTo(Game& g, const InputScript& script, int32_t tick, Canvas& picture,
              InputRecorder* recorder) {
    PlayRecord(g, script, tick, picture, nullptr, recorder);
}
