// Composing the frame from its layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct GraphicsState {
    float Pulse = 0;  // brightness pulse of this frame, read by the quark pieces
};

// The shapes of the software cursor. Scroll points along the camera movement of the tick.
enum class CursorKind : uint8_t { Normal, Selection, None, Button, OwnUnit, EnemyUnit, Scroll };

// One complete picture of the game, every layer in its fixed order; also runs the hover tests
// whose results the next tick's input step reads.
void DrawFrame(Game& g);
// 0.1 at rest; once every 200 ticks it jumps to 0.967 and falls back over 29 ticks.
float PulseLevel(Game& g);
void DrawSelectionRing(Game& g);
void DrawHoverTexts(Game& g);
CursorKind ChooseCursor(Game& g);
void DrawCursor(Game& g);
