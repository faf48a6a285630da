#include "app/StateDump.h"

#include <cstdio>
#include <cstdlib>

#include "app/StateParts.h"
#include "shell/Game.h"

namespace {

struct StatePart {
    void (*Dump)(const Game&, DumpJson&);
    void (*Hash)(const Game&, Fnv1a&);
};

constexpr StatePart StateParts[] = {
    {DumpMainProcess, HashMainProcess},  // Tick
    {DumpCounters, HashCounters},        // TickCount
    {nullptr, HashRandom},               // the random generator
    {nullptr, HashMath},                 // angle tables
    {nullptr, HashUnitConsts},           // unit type table
    {DumpCamera, HashCamera},            // CameraX, CameraY
    {nullptr, HashDirectX},              // key and mouse device tables
    {DumpInput, HashInput},              // CursorX, CursorY, ScreenShake
    {DumpPlayers, HashPlayers},          // Players
    {DumpProduction, HashProduction},    // ProductionQueues
    {nullptr, HashTechTree},             // research costs
    {DumpAI, HashAI},                    // AIMode
    {DumpUnits, HashUnits},              // Units
    {DumpQuarkPieces, HashQuarkPieces},  // QuarkPieces
    {DumpProjectiles, HashProjectiles},  // Projectiles
    {DumpMapEvents, HashMapEvents},      // Meteors, MapMarkers
    {DumpTextDisplay, HashTextDisplay},  // Messages; word lists hashed only
    {DumpSquads, HashSquads},            // Squads
    {DumpButtons, HashButtons},          // Buttons
    {nullptr, HashInterface},            // hover and help lines
    {DumpDoodads, HashDoodads},          // Effects
    {nullptr, HashCommands},             // target lists
};

}  // namespace

uint64_t StateHash(const Game& g) {
    Fnv1a hash;
    for (const StatePart& part : StateParts)
        part.Hash(g, hash);
    return hash.Value();
}

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

DumpJson DumpState(const Game& g) {
    DumpJson json = DumpJson::object();
    for (const StatePart& part : StateParts)
        if (part.Dump != nullptr)
            part.Dump(g, json);
    json["StateHash"] = HashText(StateHash(g));
    return json;
}

double DumpFloat(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return std::strtod(text, nullptr);
}

DumpJson DumpVector(const Vector3& v) {
    return DumpJson::array({DumpFloat(v.x), DumpFloat(v.y), DumpFloat(v.z)});
}
