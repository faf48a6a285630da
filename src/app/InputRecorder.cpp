// The record is written without a buffer of its own: each reading's lines go out in one write,
// so the file always ends on a whole line, however the game ends.
#include "app/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ostream>

#include "app/FileNames.h"
#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

constexpr size_t TrackedKeys = 212;  // the game reads codes 1..211
constexpr size_t TrackedButtons = 3;

const char* DownOrUp(uint8_t state) {
    return state != 0 ? "down" : "up";
}

}  // namespace

InputRecorder::InputRecorder(const int32_t& tick) : tick_(tick) {}

InputRecorder::~InputRecorder() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool InputRecorder::Create(const std::string& path, std::string& error) {
    path_ = path;
    file_ = OpenFile(path, "wb");
    if (file_ == nullptr) {
        error = path + ": cannot create the record: " + std::strerror(errno);
        return false;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);
    Append(
        "# Quarkfront %s record: the keyboard and mouse of every tick, the state hash every "
        "%d ticks.\n",
        QF_VERSION, CheckpointEvery);
    Append("# Replay it with: quarkfront --replay FILE, or quarkfront --headless --input FILE\n");
    Flush();
    if (writeError_ != 0) {
        error = path + ": cannot write the record: " + std::strerror(writeError_);
        return false;
    }
    return true;
}

bool InputRecorder::Restart(std::string& error) {
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    writeError_ = 0;
    lastCheckpoint_ = 0;
    keyboardAcquired_ = mouseAcquired_ = finished_ = false;
    keys_.fill(0);
    buttons_.fill(0);
    used_ = 0;
    return Create(path_, error);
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

bool InputRecorder::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    if (!keyboardAcquired_)
        keyboardAcquired_ = devices_ != nullptr && devices_->AcquireKeyboard();
    std::array<uint8_t, 256> reading{};
    const bool read = keyboardAcquired_ && devices_->ReadKeyboard(reading);
    if (!read)
        keyboardAcquired_ = false;
    for (size_t code = 1; code < TrackedKeys && read; ++code) {
        const uint8_t state = reading[code] != 0 ? DownBit : 0;
        if (state != keys_[code]) {
            keys_[code] = state;
            Append("%d key %d %s\n", tick_, static_cast<int>(code), DownOrUp(state));
        }
    }
    Flush();
    keys.fill(0);
    std::copy(keys_.begin(), keys_.end(), keys.begin());
    return true;
}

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
    Flush();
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

void InputRecorder::AfterTick(const Game& g) {
    if (g.Tick > 0 && g.Tick % CheckpointEvery == 0)
        Checkpoint(g);
}

void InputRecorder::Finish(const Game& g) {
    if (finished_)
        return;
    finished_ = true;
    Checkpoint(g);
    if (g.Tick > 0)
        Append("# end %d\n", g.Tick);
    Flush();
}

bool InputRecorder::Close(std::string& error) {
    if (file_ != nullptr && std::fclose(file_) != 0 && writeError_ == 0)
        writeError_ = errno;
    file_ = nullptr;
    if (writeError_ != 0) {
        error = path_ + ": cannot write the record: " + std::strerror(writeError_);
        return false;
    }
    return true;
}

void InputRecorder::Checkpoint(const Game& g) {
    if (g.Tick <= lastCheckpoint_)
        return;
    lastCheckpoint_ = g.Tick;
    Append("# hash %d %016llx\n", g.Tick, static_cast<unsigned long long>(StateHash(g)));
    Flush();
}

void InputRecorder::Append(const char* format, ...) {
    // A line that does not fit sends out what is pending and is written again, so no line is
    // ever cut.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::va_list args;
        va_start(args, format);
        const size_t room = pending_.size() - used_;
        const int n = std::vsnprintf(pending_.data() + used_, room, format, args);
        va_end(args);
        if (n < 0)
            return;
        if (static_cast<size_t>(n) < room) {
            used_ += static_cast<size_t>(n);
            return;
        }
        Flush();
    }
}

void InputRecorder::Flush() {
    if (used_ == 0)
        return;
    if (file_ != nullptr && writeError_ == 0 &&
        std::fwrite(pending_.data(), 1, used_, file_) != used_)
        writeError_ = errno != 0 ? errno : EIO;
    used_ = 0;
}

std::unique_ptr<InputRecorder> CreateRecord(const std::string& path, const int32_t& tick,
                                            std::ostream& err) {
    auto recorder = std::make_unique<InputRecorder>(tick);
    std::string error;
    if (!recorder->Create(path, error)) {
        err << "quarkfront: " << error << "\n";
        return nullptr;
    }
    return recorder;
}

bool CloseRecord(InputRecorder& recorder, const Game& g, std::ostream& err) {
    recorder.Finish(g);
    std::string error;
    if (!recorder.Close(error)) {
        err << "quarkfront: " << error << "\n";
        return false;
    }
    return true;
}
