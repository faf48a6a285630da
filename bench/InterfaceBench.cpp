// The cost of the input step when it does the most: every unit slot held by the human player, a
// left drag over the whole army released every few ticks, the hover texts of a unit, and the
// squad buttons kept up as units join and leave.
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/Game.h"

namespace {

// A mouse that drags with the left button over four ticks, then lets go; no keys.
class DraggingMouse final : public InputDevices {
  public:
    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
        keys.fill(0);
        return true;
    }
    bool ReadMouse(MouseReading& mouse) override {
        mouse = MouseReading{};
        const int phase = tick_++ % 5;
        mouse.Buttons[MouseLeft] = phase < 4 ? DownBit : 0;
        mouse.DX = phase < 4 ? 40 : -160;  // out and back
        return true;
    }
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    int tick_ = 0;
};

std::unique_ptr<Game> HumanArmy() {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    for (int16_t k = 0; k < MaxUnits; ++k) {
        const Vector3 at{200.0f + 20.0f * (k % 30), 300.0f + 20.0f * (k / 30), 0};
        CreateUnit(*g, PlasmaTank, at, 1);
    }
    for (int16_t i = 1; i <= MaxUnits; ++i)
        if (g->Units[i].Active != 0 && g->Units[i].Owner == 1 && g->Units[i].UnitType == PlasmaTank)
            AutoAssignSquad(*g, i);
    g->CursorX = 300;
    g->CursorY = 300;
    return g;
}

// One input step with a unit under the cursor, as the last frame found it; each release selects
// by area over the whole table.
void BM_InputStepDraggingOverTheArmy(benchmark::State& state) {
    auto g = HumanArmy();
    DraggingMouse mouse;
    g->Devices = &mouse;
    for (auto _ : state) {
        g->HoverUnitFlag = true;
        g->HoverUnit = 150;
        InputStep(*g);
        benchmark::DoNotOptimize(g->Units[150].Selected);
    }
    g->Devices = nullptr;
}
BENCHMARK(BM_InputStepDraggingOverTheArmy);

// A unit of a full squad leaves it and joins again: both refresh the squad's buttons.
void BM_SquadButtonUpkeep(benchmark::State& state) {
    auto g = HumanArmy();
    const int16_t u = 150;
    for (auto _ : state) {
        const uint8_t s = g->Units[u].Squad;
        RemoveFromSquad(*g, u, 1, s);
        AddToSquad(*g, u, 1, s);
        benchmark::DoNotOptimize(g->Buttons[22].Badge.data());
    }
}
BENCHMARK(BM_SquadButtonUpkeep);

}  // namespace
