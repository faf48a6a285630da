// The game's drawing primitives on the Canvas seam, the model transform and the drawing of units,
// effects and buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"
#include "units/Units.h"

struct Game;
struct Player;

struct GraphicWorksState {
    // The unit drawn on buttons: only its Owner, UnitType and Heading are set and read.
    Unit PreviewUnit;
};

// Text flags of DrawText and of messages.
constexpr uint8_t TextBold = 1;
constexpr uint8_t TextItalic = 2;
constexpr uint8_t TextRight = 4;
constexpr uint8_t TextBottom = 8;
constexpr uint8_t TextCentred = 16;
// A message with this flag stays put on the screen while the view scrolls.
constexpr uint8_t ScreenFixed = TextRight;

// Primitives. Colours are 0x00BBGGRR; point lists carry view x, view y and, in z, the view y of
// the corner's ground shadow.
void DrawBlock(Game& g, int16_t x, int16_t y, uint8_t size, int32_t colour);
void DrawLine(Game& g, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int32_t colour,
              uint8_t width);
void DrawArrow(Game& g, int16_t x, int16_t y, int16_t angle, int16_t length, int32_t colour,
               uint8_t width, int16_t spread, uint8_t barb, int16_t gap);
void DrawEllipse(Game& g, int16_t x, int16_t y, int16_t diameter, uint8_t width, int32_t colour,
                 float aspect, bool filled, int32_t fillColour);
void DrawQuad(Game& g, const Vector3* points, uint8_t width, int32_t colour, bool filled,
              int32_t fillColour);
void DrawPolygon(Game& g, uint8_t count, const Vector3* points, uint8_t width, int32_t colour,
                 bool filled, int32_t fillColour);
void DrawShadowedPolygon(Game& g, uint8_t count, const Vector3* points, uint8_t width,
                         int32_t colour, bool filled, int32_t fillColour);
void DrawText(Game& g, std::string_view text, int16_t x, int16_t y, int32_t colour, uint8_t size,
              uint8_t flags);

// Colours are 0x00BBGGRR, red in the low byte.

// Blends two colours channel by channel: t = 1 gives a, t = 0 gives b.
int32_t MixColour(int32_t a, int32_t b, float t);
void SplitColour(int32_t colour, uint8_t& blue, uint8_t& green, uint8_t& red);
int32_t SwapRedBlue(int32_t colour);

// Model transform: rotation about y, then x, then z by whole degrees; result may alias p.
void RotatePoint(Game& g, const Vector3& p, Vector3& result, const Vector3& angles);
// The same in two steps, for many points turned by the same angles: the table values of the
// angles once, then each point.
struct Rotation {
    float CosX, SinX, CosY, SinY, CosZ, SinZ;
};
Rotation RotationOf(const Game& g, const Vector3& angles);
void Rotate(const Rotation& r, const Vector3& p, Vector3& result);
// Lays a rotated debris corner flat on the view next to the piece's projected position.
void PlaceDebrisPoint(Game& g, const Vector3& position, const Vector3& offset, Vector3& result);

// Unit models. All read the unit's projected position from WorkPoint.
void DrawUnit(Game& g, int16_t u, bool body, bool shadows);
void DrawModelPolygons(Game& g, int16_t u, int32_t outline, int32_t fill);
void DrawHealthBar(Game& g, int16_t u);
// Outline and fill from the owner's palette; the human player's outlines blink.
void UnitColours(Game& g, const Unit& unit, int32_t& outline, int32_t& fill);
int16_t HealthBarLength(int16_t maxHitPoints);
// Shared by the battlefield and the previews. at is a projected point (x, view y, shadow line).
void DrawRotorCraft(Game& g, const Vector3& at, int16_t heading, uint8_t block, int32_t outline,
                    bool shadow);
void DrawTurretBarrel(Game& g, const Vector3& at, int16_t angle, uint8_t size, uint8_t thickness,
                      int32_t outline);

// Everything else on the battlefield; each reads its record's projected point from WorkPoint,
// except the map markers, which project themselves.
void DrawProjectile(Game& g, int16_t i);
void DrawMeteor(Game& g, int16_t i);
int32_t QuarkPieceColour(Game& g, int16_t i);
void DrawQuarkPiece(Game& g, int16_t i);
void DrawSpark(Game& g, int16_t i);
void DrawRing(Game& g, int16_t i);
void DrawBeam(Game& g, int16_t i);
void DrawDebris(Game& g, int16_t i);
void DrawMapMarker(Game& g, int16_t i);

// Buttons and the unit previews on them.
void DrawButton(Game& g, uint8_t i);
// position holds view x and view y; scale enlarges polygon models only.
void DrawUnitPreview(Game& g, const Vector3& position, const float& scale);
void DrawPreviewPolygons(Game& g, const Vector3& position, int32_t outline, int32_t fill,
                         float scale);
