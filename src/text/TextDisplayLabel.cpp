// The construction label next to the human player's core.
#include "math/Numeric.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"
#include "text/TextDisplay.h"

void DrawConstructionLabel(Game& g) {
    const uint8_t p = g.HumanPlayer;
    const Production& production = g.ProductionQueues[p];
    const int32_t colour = g.Players[p].TextColour;
    const float x = g.WorkPoint.x;
    const float y = g.WorkPoint.y;
    // An idle queue gets a single line; a busy one gets two, eight units apart in y.
    if (!production.Busy) {
        DrawText(g, "Ready", RoundInteger(x + 10), RoundInteger(y - 8), colour, 7, 0);
        return;
    }
    // One scratch string serves both lines, so the first must be drawn before the text is assigned
    // again.
    std::string& text = g.LabelText;
    text.assign("Constructing ");
    if (production.Building < g.UnitTypes.size())
        text += g.UnitTypes[production.Building].Name;
    DrawText(g, text, RoundInteger(x + 8), RoundInteger(y - 11), colour, 7, 0);

    // Rounded down, so a Progress of 0.999 still shows 99 and 100 appears only at 1.
    const int16_t percent = FloorInteger(production.Progress * 100.0f);
    text.assign(" (");
    text += SignedNumberText(percent);
    text += "% complete )";
    DrawText(g, text, RoundInteger(x + 8), RoundInteger(y - 3), colour, 7, 0);
}
