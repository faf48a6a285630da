// Recording a game: the keyboard and the mouse as the game sees them, written tick by tick as an
// input script, with the state hash every 100 ticks, so that the record replays to the same game.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include "seam/InputDevices.h"

struct Game;

class InputRecorder final : public InputDevices {
  public:
    static constexpr int32_t CheckpointEvery = 100;  // ticks

    // `tick` is the game's tick counter (Game::Tick), as for ScriptedInput; it must outlive the
    // recorder.
    explicit InputRecorder(const int32_t& tick);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates the record (replacing a file of that name) and writes its heading; on failure
    // leaves one line in `error` naming the file and the reason.
    bool Create(const std::string& path, std::string& error);
    // Creates the record afresh, as Create did, for the game started again from its first
    // tick.
    bool Restart(std::string& error);
    // The devices whose readings are recorded, from start-up on; they must outlive the
    // recorder. (They may come after the file: the window's devices exist only with the window.)
    void Record(InputDevices& devices) { devices_ = &devices; }

    // The game sees exactly what the record will replay: keys 1..211 and buttons 0..2, each
    // down or up, and the motion. A reading that fails counts as one with nothing new, so the
    // replay, whose readings never fail, sees the same. Each reading's lines reach the file
    // before the game acts on it, so a crash loses nothing read before it.
    bool AcquireKeyboard() override;
    bool AcquireMouse() override;
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override;
    void ReleaseKeyboard() override;

    // After each tick: the state hash on every 100th.
    void AfterTick(const Game& g);
    // When the game is over: its last state hash and where it ended. Only the first call
    // counts.
    void Finish(const Game& g);
    // Closes the file; false, with one line in `error`, when anything could not be written.
    bool Close(std::string& error);

  private:
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Checkpoint(const Game& g);
    void Flush();

    InputDevices* devices_ = nullptr;
    const int32_t& tick_;
    std::string path_;
    std::FILE* file_ = nullptr;
    int writeError_ = 0;  // errno of the first failed write
    int32_t lastCheckpoint_ = 0;
    bool keyboardAcquired_ = false;
    bool mouseAcquired_ = false;
    bool finished_ = false;

    std::array<uint8_t, 212> keys_{};   // as last delivered: 0 or DownBit
    std::array<uint8_t, 3> buttons_{};  // as last delivered: 0 or DownBit

    // One reading's lines: at most 211 key lines of under 30 characters.
    std::array<char, 8192> pending_{};
    size_t used_ = 0;
};

// The runners' use of a record: creating it for the game whose tick counter is `tick`, and
// finishing it with the game as it stands. Each says on `err` why it failed: CreateRecord then
// returns null, CloseRecord false.
std::unique_ptr<InputRecorder> CreateRecord(const std::string& path, const int32_t& tick,
                                            std::ostream& err);
bool CloseRecord(InputRecorder& recorder, const Game& g, std::ostream& err);
