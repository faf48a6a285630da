// The record's lines are kept by its writer and go out once a second of play, and whenever the
// runner asks (a pause, the end): app/RecordWriter.h says how nothing of them is lost.
#include "app/InputRecorder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ostream>

#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

// One past the last code, so that a code is its own index; slot 0 is never read into.
constexpr size_t TrackedKeys = 212;  // the game reads codes 1..211
constexpr size_t TrackedButtons = 3;

const char* DownOrUp(uint8_t state) {
    return state != 0 ? "down" : "up";
}

}  // namespace

// The tick is held by reference, not copied: every line carries the game's tick at the moment of
// reading, so the counter must outlive the recorder.
InputRecorder::InputRecorder(const int32_t& tick, size_t keptBytes)
    : writer_(keptBytes), tick_(tick) {}

bool InputRecorder::Create(const std::string& path, std::string& error,
                           RecordWriter::Existing existing, bool gamesFolder) {
    Reset();
    switch (writer_.Open(path, existing, gamesFolder)) {
        case RecordWriter::OpenResult::Opened:
            break;
        case RecordWriter::OpenResult::NotEmpty:
            error = path +
                    ": is not empty, and a record never replaces a file unasked (--overwrite "
                    "replaces it)";
            return false;
        case RecordWriter::OpenResult::Failed:
            error = path + ": cannot create the record: " + writer_.Reason();
            return false;
    }
    WriteHeading();
    // The heading has been flushed by now, so a file that cannot take it is told here, before any
    // tick is played.
    if (writer_.Failing()) {
        error = path + ": cannot write the record: " + writer_.Reason();
        writer_.Discard();
        return false;
    }
    return true;
}

void InputRecorder::WriteHeading() {
    Append(
        "# Quarkfront %s record: the keyboard and mouse of every tick, the state hash every "
        "%d ticks.\n",
        QF_VERSION, CheckpointEvery);
    Append("# Replay it with: quarkfront --replay FILE, or quarkfront --headless --input FILE\n");
    writer_.Commit();
    writer_.Flush();
}

// With every key and button taken as up, one still held when a record starts again gets a new down
// line at its next reading.
void InputRecorder::Reset() {
    lastCheckpoint_ = committedTick_ = writtenTick_ = 0;
    keyboardAcquired_ = mouseAcquired_ = finished_ = false;
    keys_.fill(0);
    buttons_.fill(0);
}

bool InputRecorder::Restart(std::string& error) {
    if (!writer_.Restart()) {
        error = writer_.Path() + ": cannot start the record again: it cannot be emptied";
        return false;
    }
    Reset();
    WriteHeading();
    return true;
}

// The real devices are acquired as the game would acquire them, but the game is always told
// they are there: a device lost for a while reads as one reporting nothing new.
bool InputRecorder::AcquireKeyboard() {
    keyboardAcquired_ = devices_ != nullptr && devices_->AcquireKeyboard();
    return true;
}

bool InputRecorder::AcquireMouse() {
    mouseAcquired_ = devices_ != nullptr && devices_->AcquireMouse();
    return true;
}

// Writes changes only: key 30 pressed at tick 100 and let go at 110 gives "100 key 30 down" and
// "110 key 30 up", with nothing between. The game is handed the kept states, not the raw reading,
// so it sees just what the record tells. When a read fails the kept states stand, a held key stays
// held, and the next call tries to acquire again.
bool InputRecorder::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    if (!keyboardAcquired_)
        keyboardAcquired_ = devices_ != nullptr && devices_->AcquireKeyboard();
    std::array<uint8_t, 256> reading{};
    const bool read = keyboardAcquired_ && devices_->ReadKeyboard(reading);
    if (!read)
        keyboardAcquired_ = false;
    for (size_t code = 1; code < TrackedKeys && read; ++code) {
        // Reduced to one bit, so that a device changing other bits of a held key writes no line.
        const uint8_t state = reading[code] != 0 ? DownBit : 0;
        if (state != keys_[code]) {
            keys_[code] = state;
            Append("%d key %d %s\n", tick_, static_cast<int>(code), DownOrUp(state));
        }
    }
    keys.fill(0);
    std::copy(keys_.begin(), keys_.end(), keys.begin());
    return true;
}

// A failed read gives no motion but leaves the buttons as last seen. Unlike the keyboard, the
// mouse is not acquired again here; that waits for AcquireMouse.
bool InputRecorder::ReadMouse(MouseReading& mouse) {
    MouseReading reading;
    const bool read = mouseAcquired_ && devices_->ReadMouse(reading);
    mouse = MouseReading{};
    if (read) {
        if (reading.DX != 0 || reading.DY != 0)
            Append("%d mouse %d %d\n", tick_, reading.DX, reading.DY);
        for (size_t b = 0; b < TrackedButtons; ++b) {
            const uint8_t state = reading.Buttons[b] != 0 ? DownBit : 0;
            if (state != buttons_[b]) {
                buttons_[b] = state;
                Append("%d button %d %s\n", tick_, static_cast<int>(b), DownOrUp(state));
            }
        }
        mouse.DX = reading.DX;
        mouse.DY = reading.DY;
    }
    // The wheel and a fourth button play no part in the game and cannot be replayed.
    std::copy(buttons_.begin(), buttons_.end(), mouse.Buttons.begin());
    return true;
}

void InputRecorder::PinSystemCursor() {
    if (devices_ != nullptr)
        devices_->PinSystemCursor();
}

void InputRecorder::ReleaseKeyboard() {
    if (devices_ != nullptr)
        devices_->ReleaseKeyboard();
}

// The tick's input lines are already with the writer when this runs. Its hash must be added before
// the commit, so that both are committed together, and the flush comes last to take them along.
void InputRecorder::AfterTick(const Game& g) {
    if (g.Tick > 0 && g.Tick % CheckpointEvery == 0)
        Checkpoint(g);
    writer_.Commit();
    if (!writer_.Stopped())
        committedTick_ = g.Tick;
    if (g.Tick % FlushEvery == 0)
        Flush();
}

// While the writer is failing, writtenTick_ stays at the last good flush; Close counts the missing
// ticks from there.
void InputRecorder::Flush() {
    writer_.Flush();
    if (!writer_.Failing())
        writtenTick_ = committedTick_;
}

// Works once until Reset, so the last hash and the end line are not doubled. A game that never ran
// a tick gets neither.
void InputRecorder::Finish(const Game& g) {
    if (finished_)
        return;
    finished_ = true;
    Checkpoint(g);
    if (g.Tick > 0)
        Append(g.Quitting ? "# end %d quit\n" : "# end %d\n", g.Tick);
    writer_.Commit();
    if (!writer_.Stopped())
        committedTick_ = g.Tick;
    Flush();
}

// Two failures are told apart. If writing still fails, the loss is counted from the last good
// flush: written to 360 and ended at 410, 50 ticks are missing. Otherwise the record stopped
// earlier and ends at committedTick_.
bool InputRecorder::Close(std::string& error) {
    if (writer_.Close())
        return true;
    const std::string path = writer_.Path();
    if (writer_.Failing()) {
        error = path + ": cannot write the record: " + writer_.Reason() +
                TicksNotInTheRecord(tick_ - writtenTick_);
    } else {
        error = path + ": the record ends at tick " + std::to_string(committedTick_) +
                ": it could not be written for so long that the lines kept for it ran out of "
                "room";
    }
    return false;
}

void InputRecorder::Discard() {
    writer_.Discard();
}

// A tick gets one hash at most: when AfterTick has just written that of the last tick, Finish adds
// no second.
void InputRecorder::Checkpoint(const Game& g) {
    if (g.Tick <= lastCheckpoint_)
        return;
    lastCheckpoint_ = g.Tick;
    Append("# hash %d %016llx\n", g.Tick, static_cast<unsigned long long>(StateHash(g)));
}

void InputRecorder::Append(const char* format, ...) {
    // The longest line is the heading, of about a hundred characters.
    char line[256];
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole line needs, so 255 characters fit and a line of 256
    // or more is dropped whole, never cut short.
    if (n > 0 && static_cast<size_t>(n) < sizeof line)
        writer_.Add(std::string_view(line, static_cast<size_t>(n)));
}

// The recorder comes back without devices; the caller gives it some with Record before play.
std::unique_ptr<InputRecorder> CreateRecord(const std::string& path, const int32_t& tick,
                                            std::ostream& err, RecordWriter::Existing existing) {
    auto recorder = std::make_unique<InputRecorder>(tick);
    std::string error;
    if (!recorder->Create(path, error, existing)) {
        err << "quarkfront: " << error << "\n";
        return nullptr;
    }
    return recorder;
}

bool CloseRecord(InputRecorder& recorder, const Game& g, std::ostream& err) {
    // Finish must come before Close, or the last hash and the end line would miss the file.
    recorder.Finish(g);
    std::string error;
    if (!recorder.Close(error)) {
        err << "quarkfront: " << error << "\n";
        return false;
    }
    return true;
}

// The leading space lets the result be joined straight onto a message, and nothing is added when
// no tick is missing.
std::string TicksNotInTheRecord(int32_t ticks) {
    if (ticks <= 0)
        return "";
    if (ticks == 1)
        return " (its last tick is not in it)";
    return " (its last " + std::to_string(ticks) + " ticks are not in it)";
}
