// The player records and the index of the human player.
#include "app/StateParts.h"
#include "shell/Game.h"

// Writes one record for each slot from 1 up, whether or not the player is in the game; InGame
// tells them apart. Slot 0 gets no record, and TextColour and Palette are left to the hash.
void DumpPlayers(const Game& g, DumpJson& json) {
    DumpJson players = DumpJson::array();
    for (size_t i = 1; i < g.Players.size(); ++i) {
        const Player& p = g.Players[i];
        players.push_back({{"Index", i},
                           {"Name", p.Name},
                           {"InGame", p.InGame},
                           {"CoreUnit", p.CoreUnit},
                           {"Credits", DumpFloat(p.Credits)},
                           {"TechLevel", p.TechLevel},
                           {"Researching", p.Researching},
                           {"ResearchLeft", p.ResearchLeft},
                           {"SelectionFlags", p.SelectionFlags}});
    }
    json["Players"] = std::move(players);
}

// Starts with HumanPlayer, then takes the slots from 0, so a change in slot 0 shows here and not
// in the dump. The fields follow the order of FieldList<Player>.
void HashPlayers(const Game& g, Fnv1a& hash) {
    hash.Byte(g.HumanPlayer);
    for (const Player& p : g.Players) {
        hash.Bool(p.InGame);
        hash.I16(p.CoreUnit);
        hash.I32(p.TextColour);
        for (int32_t colour : p.Palette)
            hash.I32(colour);
        hash.F32(p.Credits);
        hash.Text(p.Name);
        hash.Byte(p.SelectionFlags);
        hash.I16(p.TechLevel);
        hash.Bool(p.Researching);
        hash.I16(p.ResearchLeft);
    }
}
