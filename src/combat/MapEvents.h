// Meteors and map markers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"

struct Game;

struct Meteor {
    bool Active = false;
    Vector3 Position;
    Vector3 Velocity;     // world units per tick
    int16_t Payload = 0;  // quarks scattered on impact
};

// A labelled point on the ground, drawn with its text or as an arrow at the view's edge.
struct MapMarker {
    bool Active = false;
    Vector3 Position;
    int16_t TimeLeft = 0;  // ticks
    std::string Text;      // short enough for the string's own buffer: no allocation in play
};

// Meteors and MapMarkers 1..Max...: both are filled lowest first, and their last slot is
// overwritten when the ones below it are all in use. Slot 0 is unused.
constexpr uint8_t MaxMeteors = 10;
constexpr uint8_t MaxMapMarkers = 10;

struct MapEventsState {
    std::array<Meteor, MaxMeteors + 1> Meteors{};
    std::array<MapMarker, MaxMapMarkers + 1> MapMarkers{};
};

// Warning, impact marker and a falling meteor aimed at the target point.
void MeteorStrike(Game& g, Vector3 target);
// Both take the lowest free index below the last, else overwrite the last.
uint8_t SpawnMeteor(Game& g, const Vector3& target);
uint8_t AddMarker(Game& g, const Vector3& position, std::string_view text, int16_t timeLeft);
void MoveMeteors(Game& g);
void AgeMarkers(Game& g);
void MeteorImpact(Game& g, uint8_t meteor);
void ScatterMeteorQuarks(Game& g, int16_t amount, const Vector3& position);
