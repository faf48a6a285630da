// Recording a game: the keyboard and the mouse as the game sees them, written tick by tick as an
// input script, with the state hash every 100 ticks, so that the record replays to the same game.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/RecordWriter.h"
#include "seam/InputDevices.h"

struct Game;

class InputRecorder final : public InputDevices {
  public:
    static constexpr int32_t CheckpointEvery = 100;  // ticks
    static constexpr int32_t FlushEvery = 40;        // ticks: a second of play

    // `tick` is the game's tick counter (Game::Tick), as for ScriptedInput; it must outlive the
    // recorder. `keptBytes` bounds the lines kept while the file cannot be written.
    explicit InputRecorder(const int32_t& tick, size_t keptBytes = RecordWriter::DefaultKeptBytes);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates the record ("-" writes it to standard output) and writes its heading. A file of
    // that name that holds something is refused unless `existing` says to replace it. On
    // failure leaves one line in `error` naming the file and the reason, and the file as it was.
    // `gamesFolder`: the file's folder is the saved games', made again if it goes.
    bool Create(const std::string& path, std::string& error,
                RecordWriter::Existing existing = RecordWriter::Existing::Keep,
                bool gamesFolder = false);
    // Empties the record and writes its heading again, for the game started again from its
    // first tick.
    bool Restart(std::string& error);
    // The devices whose readings are recorded, from start-up on; they must outlive the
    // recorder. (They may come after the file: the window's devices exist only with the window.)
    void Record(InputDevices& devices) { devices_ = &devices; }

    // The game sees exactly what the record will replay: keys 1..211 and buttons 0..2, each
    // down or up, and the motion. A reading that fails counts as one with nothing new, so the
    // replay, whose readings never fail, sees the same.
    bool AcquireKeyboard() override;
    bool AcquireMouse() override;
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override;
    void ReleaseKeyboard() override;

    // After each tick: the state hash on every 100th, and the lines written once a second.
    void AfterTick(const Game& g);
    // Writes the lines of the ticks played so far: at a pause, when the window loses the
    // focus, at the end.
    void Flush();
    // When the game is over: its last state hash and where it ended (with "quit" when the game
    // quit itself). Only the first call counts.
    void Finish(const Game& g);
    // Writes what is left and closes the file; false, with one line in `error`, when anything
    // could not be written.
    bool Close(std::string& error);
    // Closes the file and removes it, if the recorder made it: the record of a game that never
    // began.
    void Discard();

    const std::string& Path() const { return writer_.Path(); }
    // While the file cannot be written: the system's reason; the lines are kept and written
    // when it can be again.
    bool Failing() const { return writer_.Failing(); }
    std::string Reason() const { return writer_.Reason(); }
    const char* ReasonText() const { return writer_.ReasonText(); }
    // The lines kept have reached their bound: the record ends at the last whole tick it holds.
    bool Stopped() const { return writer_.Stopped(); }
    // Ticks played that are not in the file yet, and the last that is.
    int32_t UnwrittenTicks() const { return tick_ - writtenTick_; }
    int32_t WrittenTick() const { return writtenTick_; }
    // The last tick whose lines the record holds, in the file or kept for it.
    int32_t SavedTicks() const { return committedTick_; }

  private:
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WriteHeading();
    void Checkpoint(const Game& g);
    void Reset();

    RecordWriter writer_;
    InputDevices* devices_ = nullptr;
    const int32_t& tick_;
    int32_t lastCheckpoint_ = 0;
    int32_t committedTick_ = 0;  // the last tick whose lines are all committed
    int32_t writtenTick_ = 0;    // the last tick whose lines are all in the file
    bool keyboardAcquired_ = false;
    bool mouseAcquired_ = false;
    bool finished_ = false;

    std::array<uint8_t, 212> keys_{};   // as last delivered: 0 or DownBit
    std::array<uint8_t, 3> buttons_{};  // as last delivered: 0 or DownBit
};

// The runners' use of a record: creating it for the game whose tick counter is `tick`, and
// finishing it with the game as it stands. Each says on `err` why it failed: CreateRecord then
// returns null, CloseRecord false.
std::unique_ptr<InputRecorder> CreateRecord(
    const std::string& path, const int32_t& tick, std::ostream& err,
    RecordWriter::Existing existing = RecordWriter::Existing::Keep);
bool CloseRecord(InputRecorder& recorder, const Game& g, std::ostream& err);

// " (its last tick is not in it)", " (its last N ticks are not in it)", or nothing for none:
// what a record that could not be written all lacks.
std::string TicksNotInTheRecord(int32_t ticks);
