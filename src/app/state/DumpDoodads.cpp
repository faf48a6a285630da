// The effects: only their counts in the dump, every slot in the hash.
#include "app/StateParts.h"
#include "shell/Game.h"

namespace {

// Works on any table whose elements have an Active flag, so the four effect tables share it though
// their element types differ.
template <typename Table>
int CountActive(const Table& table) {
    int n = 0;
    for (const auto& e : table)
        n += e.Active ? 1 : 0;
    return n;
}

}  // namespace

void DumpDoodads(const Game& g, DumpJson& json) {
    json["Effects"] = {{"Sparks", CountActive(g.Sparks)},
                       {"Rings", CountActive(g.Rings)},
                       {"Beams", CountActive(g.Beams)},
                       {"Debris", CountActive(g.Debris)}};
}

// Inactive slots count here as well, with whatever values they hold, so a spark that has ended can
// still tell two states apart when the dump's counts agree.
void HashDoodads(const Game& g, Fnv1a& hash) {
    for (const Spark& s : g.Sparks) {
        hash.Vector(s.Position);
        hash.Vector(s.Velocity);
        hash.I32(s.Colour);
        hash.I32(s.Fade);
        hash.Byte(s.Life);
        hash.Bool(s.Falls);
        hash.Bool(s.Active);
    }
    for (const Ring& r : g.Rings) {
        hash.Vector(r.Center);
        hash.F32(r.Radius);
        hash.F32(r.Growth);
        hash.I32(r.Colour);
        hash.Byte(r.Life);
        hash.F32(r.Brightness);
        hash.F32(r.FadeStep);
        hash.Bool(r.Active);
    }
    for (const Beam& b : g.Beams) {
        hash.Vector(b.From);
        hash.Vector(b.To);
        hash.I32(b.Colour);
        hash.Byte(b.Life);
        hash.F32(b.Brightness);
        hash.F32(b.FadeStep);
        hash.Bool(b.Active);
    }
    for (const DebrisPiece& d : g.Debris) {
        hash.Bool(d.Active);
        hash.I32(d.Colour);
        hash.Vector(d.Position);
        hash.F32(d.VelocityX);
        hash.F32(d.VelocityY);
        hash.F32(d.VelocityZ);
        hash.I16(d.TimeLeft);
        hash.Vector(d.Spin);
        // Both point arrays are fed whole, whatever PointCount says, and the count follows as a
        // value of its own. Points beyond the count therefore change the hash too.
        for (const Vector3& v : d.Shape)
            hash.Vector(v);
        for (const Vector3& v : d.ScreenPoints)
            hash.Vector(v);
        hash.Byte(d.PointCount);
    }
    // The emitter kinds have no Active flag and are not among the dump's counts; a change to one
    // shows only in the hash.
    for (const EmitterKind& k : g.EmitterKinds) {
        hash.Byte(k.Count);
        hash.I32(k.Colour);
        hash.Byte(k.Life);
        hash.F32(k.Fade);
        hash.F32(k.Spread);
    }
}
