// The status display at the top right: credits, research and construction progress.
#include <algorithm>
#include <cmath>

#include "math/Numeric.h"
#include "render/GraphicWorks.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

constexpr int32_t BarFrameColour = 0x808080;

// The window's box drawing: both corners included, so a box of zero height is a line.
void LineBox(Game& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    if (!g.Surface)
        return;
    g.Surface->FrameBox(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1,
                        std::max(y1, y2) + 1, static_cast<uint32_t>(colour), 1);
}

}  // namespace

void DrawStatusBar(Game& g) {
    const Player& p = g.Players[g.HumanPlayer];
    DrawText(g, SignedNumberText(FloorLong(p.Credits)), 795, 25, 0xFF0000, 7, TextRight);

    if (p.Researching) {
        const int32_t next = p.TechLevel + 1;
        const int16_t cost =
            next >= 0 && next < static_cast<int32_t>(g.TechCost.size()) ? g.TechCost[next] : 0;
        // Research past the last level has no price: show the bar full.
        const double done = cost != 0 ? 1.0 - static_cast<double>(p.ResearchLeft) / cost : 1.0;
        LineBox(g, 548, 9, 747, 13, BarFrameColour);
        LineBox(g, 550, 11, RoundLong(550 + 195 * done), 11, 0xFFFFFF);
        DrawText(g, "(" + NumberText(next) + ")", 749, 5, 0xFFFFFF, 7, 0);
    }

    const Production& q = g.ProductionQueues[g.HumanPlayer];
    if (q.Busy) {
        LineBox(g, 548, 15, 747, 19, BarFrameColour);
        LineBox(g, 550, 17, RoundLong(550 + 195 * static_cast<double>(q.Progress)), 17, 0xFFFF00);
        DrawText(g, SignedNumberText(q.QueueCount), 548, 12, 0xFFFF00, 7, TextRight);
        DrawText(g, g.UnitTypes[q.Building].Name, 550, 20, 0xFFFFFF, 7, 0);
    }
}
