// Watching a replay against the checkpoints of its record: the first tick whose state hash
// differs from the recorded one is where the replay has become another game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

struct Game;

// Exit status of a replay that has drifted from its record.
constexpr int DriftStatus = 3;

// How a replay that kept to its record went, for the line that ends it: "the same game at both
// checkpoints on the way", counted right for none, one, two and more.
std::string CheckpointsOnTheWay(size_t matched);
// "FILE: replayed to tick N, " and the checkpoints on the way.
std::string ReplayedText(const std::string& fileName, int32_t tick, size_t matched);

class ReplayCheck {
  public:
    // Both must outlive the check.
    ReplayCheck(const InputScript& script, const std::string& fileName);

    // After each tick; false once the game has drifted (and from then on).
    bool AfterTick(const Game& g);
    // When the replay stops: also false when the game quit before its record did.
    bool Finish(const Game& g);

    bool Drifted() const { return drifted_; }
    // One line naming the file, the line and the tick; empty while the game has not drifted.
    const std::string& Report() const { return report_; }
    size_t CheckpointsMatched() const { return matched_; }

  private:
    const InputScript& script_;
    const std::string& fileName_;
    size_t next_ = 0;  // the first checkpoint not yet reached
    size_t matched_ = 0;
    bool drifted_ = false;
    std::string report_;
};
