/*
 * Plays a whole game without a screen and reports how it went. RunSoak picks the input source (a
 * given script or the soak player), starts the game, lays out an optional crowd, then loops over
 * ticks: run, write out new input events, test for quitting and for the end of the game, and at
 * intervals hash, measure and check the state. PlayScriptText feeds that loop from a script held
 * as text, taking the setup from its first line so the events meet the same starting position.
 */
#include "soak/SoakRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "shell/Game.h"
#include "soak/SoakInput.h"
#include "soak/StateCheck.h"
#include "units/Units.h"

namespace {

// Peaks keep the larger of the old and new counts, while the other figures are overwritten, so
// after a run they hold the values of the last check made.
void TakeFigures(const Game& g, SoakFigures& f) {
    int32_t units = 0, projectiles = 0, human = 0;
    for (size_t i = 1; i < g.Units.size(); ++i)
        if (g.Units[i].Active != 0) {
            ++units;
            if (g.Units[i].Owner == g.HumanPlayer)
                ++human;
        }
    for (const Projectile& p : g.Projectiles)
        projectiles += p.Active ? 1 : 0;
    f.PeakUnits = std::max(f.PeakUnits, units);
    f.PeakProjectiles = std::max(f.PeakProjectiles, projectiles);
    f.UnitsOfHuman = human;
    f.HumanTechLevel = g.Players[g.HumanPlayer].TechLevel;
    f.PlayersInGame = 0;
    for (size_t p = 1; p <= 3; ++p)
        f.PlayersInGame += g.Players[p].InGame ? 1 : 0;
}

void Crowd(Game& g, int32_t count, uint64_t seed) {
    // The XOR starts this generator from a state other than the seed handed to the soak player,
    // yet the same seed still lays out the same crowd.
    SoakRandom r(seed ^ 0xC0FFEEull);
    std::vector<uint8_t> types;
    for (uint8_t t = 1; t < g.UnitTypes.size(); ++t)
        if (g.UnitTypes[t].Cost > 0 && g.UnitTypes[t].TechLevel <= TopTechLevel)
            types.push_back(t);
    // Below needs at least 1, so an empty type list must end the loop before a draw. Owners take
    // turns: i = 0, 1, 2, 3 gives players 1, 2, 3, 1.
    for (int32_t i = 0; i < count && !types.empty(); ++i) {
        const uint8_t owner = static_cast<uint8_t>(1 + i % 3);
        const Unit& core = g.Units[static_cast<size_t>(g.Players[owner].CoreUnit)];
        const uint8_t type =
            types[static_cast<size_t>(r.Below(static_cast<int32_t>(types.size())))];
        // Braces fix the order of the two draws, x before y; as function arguments their order
        // would be up to the compiler, and one seed could give different layouts.
        const Vector3 at{core.Position.x + static_cast<float>(r.Between(-400, 400)),
                         core.Position.y + static_cast<float>(r.Between(-400, 400)), 0};
        const int16_t u = CreateUnit(g, type, at, owner);
        if (u == 0)
            return;
        Unit& unit = g.Units[static_cast<size_t>(u)];
        unit.Order = g.UnitTypes[type].Harvester ? 9 : 1;
        Zone zone;
        zone.Center = at;
        zone.Radius = 300;
        SetRandomDestination(g, zone, u);
        AutoAssignSquad(g, u);
    }
}

// The human player is out, or has beaten both computer players.
bool GameOver(const Game& g) {
    int32_t inGame = 0;
    for (size_t p = 1; p <= 3; ++p)
        inGame += g.Players[p].InGame ? 1 : 0;
    // With the human and one computer player left, inGame is 2 and play goes on; the human alone
    // makes it 1.
    return !g.Players[g.HumanPlayer].InGame || inGame < 2;
}

// Writes the events recorded since `from` as script lines.
void WriteLines(std::FILE* out, const InputScript& record, size_t& from) {
    for (; from < record.Events.size(); ++from) {
        const std::string line = ScriptLine(record.Events[from]);
        std::fwrite(line.data(), 1, line.size(), out);
    }
}

}  // namespace

std::string ScriptLine(const ScriptEvent& e) {
    std::string line = std::to_string(e.Tick);
    switch (e.Kind) {
        case ScriptEventKind::Key:
            line += " key " + std::to_string(e.Code) + (e.Down ? " down" : " up");
            break;
        case ScriptEventKind::Button:
            line += " button " + std::to_string(e.Code) + (e.Down ? " down" : " up");
            break;
        case ScriptEventKind::Mouse:
            line += " mouse " + std::to_string(e.DX) + " " + std::to_string(e.DY);
            break;
    }
    return line + "\n";
}

SoakResult RunSoak(const SoakOptions& options) {
    SoakResult result;
    auto g = std::make_unique<Game>();
    NullCanvas blank;
    g->Surface = &blank;

    InputScript ownRecord;
    InputScript* record = options.Record;
    if (record == nullptr && options.ScriptOut != nullptr)
        record = &ownRecord;
    std::unique_ptr<InputDevices> devices;
    if (options.Script != nullptr)
        devices = std::make_unique<ScriptedInput>(*options.Script, g->Tick);
    else
        devices = std::make_unique<SoakInput>(*g, options.Seed, record);
    g->Devices = devices.get();

    StartUp(*g);
    if (options.StartingCredits > 0)
        for (Player& p : g->Players)
            p.Credits = options.StartingCredits;
    Crowd(*g, options.CrowdUnits, options.Seed);
    size_t written = 0;
    int32_t lastTick = options.Ticks;
    for (int32_t i = 1; i <= lastTick; ++i) {
        RunTick(*g);
        result.TicksRun = i;
        if (options.ScriptOut != nullptr && record != nullptr) {
            WriteLines(options.ScriptOut, *record, written);
            // stdio buffers the lines, so this flush bounds how much input a crash can leave
            // unwritten.
            if (i % 1000 == 0)
                std::fflush(options.ScriptOut);
        }
        // Leaves before the check, so a quitting tick adds no entry to CheckHashes; Hash is still
        // taken after the loop.
        if (g->Quitting) {
            result.Quit = true;
            break;
        }
        if (!result.Over && GameOver(*g)) {
            result.Over = true;
            result.HumanDefeated = !g->Players[g->HumanPlayer].InGame;
            // A game over at tick 12000 with TicksAfterEnd 500 ends at 12500, or at Ticks if that
            // is sooner. With 0, lastTick becomes i and the check below still runs for this tick.
            if (options.TicksAfterEnd >= 0)
                lastTick = std::min(lastTick, i + options.TicksAfterEnd);
        }
        if (i % options.CheckEvery == 0 || i == lastTick) {
            result.CheckHashes.push_back(StateHash(*g));
            TakeFigures(*g, result.Figures);
            if (!CheckState(*g, result.Faults)) {
                result.FaultTick = i;
                break;
            }
        }
    }
    if (options.ScriptOut != nullptr)
        std::fflush(options.ScriptOut);
    result.Hash = StateHash(*g);
    return result;
}

void ReadSetupLine(std::string_view text, SoakOptions& options) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.empty() || line[0] != '#')
        return;
    std::istringstream words{std::string(line)};
    std::string word;
    while (words >> word) {
        if (word == "--seed") {
            uint64_t seed = 0;
            if (words >> seed)
                options.Seed = seed;
        } else if (word == "--crowd") {
            int32_t crowd = 0;
            if (words >> crowd)
                options.CrowdUnits = std::clamp<int32_t>(crowd, 0, MaxUnits);
        } else if (word == "--rich") {
            double credits = 0;
            // std::clamp would let a NaN through, since every comparison with it is false, so
            // non-finite values are refused first.
            if (words >> credits && std::isfinite(credits))
                options.StartingCredits = static_cast<float>(std::clamp(credits, 0.0, 1e9));
        }
        // A value that fails to parse sets the stream's fail state, which would end the loop and
        // lose the options after it.
        words.clear();
    }
}

SoakResult PlayScriptText(std::string_view text, int32_t maxTicks, int32_t checkEvery,
                          std::string& parseError) {
    InputScript script;
    parseError.clear();
    if (!ParseInputScript(text, "script", script, parseError))
        return SoakResult{};
    SoakOptions options;
    ReadSetupLine(text, options);
    const int32_t last = script.Events.empty() ? 0 : script.Events.back().Tick;
    // The sum is made in 64 bits because a last tick near the int32_t limit would overflow. A last
    // event at 4000 gives 4100 ticks, or 3000 if maxTicks is 3000; an empty script gives 100.
    options.Ticks = static_cast<int32_t>(std::min<int64_t>(maxTicks, int64_t{last} + 100));
    options.CheckEvery = checkEvery;
    options.Script = &script;
    return RunSoak(options);
}
