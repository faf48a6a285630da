// The shared clock and animation counters.
#include "app/StateParts.h"
#include "shell/Game.h"

void DumpCounters(const Game& g, DumpJson& json) {
    json["TickCount"] = g.TickCount;
}

// The spin angles and pulsers are in the hash only. A pulser's direction, step and limits count
// too, since equal values can move on differently.
void HashCounters(const Game& g, Fnv1a& hash) {
    hash.I16(g.TickCount);
    hash.I16(g.SpinAngle5);
    hash.I16(g.SpinAngle12);
    for (const Pulser& p : g.Pulsers) {
        hash.Byte(p.Value);
        hash.Bool(p.Falling);
        hash.Byte(p.Step);
        hash.Byte(p.Low);
        hash.Byte(p.High);
    }
}
