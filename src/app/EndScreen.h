// The end screen: the story of a game drawn over its picture, as the window shows it when the
// game is decided and as --report writes it for any record. "Victory" or "Defeat", the game
// time, a table of each player's figures in the players' colours, and graphs of credits, army
// and tech level over time. Drawn with the game's canvas and fonts, its numbers written with the
// game's own number texts: the same record gives the same picture on every platform.
#pragma once

#include <cstdint>
#include <string_view>

class Canvas;
class GameStatistics;
struct Game;

enum class GameOutcome : uint8_t {
    Undecided,  // the human player and a computer player are still in the game
    Victory,    // every other player who took part is defeated
    Defeat,     // the human player is
};

GameOutcome OutcomeOf(const Game& g, const GameStatistics& stats);

// Draws the summary of the game so far over whatever the canvas holds. `keys`, when not empty,
// is the line of keys the screen answers to, along its bottom edge.
void DrawEndScreen(Canvas& canvas, const Game& g, const GameStatistics& stats,
                   std::string_view keys);
