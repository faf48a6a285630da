// The camera and the shared scratch point and zone.
#include "app/StateParts.h"
#include "shell/Game.h"

void DumpCamera(const Game& g, DumpJson& json) {
    json["CameraX"] = g.CameraX;
    json["CameraY"] = g.CameraY;
}

void HashCamera(const Game& g, Fnv1a& hash) {
    hash.I16(g.CameraX);
    hash.I16(g.CameraY);
    hash.F32(g.VerticalScale);
    hash.Vector(g.WorkPoint);
    hash.Vector(g.QueryZone.Center);
    hash.I16(g.QueryZone.Radius);
}
