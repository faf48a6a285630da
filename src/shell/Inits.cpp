// The opening position: three Cores, player 3's anti-air platforms and four quark fields.
#include "shell/Inits.h"

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {

struct InitialUnit {
    UnitTypeIndex Type;
    uint8_t Owner;
    Vector3 Position;
};

// Created in this order, so a fresh start has them at indices 1 to 6.
constexpr std::array<InitialUnit, 6> InitialUnits = {{
    {Core, 1, {500, 500, 20}},
    {Core, 2, {1500, 500, 20}},
    {Core, 3, {1500, 1500, 20}},
    {Firestorm, 3, {1500, 1500, 20}},  // on the Core's own point
    {Firestorm, 3, {1500, 1500, 20}},
    {Firestorm, 3, {1500, 1500, 20}},
}};

struct QuarkField {
    Vector3 Center;
    int16_t Radius;
    int16_t Total;
};

constexpr std::array<QuarkField, 4> QuarkFields = {{
    {{500, 500, 0}, 100, 8000},
    {{1500, 500, 0}, 100, 8000},
    {{1500, 1500, 0}, 100, 8000},
    {{1000, 1000, 0}, 200, 20000},  // the big field in the middle
}};

}  // namespace

void CreateInitialUnits(Game& g) {
    for (const InitialUnit& row : InitialUnits) {
        SetWorkPoint(g, row.Position.x, row.Position.y, row.Position.z);
        CreateUnit(g, row.Type, g.WorkPoint, row.Owner);
    }
    for (const QuarkField& field : QuarkFields) {
        SetWorkPoint(g, field.Center.x, field.Center.y, field.Center.z);
        g.QueryZone.Center = g.WorkPoint;
        g.QueryZone.Radius = field.Radius;
        ScatterQuarks(g, g.QueryZone, field.Total);
    }
}

void ScatterQuarks(Game& g, const Zone& zone, int16_t total) {
    int32_t remaining = total;
    do {
        const int16_t amount = RoundInteger(NextRandom(g) * 1000.0f + 1.0f);
        const int16_t distance =
            RoundInteger(static_cast<float>(zone.Radius - 50) * NextRandom(g) + 50.0f);
        const int16_t angle = FloorInteger(NextRandom(g) * 360.0f);
        const float d = static_cast<float>(distance);
        SetWorkPoint(g, zone.Center.x + d * g.CosTable[angle],
                     zone.Center.y + d * g.SinTable[angle], 0);
        SpawnQuarkPiece(g, g.WorkPoint, amount, 0);
        remaining -= amount;
    } while (remaining > 0);  // the last piece is not trimmed
}
