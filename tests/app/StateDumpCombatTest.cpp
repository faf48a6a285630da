// Projectiles, meteors and map markers in the state dump and the state hash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/StateDump.h"
#include "shell/Game.h"

namespace {

// Spawns three projectiles into slots 0, 1 and 2, then ends the one in slot 1, so the dump must
// hold two records. A record keeps its slot number in Index, so a reader can follow one projectile
// between dumps although its place in the list may shift.
TEST(StateDump, ShowsLiveProjectilesMeteorsAndMarkersOnly) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    // Set before spawning, because the first projectile's record is expected to name it as
    // Attacker 2.
    g->CurrentAttacker = 2;
    SpawnProjectile(*g, 3, {1, 2, 3}, {0.5f, 0, -1}, 4, 120);
    const int16_t spent = SpawnProjectile(*g, 2, {}, {}, 1, 18);
    SpawnProjectile(*g, 15, {7, 8, 9}, {}, 5, 30);
    g->Projectiles[spent].Active = false;
    g->Projectiles[2].Missed = true;
    MeteorStrike(*g, {900, 700, 0});
    const DumpJson dump = DumpState(*g);

    // The list closes up over the ended projectile: element 1 is the one from slot 2, the slot
    // marked as missed above.
    const DumpJson& projectiles = dump["Projectiles"];
    ASSERT_EQ(projectiles.size(), 2u);
    EXPECT_EQ(projectiles[0], DumpJson({{"Index", 0},
                                        {"WeaponType", 3},
                                        {"Position", {1.0, 2.0, 3.0}},
                                        {"Velocity", {0.5, 0.0, -1.0}},
                                        {"Target", 4},
                                        {"TimeLeft", 120},
                                        {"Missed", false},
                                        {"Attacker", 2}}));
    EXPECT_EQ(projectiles[1]["Index"], 2);
    EXPECT_EQ(projectiles[1]["Missed"], true);

    // The strike's meteor is expected in slot 1, while projectiles start at slot 0. Its values are
    // compared with the live record, not with literals, so the test does not depend on where a
    // meteor starts.
    const Meteor& m = g->Meteors[1];
    ASSERT_EQ(dump["Meteors"].size(), 1u);
    EXPECT_EQ(dump["Meteors"][0]["Index"], 1);
    EXPECT_EQ(dump["Meteors"][0]["Position"], DumpVector(m.Position));
    EXPECT_EQ(dump["Meteors"][0]["Velocity"], DumpVector(m.Velocity));
    EXPECT_EQ(dump["Meteors"][0]["Payload"], m.Payload);
    EXPECT_EQ(dump["MapMarkers"], DumpJson::array({{{"Index", 1},
                                                    {"Position", {900.0, 700.0, 0.0}},
                                                    {"TimeLeft", 200},
                                                    {"Text", "Impact"}}}));
}

// Unlike the dump, the hash also takes in slots that are not live: the second case touches only
// the timer of projectile 300, and the hash must still move.
TEST(StateHash, ProjectilesMeteorsAndMarkersCount) {
    auto started = std::make_unique<Game>();
    StartUp(*started);
    const uint64_t base = StateHash(*started);
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Projectile", [](Game& g) { SpawnProjectile(g, 2, {}, {}, 1, 18); }},
        {"Inactive projectile", [](Game& g) { g.Projectiles[300].TimeLeft = 3; }},
        {"LastDetonated", [](Game& g) { g.LastDetonated = 9; }},
        {"CurrentAttacker", [](Game& g) { g.CurrentAttacker = 3; }},
        {"Meteor", [](Game& g) { g.Meteors[10].Payload = 2000; }},
        {"MapMarker", [](Game& g) { g.MapMarkers[10].Text = "Impact"; }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh copy for each case keeps the changes apart, so a case cannot pass on the
        // strength of an earlier one.
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

}  // namespace
