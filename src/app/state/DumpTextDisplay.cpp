// The messages on the view and the squad word lists.
#include "app/StateParts.h"
#include "shell/Game.h"

// Shows the active messages by slot, from slot 0. The size, the fading, the drift and the word
// lists are not shown, so a difference in those is seen in the hash alone.
void DumpTextDisplay(const Game& g, DumpJson& json) {
    DumpJson messages = DumpJson::array();
    for (size_t i = 0; i < g.Messages.size(); i++) {
        const Message& m = g.Messages[i];
        if (!m.Active)
            continue;
        messages.push_back({{"Index", i},
                            {"Text", m.Text},
                            {"Life", m.Life},
                            {"X", DumpFloat(m.X)},
                            {"Y", DumpFloat(m.Y)},
                            {"Colour", m.Colour},
                            {"Flags", m.Flags}});
    }
    json["Messages"] = messages;
}

// Messages go first and the word lists second, as in FieldList<TextDisplayState>. Inactive
// messages are hashed with their old text and life.
void HashTextDisplay(const Game& g, Fnv1a& hash) {
    for (const Message& m : g.Messages) {
        hash.Bool(m.Active);
        hash.Byte(m.Size);
        hash.Text(m.Text);
        hash.I16(m.Life);
        hash.I32(m.Colour);
        hash.F32(m.Alpha);
        hash.F32(m.Fade);
        hash.F32(m.X);
        hash.F32(m.Y);
        hash.F32(m.VX);
        hash.F32(m.VY);
        hash.Byte(m.Flags);
    }
    // Count does not limit the loop over Words: entries past it are hashed as well.
    for (const WordList& list : g.WordLists) {
        hash.Byte(list.Count);
        for (const std::string& word : list.Words)
            hash.Text(word);
    }
}
