// What the sound costs a tick at the worst load: its cues read from the game and the tick's
// 1200 frames mixed, with every voice busy, set beside the whole worst-load tick measured in the
// same run (the summary gives the sound's share of both that tick and the 25 ms); and the mixing
// alone, with every voice busy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/GameSound.h"
#include "audio/Mixer.h"
#include "load/WorstLoad.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// One tick of the worst load heard: from the state before it, the changes to the state after.
// Each iteration also runs the whole worst-load tick, its frame drawn on the pixel canvas (the
// headline figure a), outside the benchmark's own timing, and times both on one clock, so that
// the sound's share of the tick it is heard in comes from the same run, side by side, however
// busy the machine is. The benchmark's time is the sound's alone.
void WorstTickSound(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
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

    const std::unique_ptr<Game> load = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    auto tick = std::make_unique<Game>(*load);
    Clock::duration tickTime{}, soundTime{};
    int64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *tick = *load;
        tick->Surface = picture.get();
        const Clock::time_point tickStart = Clock::now();
        RunTick(*tick);
        tickTime += Clock::now() - tickStart;
        benchmark::DoNotOptimize(tick->RandomSeed);
        sound->Start(*before);
        state.ResumeTiming();
        const Clock::time_point soundStart = Clock::now();
        sound->AfterTick(*after, out);
        soundTime += Clock::now() - soundStart;
        events += sound->Cues().EventCount();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double tickMs = std::chrono::duration<double, std::milli>(tickTime).count() / iterations;
    const double soundMs =
        std::chrono::duration<double, std::milli>(soundTime).count() / iterations;
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    state.counters["worst_tick_ms"] = tickMs;
    state.counters["sound_ms"] = soundMs;
    state.counters["of_worst_tick_%"] = 100 * soundMs / tickMs;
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
