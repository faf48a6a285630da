#include "load/WorstLoad.h"

#include <array>
#include <cstdio>

#include "shell/Game.h"

namespace {

constexpr int16_t CameraLeft = 600;  // the view spans world x 600..1400 and y 500..1500
constexpr int16_t CameraTop = 500;

// Every type a player can field but the Core, each of the four model kinds among them.
constexpr std::array<uint8_t, 17> FieldTypes = {
    Scavenger,  PlasmaTank,    ReaverTank, TurretModule,  Lightning,  Firestorm,
    Phantom,    GaussPlatform, Longbow,    K8Meteor,      Gyrocopter, Interceptor,
    Doomwraith, Deathblast,    Strata,     HoverFortress, Turret};

// The world point at view pixel (x, y) for something at height z.
Vector3 InView(const Game& g, float x, float y, float z) {
    return Vector3{static_cast<float>(g.CameraX) + x,
                   static_cast<float>(g.CameraY) + (y + z) / g.VerticalScale, z};
}

// Player 3's platforms join the battle; the Cores stay at home, out of the view, so that the
// players live on and rebuild when a long game is played from here.
void GatherPlatforms(Game& g) {
    for (int16_t i = 4; i <= 6; ++i) {
        Unit& u = g.Units[i];
        u.Position = u.Destination = InView(g, 380.0f + 20.0f * (i - 4), 110, 20);
    }
}

// Every free unit slot filled, the owners alternating through a grid over the view, so that
// every unit has enemies beside it.
void FillUnits(Game& g) {
    for (int16_t k = 0;; ++k) {
        const uint8_t type = FieldTypes[k % FieldTypes.size()];
        const uint8_t owner = static_cast<uint8_t>(1 + k % 3);
        const float z = static_cast<float>(g.UnitTypes[type].CruiseAltitude);
        const float x = 20.0f + 36.0f * static_cast<float>(k % 21);
        const float y = 40.0f + 38.0f * static_cast<float>(k / 21);
        if (CreateUnit(g, type, InView(g, x, y, z), owner) == 0)
            break;
    }
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        u.Heading = static_cast<int16_t>((i * 29) % 360);
        u.Selected = u.Owner == g.HumanPlayer && i % 4 == 0;
        if (g.UnitTypes[u.UnitType].Weapon == NoWeapon)
            continue;
        // Each armed unit hunts the next unit of another player.
        int16_t target = 0;
        for (int16_t d = 1; d < MaxUnits && target == 0; ++d) {
            const int16_t j = static_cast<int16_t>((i - 1 + d) % MaxUnits + 1);
            if (g.Units[j].Active != 0 && g.Units[j].Owner != u.Owner)
                target = j;
        }
        u.Order = Hunting;
        u.Mode = ModeAttacking;
        u.Target = target;
        u.Destination = g.Units[target].Position;
    }
}

// Every regular projectile slot in flight, each from an armed unit towards its target with the
// unit's own weapon.
void FillProjectiles(Game& g) {
    int16_t shooter = 0;
    for (int16_t n = 0; n < MaxProjectiles; ++n) {
        do
            shooter = static_cast<int16_t>(shooter % MaxUnits + 1);
        while (g.Units[shooter].Target == 0 ||
               g.UnitTypes[g.Units[shooter].UnitType].Weapon == NoWeapon);
        const Unit& u = g.Units[shooter];
        const uint8_t w = g.UnitTypes[u.UnitType].Weapon;
        g.CurrentAttacker = shooter;
        const int16_t p = SpawnProjectile(g, w, u.Position, Vector3{}, u.Target, 200);
        if (!g.WeaponTypes[w].Homing) {
            Vector3 v;
            AimProjectile(g, shooter, p, v, 5, g.UnitTypes[u.UnitType].Artillery);
            SetProjectileVelocity(g, p, v);
        }
    }
}

void FillEffects(Game& g) {
    for (int16_t i = 0; i < MaxSparks; ++i) {
        const float x = static_cast<float>(5 + (i * 13) % 790);
        const float y = static_cast<float>(5 + (i * 7) % 590);
        SpawnSpark(g, InView(g, x, y, static_cast<float>(i % 30)), Vector3{0.2f, -0.1f, 0.3f},
                   0xFFFFFF - i * 0x010101 / 4, 0x010101, 200, i % 2 == 0);
    }
    for (int16_t i = 0; i < MaxRings; ++i)
        SpawnRing(g, InView(g, static_cast<float>(30 + i * 19), 300, 0), 0.5f, 0x40A0FF, 200);
    for (int16_t i = 0; i < MaxBeams; ++i)
        SpawnBeam(g, InView(g, static_cast<float>(50 + i * 35), 200, 10),
                  InView(g, static_cast<float>(80 + i * 33), 400, 0), 0xFFC040, 0.005f, 200);
    for (int16_t i = 0; i < MaxDebris; ++i) {
        const int16_t d =
            SpawnDebris(g, InView(g, static_cast<float>(40 + i * 18), 450, 40), 5, 10, 0x808080);
        UpdateDebris(g, d);  // the view corners are placed before the first frame
    }
}

// The regular slots of the quark table all taken, the opening fields' pieces among them.
void FillQuarkPieces(Game& g) {
    for (int16_t i = 0; i < MaxQuarkPieces; ++i) {
        if (g.QuarkPieces[i].Active)
            continue;
        const float x = static_cast<float>(5 + (i * 11) % 790);
        const float y = static_cast<float>(5 + (i * 19) % 590);
        SpawnQuarkPiece(g, InView(g, x, y, 0), static_cast<int16_t>(1 + (i * 97) % 1000), 0);
    }
}

void FillMessages(Game& g) {
    for (int16_t i = 0; i < MaxMessages; ++i) {
        char text[48];
        std::snprintf(text, sizeof text, "Insufficient Quarks - Units Decloaking %d", i);
        PostMessage(g, text, 200, static_cast<int16_t>(100 + i * 10),
                    static_cast<int16_t>(100 + i * 15), static_cast<int16_t>(7 + i % 4), 0x00FFFF,
                    0.004f, 0, -0.5f, static_cast<uint8_t>(i % 5 == 0 ? 16 : i % 4));
    }
}

// Every unit in a squad, so that the human player's squads take all the squad buttons; tech level 9
// shows every production button but the last and still offers the next level. Then every button is
// shown and enabled, and the first production button is hovered: its help is typing out and
// both its previews are drawn.
void ShowButtons(Game& g) {
    uint8_t squad = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active == 0 || u.UnitType == Core)
            continue;  // Cores join no squad
        // The human player's first 40 units found a squad each: one for every squad button.
        if (u.Owner == g.HumanPlayer && squad < SquadButtonsEnd - SquadButtonsFirst)
            AddToSquad(g, i, u.Owner, ++squad);
        else
            AutoAssignSquad(g, i);
    }
    g.Players[g.HumanPlayer].TechLevel = 9;
    for (uint8_t i = 0; i < g.ButtonCount; ++i)
        g.Buttons[i].Visible = g.Buttons[i].Enabled = true;
    const Button& h = g.Buttons[0];
    g.CursorX = static_cast<float>(h.X + h.Width / 2);
    g.CursorY = static_cast<float>(h.Y + h.Height / 2);
    g.HoverButtonFlag = true;
    g.HoverButton = 0;
    for (size_t k = 0; k < g.HelpLines.size(); ++k)
        g.HelpLines[k].assign(h.Help[k]);
    g.HelpTicks = 6;  // the first line part typed, the second begun, the third still to come
}

}  // namespace

void FillWorstLoad(Game& g) {
    g.CameraX = CameraLeft;
    g.CameraY = CameraTop;
    GatherPlatforms(g);
    FillUnits(g);
    FillProjectiles(g);
    FillEffects(g);
    FillQuarkPieces(g);
    FillMessages(g);
    ShowButtons(g);
}

std::unique_ptr<Game> WorstLoadGame() {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    FillWorstLoad(*g);
    return g;
}
