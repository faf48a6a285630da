// The player's saved games: every game played in the window is recorded, unasked, into a folder
// of the player's own, one record per game named by the time it began
// (quarkfront-2026-12-18-204803.txt); the newest 100 are kept and older ones removed. The folder
// is $XDG_STATE_HOME/quarkfront/games on Linux (~/.local/state/quarkfront/games when that is not
// set), %LOCALAPPDATA%\Quarkfront\games on Windows; the page keeps its own in the browser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class InputRecorder;

constexpr size_t KeptSavedGames = 100;

// The folder of the saved games; false, with one line in `error`, where the system names no
// place for it.
bool SavedGamesFolder(std::string& folder, std::string& error);

enum class GameEnding : uint8_t {
    Quit,    // the game quit itself: Escape, Alt+F4, Exit Game
    Closed,  // the window was closed
    CutOff,  // the record has no end: a crash, a kill, a power loss
};

// A saved game as the list of them shows it.
struct SavedGame {
    std::string File;     // the whole path
    std::string Name;     // the file's name
    std::string Started;  // "2026-12-18 20:48:03", from the name
    int32_t Ticks = 0;    // the game time played: the last tick the record holds
    GameEnding Ending = GameEnding::CutOff;
};

// The saved games in `folder`, newest first; none when there is no such folder.
std::vector<SavedGame> ListSavedGames(const std::string& folder);

// The record of a new game, begun at `now`, in `folder`, which is made when it is missing; null,
// with one line on `err`, when it cannot be had.
std::unique_ptr<InputRecorder> CreateSavedGame(const std::string& folder, std::time_t now,
                                               const int32_t& tick, std::ostream& err);
// Removes the oldest games in `folder` past the newest KeptSavedGames.
void PruneSavedGames(const std::string& folder);

// `quarkfront --games`: the list, with the folder, on `out`.
int ListSavedGamesCommand(std::ostream& out, std::ostream& err);

// "1:02:15": a game time of `ticks`, hours, minutes and seconds.
std::string GameTimeText(int32_t ticks);
void GameTimeText(int32_t ticks, char* text, size_t size);
