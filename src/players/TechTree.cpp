// Research of tech levels: the price of each level and the per-tick research payment.
#include "players/TechTree.h"

#include "shell/Game.h"

void InitTechTree(Game& g) {
    // Level 1 is where every player starts; its price is never asked.
    static constexpr std::array<int16_t, 10> kCosts = {100,  800,  1000, 1500, 2200,
                                                       3000, 5000, 6000, 7000, 8000};
    for (size_t level = 1; level <= kCosts.size(); ++level)
        g.TechCost[level] = kCosts[level - 1];
}
