// What the sound costs a tick at the worst load: its cues read from the game and the tick's
// 1200 frames mixed, with every voice busy; and the mixing alone, with every voice busy.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSound.h"
#include "audio/Mixer.h"
#include "load/WorstLoad.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// One tick of the worst load heard: from the state before it, the changes to the state after.
void WorstTickSound(benchmark::State& state) {
    NullCanvas blank;
    auto before = WorstLoadGame();
    before->Surface = &blank;
    auto sound = std::make_unique<GameSound>(SoundSettings{});
    NullAudioOutput out;
    // A second of the battle heard first, so that the voices are busy.
    sound->Start(*before);
    for (int32_t i = 0; i < 40; ++i) {
        RunTick(*before);
        sound->AfterTick(*before, out);
    }
    auto after = std::make_unique<Game>(*before);
    RunTick(*after);
    int64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sound->Start(*before);
        state.ResumeTiming();
        sound->AfterTick(*after, out);
        events += sound->Cues().EventCount();
    }
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WorstTickSound)->Unit(benchmark::kMillisecond);

// A tick's frames with all the voices sounding.
void MixEveryVoice(benchmark::State& state) {
    auto mixer = std::make_unique<Mixer>();
    StereoFrame frames[AudioFramesPerTick];
    for (auto _ : state) {
        int32_t active = 0;
        for (const Voice& v : mixer->Voices())
            active += v.Active ? 1 : 0;
        if (active < Mixer::MaxVoices) {
            state.PauseTiming();
            for (int32_t i = 0; i < Mixer::MaxVoices; ++i) {
                SoundEvent e;
                e.Kind = static_cast<SoundKind>(i % static_cast<int32_t>(SoundKind::Count));
                e.Size = 200;
                e.Placed = true;
                e.X = static_cast<int16_t>(30 * i);
                e.Y = 300;
                e.Hash = static_cast<uint32_t>(i);
                mixer->Start(e);
            }
            state.ResumeTiming();
        }
        mixer->Mix(frames, AudioFramesPerTick);
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(MixEveryVoice)->Unit(benchmark::kMillisecond);

}  // namespace
