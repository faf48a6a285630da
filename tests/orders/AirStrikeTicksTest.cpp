// A bomber's air strike played through whole ticks, with the unit update flying and bombing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/Game.h"

TEST(AirStrikeTicks, BomberPassesOverItsTargetUntilItIsGoneThenHeadsHome) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    // Players 4 and 5 have no computer player to give orders of their own, and the fight is far
    // from the opening position.
    const int16_t bomber = CreateUnit(*g, Deathblast, Vector3{2600, 1800, 125}, 4);
    const int16_t target = CreateUnit(*g, TurretModule, Vector3{2600, 2700, 0}, 5);  // no weapon
    g->Units[bomber].Destination = Vector3{2600, 1000, 125};
    g->Units[bomber].Selected = true;
    Zone click{g->Units[target].Position, 20};
    OrderToZone(*g, click, 4, false);
    ASSERT_EQ(g->Units[bomber].Order, PerformingAirstrike);

    std::vector<int32_t> orders{13};
    bool bombed = false;
    int ticks = 0;
    while (g->Units[target].Active != 0 && ticks < 3000) {
        RunTick(*g);
        ++ticks;
        if (g->Units[bomber].Order != orders.back())
            orders.push_back(g->Units[bomber].Order);
        for (const Projectile& p : g->Projectiles)
            bombed |= p.Active && p.Attacker == bomber;
    }

    EXPECT_EQ(g->Units[target].Active, 0);
    EXPECT_TRUE(bombed);
    // Approach, overfly dropping bombs, turn for another pass, approach again... sent home when
    // the target is gone.
    ASSERT_GE(orders.size(), 4u);
    const std::vector<int32_t> loop{13, 14, 15, 13};
    EXPECT_EQ(std::vector<int32_t>(orders.begin(), orders.begin() + 4), loop);
    for (size_t k = 1; k + 1 < orders.size(); ++k)
        EXPECT_TRUE(orders[k] == 13 || orders[k] == 14 || orders[k] == 15) << k;
    EXPECT_EQ(orders.back(), 1);
}
