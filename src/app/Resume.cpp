/*
 * Replays a record through the game's own ticks, with no window, to find where play can go on and
 * to bring a game there. PlayRecord is the shared loop. FindResumePoint runs it on a throwaway
 * game with a check attached and turns the outcome into a tick; ReplayTo then runs it on the
 * caller's game up to such a tick, with at most a recorder attached.
 */
#include "app/Resume.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameStatistics.h"
#include "app/InputRecorder.h"
#include "app/ReplayCheck.h"
#include "app/ScriptedInput.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

// Otherwise the player's mouse, whose button is up, would let go of it again at once, and the
// game would quit again.
int32_t TickBeforeQuitting(const InputScript& script, int32_t quitTick) {
    int32_t last = quitTick - 1;
    const std::vector<ScriptEvent>& events = script.Events;
    // Walking back from the end relies on events being in tick order: the first one before the
    // quitting tick ends the walk, while later ones are passed over.
    for (size_t i = events.size(); i-- > 0 && events[i].Tick >= quitTick;) {
        const ScriptEvent& release = events[i];
        if (release.Tick != quitTick || release.Kind != ScriptEventKind::Button || release.Down)
            continue;
        for (size_t j = i; j-- > 0;) {
            const ScriptEvent& press = events[j];
            if (press.Kind == ScriptEventKind::Button && press.Code == release.Code && press.Down) {
                // Button down at tick 95 and up at quitting tick 100 gives min(99, 94) = 94. With
                // several releases the earliest press wins.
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

void PlayRecord(Game& g, const InputScript& script, int32_t last, Canvas& picture,
                const RecordFollowers& followers) {
    NullCanvas unseen;
    ScriptedInput recorded(script, g.Tick);
    g.Devices = &recorded;
    if (followers.Recorder != nullptr) {
        followers.Recorder->Record(recorded);
        g.Devices = followers.Recorder;
    }
    g.Surface = &unseen;
    // Devices and surface are in place before the game starts up.
    StartUp(g);
    if (followers.Statistics != nullptr)
        followers.Statistics->Start(g);
    while (g.Tick < last && !g.Quitting) {
        if (g.Tick == last - 1)
            g.Surface = &picture;
        RunTick(g);
        if (followers.Recorder != nullptr)
            followers.Recorder->AfterTick(g);
        if (followers.Statistics != nullptr)
            followers.Statistics->AfterTick(g);
        // Checked last, so the recorder and statistics have already taken in a tick that drifts.
        if (followers.Check != nullptr && !followers.Check->AfterTick(g))
            break;
    }
    // Both may point at objects local to this call, so they must not outlive it.
    g.Surface = nullptr;
    g.Devices = nullptr;
}

ResumePoint FindResumePoint(const InputScript& script, const std::string& fileName) {
    auto g = std::make_unique<Game>();
    NullCanvas unseen;
    ReplayCheck check(script, fileName);
    RecordFollowers followers;
    followers.Check = &check;
    PlayRecord(*g, script, script.LastTick(), unseen, followers);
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
    RecordFollowers followers;
    followers.Recorder = recorder;
    PlayRecord(g, script, tick, picture, followers);
}
