// Quark pieces: the resource lying, flying and bouncing on the battlefield.
#pragma once

#include <array>
#include <cstdint>

#include "math/Math.h"

struct Game;

struct QuarkPiece {
    bool Active = false;
    Vector3 Position;
    Vector3 Velocity;    // world units per tick
    int16_t Amount = 0;  // quarks left
};

// QuarkPieces 0..MaxQuarkPieces - 1 are taken lowest first; MaxQuarkPieces is overwritten when
// they are all in use.
constexpr int16_t MaxQuarkPieces = 500;

struct QuarkPiecesState {
    std::array<QuarkPiece, MaxQuarkPieces + 1> QuarkPieces{};
};

void SpawnQuarkPiece(Game& g, const Vector3& position, int16_t amount, int16_t scatter);
// A destroyed unit leaves pieces adding up exactly to its type's cost.
void DropQuarks(Game& g, int16_t u);
void MoveQuarkPieces(Game& g);
