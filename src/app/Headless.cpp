// Headless runs: the same start-up and the same ticks as in the window, frame included, because
// the frame's hover tests and effect placement feed the next tick. Only the clock is gone: ticks
// follow each other at once. A script that carries checkpoints is checked against them, and a
// run that drifts from them stops there.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/FileNames.h"
#include "app/GameSound.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Runners.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "app/WaveFile.h"
#include "platform/Terminal.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// Whether `err` is the program's standard error, shown on a terminal: only a person watching
// wants the progress of a long run, and only there can a line be written over.
bool ShownOnATerminal(const std::ostream& err) {
    return &err == &std::cerr && StandardErrorIsATerminal();
}

// The progress of a run of a minute of play or more, on one line of the terminal written over
// four times a second; gone again when the run is over.
class Progress {
  public:
    static constexpr int32_t LongRun = 2400;  // ticks: a minute of play

    // `file`: what the run plays, or empty.
    Progress(bool shown, const std::string& file, int32_t ticks, std::ostream& err)
        : shown_(shown && ticks >= LongRun),
          prefix_(file.empty() ? "quarkfront: tick " : "quarkfront: " + file + ": tick "),
          ticks_(ticks),
          err_(err),
          next_(std::chrono::steady_clock::now()) {}

    void Done() {
        if (written_)
            err_ << "\r" << std::string(width_, ' ') << "\r" << std::flush;
        written_ = shown_ = false;
    }

    void At(int32_t tick) {
        // The clock is looked at only now and then: a tick is much quicker than a look.
        if (!shown_ || tick % 256 != 0)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now < next_)
            return;
        next_ = now + std::chrono::milliseconds(250);
        const std::string line = prefix_ + std::to_string(tick) + " of " + std::to_string(ticks_) +
                                 ", " + std::to_string(int64_t{tick} * 100 / ticks_) + " %";
        width_ = std::max(width_, line.size());
        err_ << "\r" << line << std::flush;
        written_ = true;
    }

  private:
    bool shown_;
    std::string prefix_;
    int32_t ticks_;
    std::ostream& err_;
    std::chrono::steady_clock::time_point next_;
    bool written_ = false;
    size_t width_ = 0;
};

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

int RunHeadless(const HeadlessOptions& options, const SoundSettings& sound, std::ostream& out,
                std::ostream& err) {
    for (const std::string* file :
         {&options.DumpFile, &options.ScreenshotFile, &options.AudioFile}) {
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
        if (!script.Notice.empty())
            err << script.Notice << "\n";
    }
    // Without a number of ticks a script plays to its end.
    const int32_t ticks = options.Ticks >= 0 ? options.Ticks : script.LastTick();
    if (!options.AudioFile.empty() && int64_t{ticks} * AudioFramesPerTick > WaveFile::MaxFrames) {
        err << "quarkfront: --audio holds at most " << WaveFile::MaxFrames / AudioFramesPerTick
            << " ticks of sound, not " << ticks << "\n";
        return 2;
    }

    auto g = std::make_unique<Game>();
    ScriptedInput scripted(script, g->Tick);
    InputDevices* devices = &scripted;
    // A headless recording records the script it plays: the way to give a hand-written script
    // its checkpoints.
    std::unique_ptr<InputRecorder> recorder;
    if (!options.RecordFile.empty()) {
        recorder = CreateRecord(
            options.RecordFile, g->Tick, err,
            options.Overwrite ? RecordWriter::Existing::Replace : RecordWriter::Existing::Keep);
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

    Progress progress(ShownOnATerminal(err), options.InputFile, ticks, err);
    // The sound of the run, written as it goes.
    std::unique_ptr<WaveFile> wave;
    std::unique_ptr<GameSound> listener;
    if (!options.AudioFile.empty()) {
        wave = std::make_unique<WaveFile>();
        if (!wave->Create(options.AudioFile)) {
            err << "quarkfront: cannot write " << options.AudioFile << "\n";
            return 1;
        }
        listener = std::make_unique<GameSound>(sound);
    }
    StartUp(*g);
    if (listener)
        listener->Start(*g);
    for (int32_t i = 0; i < ticks && !g->Quitting; ++i) {
        RunTick(*g);
        progress.At(g->Tick);
        if (listener)
            listener->AfterTick(*g, *wave);
        if (options.HashEvery > 0 && g->Tick % options.HashEvery == 0)
            out << "tick " << g->Tick << " " << HashText(StateHash(*g)) << "\n";
        if (recorder)
            recorder->AfterTick(*g);
        if (!check.AfterTick(*g))
            break;
    }
    progress.Done();
    if (!check.Drifted())
        check.Finish(*g);
    if (check.Drifted()) {
        out << std::flush;
        err << check.Report() << "\n";
    }
    if (recorder && !CloseRecord(*recorder, *g, err))
        return 1;

    if (wave && !wave->Close()) {
        err << "quarkfront: cannot write " << options.AudioFile << "\n";
        return 1;
    }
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
