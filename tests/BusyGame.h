// A started game with a busy player at the controls, drawing on the given surface: from the
// opening, or from the heaviest game the tables allow.
#pragma once

#include <cstdint>
#include <memory>

#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "load/BusyPlayer.h"
#include "load/WorstLoad.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

struct BusyGame {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    InputScript script;
    ScriptedInput devices{script, g->Tick};

    // The player's script lasts `ticks`.
    BusyGame(Canvas& surface, bool worstLoad, int32_t ticks) {
        g->Surface = &surface;
        g->Devices = &devices;
        StartUp(*g);
        if (worstLoad)
            FillWorstLoad(*g);
        script = BusyPlayerScript(*g, ticks);
    }
    void Play(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i)
            RunTick(*g);
    }
};
