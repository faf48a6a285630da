// The interface buttons every one laid out, and the hover texts built from them.
#include "app/StateParts.h"
#include "shell/Game.h"

// Only the buttons laid out are listed, each with its slot as Index. The loop stops at the smaller
// of ButtonCount and the table's size, so a count above the size reads nothing past the table.
void DumpButtons(const Game& g, DumpJson& json) {
    DumpJson buttons = DumpJson::array();
    for (size_t i = 0; i < g.ButtonCount && i < g.Buttons.size(); ++i) {
        const Button& b = g.Buttons[i];
        buttons.push_back({{"Index", i},
                           {"Kind", b.Kind},
                           {"Item", b.Item},
                           {"Visible", b.Visible},
                           {"Enabled", b.Enabled},
                           {"Badge", b.Badge},
                           {"Help", DumpJson::array({b.Help[0], b.Help[1], b.Help[2]})},
                           {"ModelType", b.ModelType}});
    }
    json["Buttons"] = std::move(buttons);
}

// Feeds every slot, those past ButtonCount too, so what an unused slot still holds changes the
// hash although the dump doesn't show it. The order of the fields is part of the result.
void HashButtons(const Game& g, Fnv1a& hash) {
    for (const Button& b : g.Buttons) {
        hash.I16(b.X);
        hash.I16(b.Y);
        hash.I16(b.Width);
        hash.I16(b.Height);
        hash.I32(b.Kind);
        hash.Byte(b.Item);
        for (const std::string& line : b.Help)
            hash.Text(line);
        hash.Text(b.Badge);
        for (const auto& part : b.Colours)
            for (int32_t colour : part)
                hash.I32(colour);
        hash.Bool(b.Enabled);
        hash.Bool(b.Visible);
        hash.Byte(b.Pressed);
        hash.I16(b.ModelType);
    }
    // The loop above runs the same whatever the count is, so the count needs feeding on its own.
    hash.Byte(g.ButtonCount);
}

void HashInterface(const Game& g, Fnv1a& hash) {
    for (const std::string& line : g.InfoLines)
        hash.Text(line);
    for (const std::string& line : g.HelpLines)
        hash.Text(line);
    hash.Byte(g.HelpTicks);
}
