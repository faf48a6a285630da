// The player records: the opening values, counting selections, defeat.
#include "players/PlayerModule.h"
#include "shell/Game.h"

namespace {

// Red lands in the low byte: Rgb(255, 170, 34) gives 0x0022AAFF. Each channel must stay within
// 0..255, or it spills into its neighbour.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) {
    return r | (g << 8) | (b << 16);
}

struct PlayerStart {
    const char* Name;
    int32_t TextColour;
    std::array<int32_t, PaletteShades> Palette;
};

// Players 1 (the human), 2 and 3; the others never take part.
const std::array<PlayerStart, 3> PlayerStarts = {{
    {"Kelvorn",
     Rgb(0, 0, 255),
     {Rgb(0, 0, 255), Rgb(96, 96, 255), Rgb(160, 160, 255), Rgb(0, 0, 160), Rgb(255, 170, 34),
      Rgb(255, 255, 255), Rgb(255, 0, 0)}},
    {"Computer 1",
     Rgb(192, 192, 0),
     {Rgb(255, 0, 0), Rgb(255, 96, 96), Rgb(255, 160, 160), Rgb(160, 0, 0), Rgb(255, 255, 0),
      Rgb(255, 255, 255), Rgb(0, 255, 0)}},
    {"Computer 2",
     Rgb(0, 192, 0),
     {Rgb(0, 255, 0), Rgb(96, 255, 96), Rgb(160, 255, 160), Rgb(0, 160, 0), Rgb(0, 112, 0),
      Rgb(255, 255, 255), Rgb(0, 255, 255)}},
}};

}  // namespace

void InitPlayers(Game& g) {
    for (size_t p = 1; p <= MaxPlayers; ++p) {
        Player& player = g.Players[p];
        // Wipes whatever an earlier game left, such as research under way or selection flags, also
        // for the slots skipped below.
        player = Player{};
        // The table counts from 0, so player 3 reads entry 2, while 4 and 5 keep InGame false.
        if (p > PlayerStarts.size())
            continue;
        const PlayerStart& s = PlayerStarts[p - 1];
        player.InGame = true;
        player.TextColour = s.TextColour;
        player.Palette = s.Palette;
        player.Credits = 2000.0f;
        player.Name = s.Name;
        player.TechLevel = 1;
    }
}

int16_t CountSelected(Game& g, uint8_t player) {
    int16_t count = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == player && u.Selected)
            ++count;
    }
    return count;
}

void DefeatPlayer(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (g.Units[i].Active != 0 && g.Units[i].Owner == player)
            DestroyUnit(g, i);
    }
    // Comes after the units are destroyed, so nothing credited meanwhile survives. ClearQueue
    // spares the unit under construction, but without credits AdvanceConstruction cannot pay for a
    // step that costs anything.
    g.Players[player].Credits = 0;
    // Also keeps AdvanceConstruction from releasing a unit already paid in full.
    g.Players[player].InGame = false;
    ClearQueue(g, player);
}
