// Input scripts: keyboard and mouse events tick by tick, in plain text, for headless runs and
// replays.
//
//   <tick> key <code-or-name> down|up     held from that tick's keyboard poll until "up"
//   <tick> mouse <dx> <dy>                motion reported by that tick's mouse poll only
//   <tick> button <0|1|2> down|up         0 left, 1 right, 2 middle; held until "up"
//
// Ticks count from 1 (the first tick after start-up) and never decrease from line to line; '#'
// starts a comment. A key is a set-1 code 1..211 written as a number, or a name (KeyCodeOfName).
// A key or button that goes down and up in one tick is read down in that tick and up in the next.
//
// Two kinds of comment line carry what a record knows about its game, and are read as such:
//
//   # hash <tick> <16 hex digits>         the state hash after that tick: a checkpoint
//   # end <tick>                          the recorded game ended after that tick
//
// Every other comment is ignored. A record the game wrote opens with its heading, which names the
// version that wrote it:
//
//   # Quarkfront <version> record: ...
//
// A version plays the records of every version that shares its first two numbers (0.1.4 plays
// those of 0.1.0 and of 0.1.9); one that changes how the game plays or how records are written
// raises the second. A script without the heading (one written by hand) plays in any version.
//
// What the reader forgives, it forgives in a record only, whose lines the game always writes
// whole: a last line without its line end was cut off by a crash or a full disk, and is left out
// with a notice. A UTF-8 byte order mark before the first line is skipped in any script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptEventKind : uint8_t { Key, Mouse, Button };

struct ScriptEvent {
    int32_t Tick = 0;
    ScriptEventKind Kind = ScriptEventKind::Key;
    uint8_t Code = 0;   // key code, or button 0..2
    bool Down = false;  // keys and buttons
    int32_t DX = 0;     // mouse motion in counts
    int32_t DY = 0;
};

struct ScriptCheckpoint {
    int32_t Tick = 0;
    uint64_t Hash = 0;
    int64_t Line = 0;  // where it stands in the file, for the report of a drift
};

struct InputScript {
    std::vector<ScriptEvent> Events;            // in file order, so in tick order
    std::vector<ScriptCheckpoint> Checkpoints;  // in tick order, one per tick at most
    int32_t EndTick = 0;                        // 0: the script does not say where it ends
    int64_t EndLine = 0;
    bool EndQuit = false;  // "# end <tick> quit": the game quit itself, by a key or a button
    std::string Version;   // the version named in a record's heading; empty for a script
    std::string Notice;    // one line on what the reader left out, or empty

    // The tick a run of the script lasts to: its end when it names one, else the last tick any
    // of its lines mentions.
    int32_t LastTick() const;
};

// The set-1 code of a key name (Escape, Enter, Backspace, Delete, Left, Right, Up, Down,
// LeftShift, LeftCtrl, LeftAlt, RightShift, RightCtrl, RightAlt, Space, Tab, Home, End, PageUp,
// PageDown, Insert, F1..F12, A..Z, Digit0..Digit9), in any letter case; 0 for none. The number
// row's keys carry the word Digit because a bare number is always a key code.
uint8_t KeyCodeOfName(std::string_view name);

// No record is longer than 30 days of play: a tick past that is refused, rather than replayed
// for days.
constexpr int32_t MaxRecordTick = 30 * 24 * 60 * 60 * 40;

// Whether this version plays a record of `version` (the first two numbers agree).
bool PlaysRecordsOf(std::string_view version);

// Reads a script; on a fault leaves `error` as one line "FILE:LINE: what is wrong".
bool ParseInputScript(std::string_view text, const std::string& fileName, InputScript& script,
                      std::string& error);
// Scripts are read whole; ten million ticks of recorded play stay well below this.
constexpr size_t MaxInputScriptBytes = size_t{256} << 20;
// Reads a script from a file, which must hold a game: some input, a state hash or an end.
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);
