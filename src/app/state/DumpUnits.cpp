// The unit table: live units in the dump, every slot in the hash (a freed slot's last values are
// still read through stale indices).
#include "app/StateParts.h"
#include "shell/Game.h"

// Lists the units whose Active is not 0, starting at slot 1. Index is the slot number, the way to
// follow one unit from dump to dump, as its place in the array moves when units before it come or
// go. Timers, factors, Push and AimError are not shown; when two dumps agree and the hashes do
// not, those are places to look.
void DumpUnits(const Game& g, DumpJson& json) {
    DumpJson units = DumpJson::array();
    for (size_t i = 1; i < g.Units.size(); ++i) {
        const Unit& u = g.Units[i];
        if (u.Active == 0)
            continue;
        units.push_back({{"Index", i},
                         {"UnitType", u.UnitType},
                         {"Owner", u.Owner},
                         {"Position", DumpVector(u.Position)},
                         {"Destination", DumpVector(u.Destination)},
                         {"Velocity", DumpVector(u.Velocity)},
                         {"HitPoints", u.HitPoints},
                         {"Order", u.Order},
                         {"Mode", u.Mode},
                         {"Target", u.Target},
                         {"Selected", u.Selected},
                         {"Squad", u.Squad},
                         {"Cargo", u.Cargo},
                         {"Troops", u.Troops},
                         {"Bombs", u.Bombs},
                         {"Experience", u.Experience},
                         {"Level", u.Level},
                         {"Heading", u.Heading},
                         {"Speed", DumpFloat(u.Speed)},
                         {"Cloaked", u.Cloaked},
                         {"CloakWanted", u.CloakWanted},
                         {"Falling", u.Falling}});
    }
    json["Units"] = std::move(units);
}

// Covers the slots from 0 without testing Active, in the order of FieldList<Unit>. That list has
// 40 entries and there are 41 calls here, because OrderZone is written out as its Center and then
// its Radius.
void HashUnits(const Game& g, Fnv1a& hash) {
    for (const Unit& u : g.Units) {
        hash.I32(u.Experience);
        hash.I32(u.Level);
        hash.I16(u.SpreadFactor);
        hash.I16(u.CriticalFactor);
        hash.I16(u.DodgeFactor);
        hash.I16(u.EvasionFactor);
        hash.I16(u.ReloadFactor);
        hash.Byte(u.Mode);
        hash.I16(u.Target);
        hash.Vector(u.OrderZone.Center);
        hash.I16(u.OrderZone.Radius);
        hash.Vector(u.Destination);
        hash.I32(u.Order);
        hash.I32(u.PreferredRole);
        hash.Bool(u.DropOrdered);
        hash.Bool(u.CloakWanted);
        hash.Vector(u.Position);
        // Active is hashed as a byte, not as a Bool, so nonzero values that differ stay distinct,
        // while DumpUnits only tests it against 0.
        hash.Byte(u.Active);
        hash.Bool(u.Falling);
        hash.Byte(u.Owner);
        hash.I16(u.HitPoints);
        hash.I16(u.PrevHitPoints);
        hash.Byte(u.UnitType);
        hash.Bool(u.Selected);
        hash.Byte(u.ReloadTimer);
        hash.Byte(u.StunTimer);
        hash.Byte(u.CloakBlockTimer);
        hash.Bool(u.Cloaked);
        hash.Byte(u.ActionTimer);
        hash.Byte(u.Cargo);
        hash.Byte(u.Troops);
        hash.Byte(u.Bombs);
        hash.Byte(u.Squad);
        // Speed is hashed by its value as a float, so a difference too small to be seen in play
        // still shows.
        hash.F32(u.Speed);
        hash.I16(u.Heading);
        hash.I16(u.Pitch);
        hash.Vector(u.Velocity);
        hash.Vector(u.Push);
        hash.I16(u.Bank);
        hash.Byte(u.TurnTimer);
        hash.I16(u.AimError);
    }
}
