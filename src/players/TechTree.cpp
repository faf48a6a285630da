// Research of tech levels: the price of each level and the per-tick research payment.
#include "players/TechTree.h"

#include <algorithm>
#include <cstdio>

#include "math/Numeric.h"
#include "shell/Game.h"

void InitTechTree(Game& g) {
    // Level 1 is where every player starts; its price is never asked.
    static constexpr std::array<int16_t, TopTechLevel> kCosts = {100,  800,  1000, 1500, 2200,
                                                                 3000, 5000, 6000, 7000, 8000};
    for (size_t level = 1; level <= kCosts.size(); ++level)
        g.TechCost[level] = kCosts[level - 1];
}

void ResearchStep(Game& g, int16_t p) {
    Player& player = g.Players[p];
    if (player.Researching && player.Credits >= 5) {
        player.ResearchLeft = static_cast<int16_t>(player.ResearchLeft - 5);
        player.Credits -= 5;
        if (player.ResearchLeft <= 0) {
            // The key that raises the level at once may have reached the top meanwhile.
            player.TechLevel =
                std::min<int16_t>(static_cast<int16_t>(player.TechLevel + 1), TopTechLevel);
            player.Researching = false;
            if (p == g.HumanPlayer) {
                char text[32];
                std::snprintf(text, sizeof text, "Tech Level %s Achieved",
                              SignedNumberText(player.TechLevel).c_str());
                PostMessage(g, text, 100, 300, 300, 12, player.Palette[0], 0.004f, 0, 0,
                            TextBold | TextRight);
            }
        }
    }
    // The newly allowed production buttons show from this very tick.
    if (p == g.HumanPlayer)
        RefreshButtons(g);
    RefreshCommandButtons(g);
}
