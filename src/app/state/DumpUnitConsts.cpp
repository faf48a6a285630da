// The unit type table, set once at start-up: hashed so that a replay proves the same catalogue.
#include "app/StateParts.h"
#include "shell/Game.h"

// Runs through the rows of the type table and feeds each field in the order of
// FieldList<UnitType>, 73 entries with Model as one of them. The order is part of the result: an
// entry moved within the loop gives a different hash for the same catalogue. Names and
// descriptions are included, so a change of wording alone also makes the hash differ from one
// taken before it.
void HashUnitConsts(const Game& g, Fnv1a& hash) {
    for (const UnitType& u : g.UnitTypes) {
        hash.I16(u.Cost);
        hash.F32(u.BuildRate);
        hash.I16(u.TechLevel);
        hash.Byte(u.Locomotion);
        hash.I16(u.TurnRate);
        hash.F32(u.MaxSpeed);
        hash.F32(u.MinSpeed);
        hash.F32(u.Acceleration);
        hash.I16(u.CruiseAltitude);
        hash.I16(u.MinAltitude);
        hash.I16(u.MaxAltitude);
        hash.Byte(u.ExhaustKind);
        hash.F32(u.BrakingDistance);
        hash.Bool(u.NoAreaSelect);
        hash.I16(u.ApproachSpread);
        hash.Bool(u.GroundUnit);
        hash.Bool(u.AlwaysHunts);
        hash.Byte(u.BreakOffTime);
        hash.Bool(u.KeepsFlying);
        hash.Bool(u.PrefersAir);
        hash.Bool(u.AlsoAir);
        hash.Bool(u.AirOnly);
        hash.Bool(u.PrefersAuxiliary);
        hash.I32(u.Role);
        hash.I16(u.Strength);
        hash.Bool(u.AutoEngage);
        hash.Byte(u.Weapon);
        hash.Byte(u.ReloadTime);
        hash.I16(u.Range);
        hash.F32(u.ShotCost);
        hash.I16(u.AttackDistance);
        hash.Bool(u.InstantHit);
        hash.Bool(u.Bomber);
        hash.Bool(u.TwinShot);
        hash.Bool(u.Artillery);
        hash.I16(u.SpreadPerFactor);
        hash.I16(u.SpreadBase);
        hash.I16(u.FiringArc);
        hash.I16(u.MinTargetAltitude);
        hash.I16(u.MaxTargetAltitude);
        hash.Byte(u.BombLoad);
        hash.Bool(u.LeadsTarget);
        hash.Text(u.Name);
        hash.Text(u.Description);
        hash.Byte(u.ModelKind);
        hash.Byte(u.Size);
        hash.Byte(u.Thickness);
        hash.Byte(u.OutlineShade);
        hash.Byte(u.FillShade);
        hash.Byte(u.BlinkShade);
        // The model is written out in place, between BlinkShade and ModelPolygonCount. The loops
        // run over the full tables and not up to ModelPolygonCount or PointCount, so unused
        // polygons and points have to hold the same values in two runs that should match.
        for (const ModelPolygon& p : u.Model) {
            hash.Bool(p.Filled);
            hash.Byte(p.PointCount);
            for (const Vector3& v : p.Points)
                hash.Vector(v);
            hash.Bool(p.Turret);
            hash.Bool(p.CastsShadow);
        }
        hash.I16(u.ModelPolygonCount);
        hash.Bool(u.CrashesWhenDestroyed);
        hash.Bool(u.Auxiliary);
        hash.Bool(u.Harvester);
        hash.Byte(u.CargoCapacity);
        hash.Byte(u.HarvestRate);
        hash.I16(u.Regeneration);
        hash.I16(u.MaxHitPoints);
        // Resistance is a table of floats, handed over whole at this place in the order.
        hash.Floats(u.Resistance);
        hash.F32(u.CriticalChance);
        hash.F32(u.Armour);
        hash.Byte(u.DeploysTo);
        hash.Bool(u.CloakCapable);
        hash.I16(u.CloakCost);
        hash.I16(u.Mass);
        hash.I16(u.Rank);
        hash.Bool(u.CanParadrop);
        hash.Byte(u.TroopType);
        hash.Byte(u.TroopCapacity);
        hash.Byte(u.DropInterval);
        hash.I16(u.MaxSquadSize);
        hash.Text(u.SquadNameTemplate);
    }
}
