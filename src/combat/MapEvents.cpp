// The meteor event: warning, impact marker, the fall, the blast and the scattered payload.
#include <cmath>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {

// Runs a meteor from launch to blast over tables kept in Game. MeteorStrike fills a Meteors slot
// and a MapMarkers slot; MoveMeteors and AgeMarkers then advance the two tables separately, so a
// marker ends by its own clock and not by the impact. A meteor that sinks below the ground goes to
// MeteorImpact, which scatters its payload as quark pieces and damages the area.
constexpr uint8_t MeteorDamageKind = 1;

// Slots 1 up to the one before the last, else the last.
template <typename Record, size_t Size>
uint8_t FreeSlot(const std::array<Record, Size>& table) {
    // The scan stops at the last slot without testing it: with 11 records and 1 to 9 active it
    // returns 10, active or not, and the caller overwrites that record.
    constexpr uint8_t last = Size - 1;
    uint8_t j = 1;
    while (j < last && table[j].Active)
        ++j;
    return j;
}

}  // namespace

void MeteorStrike(Game& g, Vector3 target) {
    SpawnMeteor(g, target);
    PostMessage(g, "Meteor On Collision Course", 100, 350, 300, 10, 0x0000FF, 0.01f, 0, 0,
                TextBold | TextRight);
    AddMarker(g, target, "Impact", 200);
}

uint8_t SpawnMeteor(Game& g, const Vector3& target) {
    const Vector3 t = target;
    const uint8_t j = FreeSlot(g.Meteors);
    Meteor& m = g.Meteors[j];
    m.Active = true;
    m.Velocity.x = (NextRandom(g) - 0.5f) * 20 * 3;
    m.Velocity.y = (NextRandom(g) - 0.5f) * 20 * 3;
    // For draws from 0 to 1 this is 10 to 20 units down per tick, which keeps the divisor of the
    // fall time away from zero.
    m.Velocity.z = -(NextRandom(g) + 1) * 20 / 2;
    m.Position.z = 5000;
    // Start as many ticks up-track as the fall takes, so that it comes down on the target.
    const int16_t e = RoundInteger(5000 / -m.Velocity.z);
    // A fall of 12.5 per tick gives e = 400; at a sideways speed of 10 the meteor starts 4000
    // units before the target.
    m.Position.x = t.x - e * m.Velocity.x;
    m.Position.y = t.y - e * m.Velocity.y;
    m.Payload = RoundInteger(NextRandom(g) * 10000 + 2000);
    return j;
}

uint8_t AddMarker(Game& g, const Vector3& position, std::string_view text, int16_t timeLeft) {
    const uint8_t j = FreeSlot(g.MapMarkers);
    MapMarker& marker = g.MapMarkers[j];
    marker.Active = true;
    marker.Text.assign(text.data(), text.size());
    marker.TimeLeft = timeLeft;
    marker.Position = position;
    return j;
}

void MoveMeteors(Game& g) {
    for (uint8_t j = 1; j <= MaxMeteors; ++j) {
        Meteor& m = g.Meteors[j];
        if (!m.Active)
            continue;
        EmitMeteorTrail(g, j);
        m.Position.x += m.Velocity.x;
        m.Position.y += m.Velocity.y;
        m.Position.z += m.Velocity.z;
        if (m.Position.z < 0)
            MeteorImpact(g, j);
    }
}

void AgeMarkers(Game& g) {
    for (uint8_t j = 1; j <= MaxMapMarkers; ++j) {
        MapMarker& marker = g.MapMarkers[j];
        if (!marker.Active)
            continue;
        marker.TimeLeft -= 1;
        if (marker.TimeLeft <= 0)
            marker.Active = false;
    }
}

void MeteorImpact(Game& g, uint8_t j) {
    Meteor& m = g.Meteors[j];
    m.Active = false;
    // SpawnQuarkPiece lifts pieces only from a height of exactly 0, so the overshoot is cleared
    // before the position is copied.
    m.Position.z = 0;
    const Vector3 at = m.Position;
    ScatterMeteorQuarks(g, m.Payload, at);
    g.QueryZone.Center = at;
    g.QueryZone.Radius = 300;
    AreaDamage(g, g.QueryZone, 2000, MeteorDamageKind, 0.0f, 0);
    g.ScreenShake = 50;
    PostMessage(g, "Meteor Impact!", 100, 350, 300, 10, 0x0000FF, 0.01f, 0, 0,
                TextBold | TextRight);
}

void ScatterMeteorQuarks(Game& g, int16_t amount, const Vector3& position) {
    const Vector3 at = position;
    int16_t left = amount;
    while (left != 0) {
        int32_t b = FloorLong(NextRandom(g) * left) + 50;
        if (b > 1000)
            b = 1000;
        // Capping at the rest ends the loop on exactly 0: 1200 with a draw of 0.9 gives 1130, cut
        // to 1000; then 200 with 0.8 gives 210, cut to 200.
        if (b > left)
            b = left;
        SpawnQuarkPiece(g, at, static_cast<int16_t>(b), 5);
        left = static_cast<int16_t>(left - b);
    }
}
