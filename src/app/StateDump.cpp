/*
 * Turns a Game, which it only reads, into an ordered JSON tree and a 64-bit hash. DumpGame builds
 * the tree: helpers walk the tables, choose the records worth showing and hand DumpFields the
 * names of the fields to write. StateHash instead runs HashFields over each part in StateParts,
 * and a compile-time check keeps that list in step with Game. DumpState joins the two, adding the
 * hash as the last key.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "app/state/StateFields.h"
#include "shell/Game.h"

namespace {

// The fold starts from 0, so an empty list counts as no occurrences.
template <typename T, typename... All>
constexpr int Occurrences = (0 + ... + (std::is_same_v<T, All> ? 1 : 0));

// Each part a part of Game, none twice, and as many as Game has.
template <typename... Part>
constexpr bool EveryPartOfGame(std::tuple<Part...>*) {
    // Being a base of Game and listed once shows that no entry is wrong; the comparison of counts
    // is what catches a part left out.
    return ((std::is_base_of_v<Part, Game> && Occurrences<Part, Part...> == 1) && ...) &&
           sizeof...(Part) == InitialiserCount<Game>();
}
// The null pointer only carries the list of types for deduction and is never dereferenced.
static_assert(EveryPartOfGame(static_cast<StateParts*>(nullptr)),
              "StateParts lists every part of Game");

// The comma fold runs left to right, so the order of StateParts is the order in which bytes reach
// the hash. Reordering the list changes the hash of an unchanged game.
template <typename... Part>
void HashParts(const Game& g, Fnv1a& hash, std::tuple<Part...>*) {
    (HashFields(hash, static_cast<const Part&>(g)), ...);
}

// The dump's format: which records of each table it shows, and which of their fields, in its
// own order. Every value comes from the field lists, by name.

// `count` entries of `array` from `first` on, as far as it goes.
DumpJson Entries(const DumpJson& array, size_t first, size_t count) {
    DumpJson entries = DumpJson::array();
    // Both bounds matter: from 1, a count of 3 on an array of 3 gives entries 1 and 2.
    for (size_t i = first; i < first + count && i < array.size(); ++i)
        entries.push_back(array[i]);
    return entries;
}

// The records first..end-1 of `table` that are `shown`, each its Index and then `names`.
template <typename Table, typename Shown>
DumpJson Records(const Table& table, size_t first, size_t end, Shown shown,
                 std::initializer_list<const char*> names) {
    DumpJson records = DumpJson::array();
    for (size_t i = first; i < end && i < table.size(); ++i) {
        if (!shown(table[i]))
            continue;
        DumpJson record = DumpJson::object();
        // The slot in the table, not the place in the output: if only slots 1 and 4 are shown,
        // their records carry 1 and 4.
        record["Index"] = i;
        DumpFields(table[i], names, record);
        records.push_back(std::move(record));
    }
    return records;
}

// Comparing Active with 0 works whether a table keeps it as a bool or as a number.
template <typename Table>
DumpJson LiveRecords(const Table& table, size_t first, std::initializer_list<const char*> names) {
    return Records(
        table, first, table.size(), [](const auto& record) { return record.Active != 0; }, names);
}

template <typename Table>
DumpJson EveryRecord(const Table& table, size_t first, size_t end,
                     std::initializer_list<const char*> names) {
    return Records(
        table, first, end, [](const auto&) { return true; }, names);
}

template <typename Table>
int CountActive(const Table& table) {
    int n = 0;
    for (const auto& e : table)
        n += e.Active ? 1 : 0;
    return n;
}

void DumpProductionQueues(const Game& g, DumpJson& json) {
    DumpJson queues = DumpJson::array();
    for (size_t p = 1; p < g.ProductionQueues.size(); ++p) {
        const Production& queue = g.ProductionQueues[p];
        DumpJson record = DumpJson::object();
        record["Index"] = p;
        // This writes the whole Queue array, which is then cut down under the same key.
        DumpFields(queue, {"Busy", "Building", "Progress", "QueueCount", "Queue"}, record);
        // Only the entries waiting, from the front at 1.
        const auto waiting =
            static_cast<size_t>(std::clamp<int16_t>(queue.QueueCount, 0, MaxQueue));
        // Assigning to an existing key keeps its place in the record. A QueueCount of 2 keeps
        // entries 1 and 2; a negative one was clamped to 0, as the cast to size_t would have made
        // it huge.
        record["Queue"] = Entries(record["Queue"], 1, waiting);
        queues.push_back(std::move(record));
    }
    json["ProductionQueues"] = std::move(queues);
}

void DumpSquads(const Game& g, DumpJson& json) {
    DumpJson squads = DumpJson::array();
    for (size_t p = 1; p < g.Squads.size(); ++p) {
        for (size_t n = 1; n < g.Squads[p].size(); ++n) {
            const Squad& s = g.Squads[p][n];
            // Besides hiding empty squads, this keeps the cast of MemberCount below from seeing a
            // negative number.
            if (s.MemberCount <= 0)
                continue;
            DumpJson record = DumpJson::object();
            record["Player"] = p;
            record["Number"] = n;
            DumpFields(s, {"Name", "Members"}, record);
            // Members fill from 0, unlike the production queue, which starts at 1.
            record["Members"] = Entries(record["Members"], 0, static_cast<size_t>(s.MemberCount));
            squads.push_back(std::move(record));
        }
    }
    json["Squads"] = std::move(squads);
}

// The order of these statements is the order of the keys in the dump. The template argument names
// the part of Game whose field list is searched.
void DumpGame(const Game& g, DumpJson& json) {
    DumpFields<MainProcessState>(g, {"Tick"}, json);
    DumpFields<CountersState>(g, {"TickCount"}, json);
    DumpFields<CameraState>(g, {"CameraX", "CameraY"}, json);
    DumpFields<InputState>(g, {"CursorX", "CursorY", "ScreenShake"}, json);
    json["Players"] = EveryRecord(g.Players, 1, g.Players.size(),
                                  {"Name", "InGame", "CoreUnit", "Credits", "TechLevel",
                                   "Researching", "ResearchLeft", "SelectionFlags"});
    DumpProductionQueues(g, json);
    DumpFields<AIState>(g, {"AIMode"}, json);
    // Slot 0 is dropped and no Index is written, so the first element of the JSON array is entry 1
    // of AIMode.
    json["AIMode"] = Entries(json["AIMode"], 1, g.AIMode.size() - 1);
    json["Units"] = LiveRecords(
        g.Units, 1,
        {"UnitType",   "Owner",  "Position", "Destination", "Velocity", "HitPoints",   "Order",
         "Mode",       "Target", "Selected", "Squad",       "Cargo",    "Troops",      "Bombs",
         "Experience", "Level",  "Heading",  "Speed",       "Cloaked",  "CloakWanted", "Falling"});
    json["QuarkPieces"] = LiveRecords(g.QuarkPieces, 0, {"Position", "Velocity", "Amount"});
    json["Projectiles"] = LiveRecords(
        g.Projectiles, 0,
        {"WeaponType", "Position", "Velocity", "Target", "TimeLeft", "Missed", "Attacker"});
    json["Meteors"] = LiveRecords(g.Meteors, 1, {"Position", "Velocity", "Payload"});
    json["MapMarkers"] = LiveRecords(g.MapMarkers, 1, {"Position", "TimeLeft", "Text"});
    json["Messages"] = LiveRecords(g.Messages, 0, {"Text", "Life", "X", "Y", "Colour", "Flags"});
    DumpSquads(g, json);
    // Slots from ButtonCount on are left out; those before it are shown whatever their Visible
    // says.
    json["Buttons"] =
        EveryRecord(g.Buttons, 0, g.ButtonCount,
                    {"Kind", "Item", "Visible", "Enabled", "Badge", "Help", "ModelType"});
    // Of the effects, only how many there are.
    json["Effects"] = {{"Sparks", CountActive(g.Sparks)},
                       {"Rings", CountActive(g.Rings)},
                       {"Beams", CountActive(g.Beams)},
                       {"Debris", CountActive(g.Debris)}};
}

}  // namespace

uint64_t StateHash(const Game& g) {
    Fnv1a hash;
    HashParts(g, hash, static_cast<StateParts*>(nullptr));
    return hash.Value();
}

// Room for 16 digits and the closing null. Zero padding keeps the width fixed: 0x2a becomes
// 000000000000002a.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

DumpJson DumpState(const Game& g) {
    DumpJson json = DumpJson::object();
    DumpGame(g, json);
    // The hash also covers fields the dump leaves out, so two dumps can differ in this line alone.
    // As text it keeps all 64 bits in JSON readers that hold numbers as doubles.
    json["StateHash"] = HashText(StateHash(g));
    return json;
}

// Rounding through text drops the digits that widening to double would expose: 0.1f is written as
// 0.100000001, not 0.10000000149011612.
double DumpFloat(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    return std::strtod(text, nullptr);
}

DumpJson DumpVector(const Vector3& v) {
    return DumpJson::array({DumpFloat(v.x), DumpFloat(v.y), DumpFloat(v.z)});
}
