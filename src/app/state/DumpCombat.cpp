// Projectiles in flight with the firing and detonation bookkeeping, meteors and map markers.
#include "app/StateParts.h"
#include "shell/Game.h"

// Lists the active projectiles only. Index keeps the slot, which the place in the array no longer
// tells: with slots 0 and 3 active, the entries at 0 and 1 carry Index 0 and 3.
void DumpProjectiles(const Game& g, DumpJson& json) {
    DumpJson live = DumpJson::array();
    for (size_t i = 0; i < g.Projectiles.size(); ++i) {
        const Projectile& p = g.Projectiles[i];
        if (!p.Active)
            continue;
        live.push_back({{"Index", i},
                        {"WeaponType", p.WeaponType},
                        {"Position", DumpVector(p.Position)},
                        {"Velocity", DumpVector(p.Velocity)},
                        {"Target", p.Target},
                        {"TimeLeft", p.TimeLeft},
                        {"Missed", p.Missed},
                        {"Attacker", p.Attacker}});
    }
    json["Projectiles"] = live;
}

// Free slots are hashed with their leftover values, so two games with the same dump can still hash
// differently. The last two values fed belong to no slot and appear in the hash alone.
void HashProjectiles(const Game& g, Fnv1a& hash) {
    for (const Projectile& p : g.Projectiles) {
        hash.Bool(p.Active);
        hash.Vector(p.Position);
        hash.Vector(p.Velocity);
        hash.Byte(p.WeaponType);
        hash.I16(p.Target);
        hash.I16(p.TimeLeft);
        hash.Bool(p.Missed);
        hash.I16(p.Attacker);
    }
    hash.I16(g.LastDetonated);
    hash.I16(g.CurrentAttacker);
}

// Both lists start at slot 1, so slot 0 is not shown even when it is active. Each key is written
// even when nothing is active, as an empty array.
void DumpMapEvents(const Game& g, DumpJson& json) {
    DumpJson meteors = DumpJson::array();
    for (size_t j = 1; j < g.Meteors.size(); ++j) {
        const Meteor& m = g.Meteors[j];
        if (m.Active)
            meteors.push_back({{"Index", j},
                               {"Position", DumpVector(m.Position)},
                               {"Velocity", DumpVector(m.Velocity)},
                               {"Payload", m.Payload}});
    }
    json["Meteors"] = meteors;

    DumpJson markers = DumpJson::array();
    for (size_t j = 1; j < g.MapMarkers.size(); ++j) {
        const MapMarker& marker = g.MapMarkers[j];
        if (marker.Active)
            markers.push_back({{"Index", j},
                               {"Position", DumpVector(marker.Position)},
                               {"TimeLeft", marker.TimeLeft},
                               {"Text", marker.Text}});
    }
    json["MapMarkers"] = markers;
}

// Unlike the dump, this takes in slot 0 and the inactive slots. Meteors go before markers, and
// swapping the two loops would change the hash of the same state.
void HashMapEvents(const Game& g, Fnv1a& hash) {
    for (const Meteor& m : g.Meteors) {
        hash.Bool(m.Active);
        hash.Vector(m.Position);
        hash.Vector(m.Velocity);
        hash.I16(m.Payload);
    }
    for (const MapMarker& marker : g.MapMarkers) {
        hash.Bool(marker.Active);
        hash.Vector(marker.Position);
        hash.I16(marker.TimeLeft);
        hash.Text(marker.Text);
    }
}
