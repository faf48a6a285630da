// Cost of drawing one frame on the window's real drawing surface: the opening position, and a
// crowded battlefield with every table busy and every button shown.
#include <benchmark/benchmark.h>

#include <memory>

#include "raster/PixelCanvas.h"
#include "shell/Game.h"
#include "shell/MainProcess.h"

namespace {

// Start-up and the fifty ticks run once before the timed loop, so the figure is DrawFrame alone,
// repeated on one game state.
void OpeningFrame(benchmark::State& state) {
    auto g = std::make_unique<Game>();
    auto canvas = std::make_unique<PixelCanvas>();
    StartUp(*g);
    for (int i = 0; i < 50; ++i)
        RunTick(*g);
    g->Surface = canvas.get();
    g->CameraX = 100;  // the human Core and its field in the middle of the view
    g->CameraY = 0;
    g->CursorX = 400;
    g->CursorY = 300;
    for (auto _ : state) {
        DrawFrame(*g);
        benchmark::DoNotOptimize(canvas->Pixels());
    }
}
BENCHMARK(OpeningFrame)->Unit(benchmark::kMicrosecond);

// Every kind of unit model, spread over the view, with everything around them drawn too.
void CrowdedFrame(benchmark::State& state) {
    auto g = std::make_unique<Game>();
    auto canvas = std::make_unique<PixelCanvas>();
    StartUp(*g);
    g->Surface = canvas.get();
    constexpr uint8_t Modelled[] = {
        Core,        Scavenger,  PlasmaTank,    ReaverTank, TurretModule,  Lightning,
        Firestorm,   Phantom,    GaussPlatform, Longbow,    K8Meteor,      Gyrocopter,
        Interceptor, Doomwraith, Deathblast,    Strata,     HoverFortress, Turret};
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g->Units[i];
        // Clears whatever StartUp left in the slot, since the fields below are written directly
        // and not through CreateUnit.
        u = Unit{};
        u.Active = UnitActive;
        u.UnitType = Modelled[i % std::size(Modelled)];
        // The list holds 18 models, a multiple of 3, so a model keeps one owner throughout: Core
        // falls on slots 18, 36 and so on and gets 1, Scavenger on 1, 19 and so on and gets 2.
        u.Owner = static_cast<uint8_t>(1 + i % 3);
        const float z = g->UnitTypes[u.UnitType].Locomotion == LocomotionAir ? 60.0f : 0.0f;
        // 37 shares no factor with 760, nor 53 with 900, which scatters the units instead of
        // lining them up: unit 30 gets x 20 + 350 = 370 and y 60 + 690 = 750.
        u.Position = {static_cast<float>(20 + (i * 37) % 760),
                      static_cast<float>(60 + (i * 53) % 900), z};
        u.Heading = static_cast<int16_t>((i * 29) % 360);
        u.AimError = static_cast<int16_t>(i % 40);
        u.Bank = static_cast<int16_t>(i % 7 - 3);
        u.HitPoints = g->UnitTypes[u.UnitType].MaxHitPoints / 2;
        u.Level = i % 4;
        u.Selected = i % 5 == 0;
    }
    for (int16_t i = 0; i < MaxProjectiles; ++i) {
        Projectile& p = g->Projectiles[i];
        p.Active = true;
        p.WeaponType = static_cast<uint8_t>(1 + i % 16);
        p.Position = {static_cast<float>(10 + (i * 17) % 780), static_cast<float>((i * 31) % 990),
                      static_cast<float>(i % 50)};
        p.Velocity = {3, -2, 1};
    }
    for (int16_t i = 0; i < MaxSparks; ++i) {
        Spark& s = g->Sparks[i];
        s.Active = true;
        // The product is formed before the division, so spark 4 gets an even grey, 0xFEFEFE, but
        // spark 1 gets 0xFFBFBF.
        s.Colour = 0xFFFFFF - i * 0x010101 / 4;
        s.Position = {static_cast<float>(5 + (i * 13) % 790), static_cast<float>((i * 7) % 990),
                      static_cast<float>(i % 30)};
    }
    for (int16_t i = 0; i < MaxQuarkPieces; ++i) {
        QuarkPiece& q = g->QuarkPieces[i];
        q.Active = true;
        q.Amount = static_cast<int16_t>(1 + (i * 97) % 1000);
        q.Position = {static_cast<float>(5 + (i * 11) % 790), static_cast<float>((i * 19) % 990),
                      1};
    }
    for (int16_t i = 0; i < MaxDebris; ++i) {
        const Vector3 at{static_cast<float>(40 + i * 18), 500, 10};
        // SpawnDebris returns the slot it took; the piece gets its one update here, as no tick
        // runs in the timed loop.
        const int16_t d = SpawnDebris(*g, at, 5, 10, 0x808080);
        UpdateDebris(*g, d);
    }
    for (int16_t i = 0; i < MaxMessages; ++i)
        PostMessage(*g, "Insufficient Quarks - Units Decloaking", 100,
                    static_cast<int16_t>(100 + i * 10), static_cast<int16_t>(100 + i * 12), 7,
                    0x00FFFF, 0.01f, 0, -0.5f, static_cast<uint8_t>(i % 2 == 0 ? 5 : 0));
    // Every button slot shown, the production ones with their models; one hovered, so both of
    // its previews are drawn.
    for (uint8_t i = 0; i < g->Buttons.size(); ++i) {
        Button& b = g->Buttons[i];
        // Thirty buttons a row, 24 apart and 20 wide, so none overlap: button 31 sits at x 29, y
        // 30.
        b.X = static_cast<int16_t>(5 + 24 * (i % 30));
        b.Y = static_cast<int16_t>(5 + 25 * (i / 30));
        b.Width = b.Height = 20;
        // Slots 0 to 21 show unit types 1 to 22; the squad buttons from slot 22 on all carry the
        // tank.
        b.Kind = i < 22 ? ButtonProduction : ButtonSquad;
        b.ModelType = static_cast<int16_t>(i < 22 ? i + 1 : PlasmaTank);
        b.Badge = "3";
        b.Visible = b.Enabled = true;
        // Every state gets the same two greys, so a button has colours whichever state is drawn.
        for (int s = 0; s < ButtonStateCount; ++s) {
            b.Colours[ButtonOutline][s] = 0x707070;
            b.Colours[ButtonFill][s] = 0xA0A0A0;
        }
    }
    // This point lies inside button 0, which spans 5 to 25 both ways.
    g->CursorX = 15;
    g->CursorY = 15;
    g->HelpTicks = 100;
    g->HelpLines = {"Plasma Tank", "Basic Assault Vehicle", "200 credits"};
    for (auto _ : state) {
        DrawFrame(*g);
        benchmark::DoNotOptimize(canvas->Pixels());
    }
}
// The unit affects only the report's table; the median summary converts to milliseconds, so 5000
// microseconds reads as 5 ms, 20 % of a tick.
BENCHMARK(CrowdedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
