// The polygon models of the unit types drawn as models: corners in model units, front along +x.
#include <initializer_list>

#include "shell/Game.h"
#include "units/UnitConstsModule.h"

namespace {

// Bits to be combined, except Outline, which is the absence of them all. TurretPart without Filled
// gives a turret polygon that is not filled.
enum PolygonStyle : uint8_t { Outline = 0, Filled = 1, TurretPart = 2, CastsShadow = 4 };

// Replaces the whole polygon at the index. The points must fit the fixed Points array, as nothing
// here checks their number; the largest polygon below has four.
void SetPolygon(UnitType& u, size_t index, uint8_t style, std::initializer_list<Vector3> points) {
    ModelPolygon& p = u.Model[index];
    // Clears what the slot held before, so no old corner stays behind a shorter list.
    p = ModelPolygon{};
    p.Filled = (style & Filled) != 0;
    p.Turret = (style & TurretPart) != 0;
    p.CastsShadow = (style & CastsShadow) != 0;
    p.PointCount = static_cast<uint8_t>(points.size());
    size_t k = 0;
    for (const Vector3& point : points)
        p.Points[k++] = point;
}

}  // namespace

// Each type's polygons take consecutive slots from 0, and the corners of each are listed in order
// around its edge.
void InitUnitModels(Game& g) {
    std::array<UnitType, UnitTypeCount>& t = g.UnitTypes;
    constexpr uint8_t Hull = Filled | CastsShadow;

    // The Scavenger is drawn at seven tenths of its design size.
    SetPolygon(t[Scavenger], 0, Filled, {{4, -2, 0}, {4, 2, 0}, {-4, 3, 0}, {-4, -3, 0}});
    // Must follow SetPolygon, which would overwrite the scaled corners. The front edge moves from
    // x = 4 to 2.8.
    ScalePolygon(t[Scavenger].Model[0], 0.7f);

    SetPolygon(t[PlasmaTank], 0, Hull,
               {{4.2f, -2, 3}, {4.2f, 2, 3}, {-3.2f, 3, 3}, {-3.2f, -3, 3}});
    // The base sits at z = 3, level with the hull, and the tip rises to z = 5 at x = 8, ahead of
    // the hull's front edge at 4.2.
    SetPolygon(t[PlasmaTank], 1, TurretPart, {{8, 0, 5}, {-1, 0.2f, 3}, {-1, -0.2f, 3}});

    SetPolygon(t[ReaverTank], 0, Hull,
               {{4.2f, -2.2f, 3}, {4.2f, 2.2f, 3}, {-4.2f, 3.3f, 3}, {-4.2f, -3.3f, 3}});
    SetPolygon(t[ReaverTank], 1, TurretPart, {{8, 0, 6}, {-1, 0.2f, 3}, {-1, -0.2f, 3}});

    SetPolygon(t[Lightning], 0, Hull, {{6, 0, 0}, {-2, 2, 0}, {-2, -2, 0}});

    SetPolygon(t[Firestorm], 0, Hull,
               {{4, -2, -1.5f}, {4, 2, -1.5f}, {-2, 2.3f, -1.5f}, {-2, -2.3f, -1.5f}});
    // The same four corners as the plate below, raised by 1.5. Only the lower one has the shadow
    // bit, so the outline casts one shadow, not two.
    SetPolygon(t[Firestorm], 1, Filled, {{4, -2, 0}, {4, 2, 0}, {-2, 2.3f, 0}, {-2, -2.3f, 0}});
    // Two points make a single line. The pair stands at y = -2.6 and 2.6, just outside the plates,
    // whose widest half is 2.3.
    SetPolygon(t[Firestorm], 2, TurretPart, {{4, -2.6f, 4}, {-1, -2.6f, 0}});
    SetPolygon(t[Firestorm], 3, TurretPart, {{4, 2.6f, 4}, {-1, 2.6f, 0}});

    // The third corner is a notch in the tail, which makes the shape concave, so the order of the
    // corners matters.
    SetPolygon(t[Phantom], 0, Hull, {{6, 0, 0}, {-4, 3, 0}, {-1, 0, 0}, {-4, -3, 0}});

    SetPolygon(t[GaussPlatform], 0, Hull, {{4, -2, -1}, {4, 2, -1}, {-3, 3, -1}, {-3, -3, -1}});
    SetPolygon(t[GaussPlatform], 1, Outline, {{-4, 0, 3}, {0, 0, 0}});
    // Has no turret bit, unlike the long barrels of the tanks above.
    SetPolygon(t[GaussPlatform], 2, Outline, {{8, 0, 3}, {-4, 0.5f, 3}, {-4, -0.5f, 3}});

    SetPolygon(t[Longbow], 0, Hull, {{5, -2.5f, 1}, {5, 2.5f, 1}, {-2, 2.5f, 1}, {-2, -2.5f, 1}});
    SetPolygon(t[Longbow], 1, Outline, {{1, 0, 10}, {-2, 0.5f, 1}, {-2, -0.5f, 1}});

    SetPolygon(t[K8Meteor], 0, Hull, {{5, -2.5f, 2}, {5, 2.5f, 2}, {-2, 2.5f, 2}, {-2, -2.5f, 2}});
    SetPolygon(t[K8Meteor], 1, Outline, {{1, -1, 10}, {1, 1, 10}, {-2, 1, 2}, {-2, -1, 2}});

    SetPolygon(t[Interceptor], 0, Hull, {{5, 0, 0}, {-2, 7, 0}, {0, 0, 0}, {-2, -7, 0}});

    SetPolygon(t[Doomwraith], 0, Hull,
               {{9, -0.3f, 0}, {9, 0.3f, 0}, {-5, 1.5f, 0}, {-5, -1.5f, 0}});
    // One polygon spans both wings: its first and third corners lie on the centre line, the other
    // two are the tips, 10 out and 2 down.
    SetPolygon(t[Doomwraith], 1, Hull, {{-2, 0, 0}, {2, -10, -2}, {-6, 0, 0}, {2, 10, -2}});
    SetPolygon(t[Doomwraith], 2, Outline, {{0, -10, -2}, {6, -10, -2}});
    SetPolygon(t[Doomwraith], 3, Outline, {{0, 10, -2}, {5, 10, -2}});

    SetPolygon(t[Deathblast], 0, Hull, {{8, 0, 0}, {-2, 12, 0}, {0, 0, 0}, {-2, -12, 0}});
    // All corners share y = 10, so this is an upright fin along the wing; the next polygon is its
    // mirror at y = -10.
    SetPolygon(t[Deathblast], 1, Filled, {{-2, 10, 0}, {-7, 10, 2}, {-4, 10, 0}});
    SetPolygon(t[Deathblast], 2, Filled, {{-2, -10, 0}, {-7, -10, 2}, {-4, -10, 0}});

    SetPolygon(t[Strata], 0, Hull, {{9, 0, 0}, {7, 5, -1}, {7, -5, -1}});
    SetPolygon(t[Strata], 1, Hull, {{12, -1, 0}, {12, 1, 0}, {-2, 3, 0}, {-2, -3, 0}});
    // The wings are separate polygons mirrored in y, so a change to one needs the same change in
    // the other.
    SetPolygon(t[Strata], 2, Hull, {{-5, -3, 0}, {-2, -12, 0}, {0, -12, 0}, {4, -2, 0}});
    SetPolygon(t[Strata], 3, Hull, {{-5, 3, 0}, {-2, 12, 0}, {0, 12, 0}, {4, 2, 0}});
}
