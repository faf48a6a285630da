// Construction queues, research costs and the computer opponents.
#include <algorithm>

#include "app/StateParts.h"
#include "shell/Game.h"

// Queues are listed from index 1, busy or not, so an idle one still has its entry.
void DumpProduction(const Game& g, DumpJson& json) {
    DumpJson queues = DumpJson::array();
    for (size_t p = 1; p < g.ProductionQueues.size(); ++p) {
        const Production& queue = g.ProductionQueues[p];
        DumpJson waiting = DumpJson::array();
        // Clamped while still signed: a count of -1 gives 0 here, where a direct cast to size_t
        // would make it huge. A count above MaxQueue gives MaxQueue.
        const auto count = static_cast<size_t>(std::clamp<int16_t>(queue.QueueCount, 0, MaxQueue));
        // Waiting items sit from slot 1 on, so a count of 2 lists Queue[1] and Queue[2]. The
        // QueueCount written below is the unclamped one.
        for (size_t i = 1; i <= count; ++i)
            waiting.push_back(queue.Queue[i]);
        queues.push_back({{"Index", p},
                          {"Busy", queue.Busy},
                          {"Building", queue.Building},
                          {"Progress", DumpFloat(queue.Progress)},
                          {"QueueCount", queue.QueueCount},
                          {"Queue", waiting}});
    }
    json["ProductionQueues"] = queues;
}

// Takes in queue 0 and the whole Queue array, entries beyond QueueCount included.
void HashProduction(const Game& g, Fnv1a& hash) {
    for (const Production& queue : g.ProductionQueues) {
        hash.Bytes(queue.Queue);
        hash.I16(queue.QueueCount);
        hash.Byte(queue.Building);
        hash.F32(queue.Progress);
        hash.Bool(queue.Busy);
    }
}

void HashTechTree(const Game& g, Fnv1a& hash) {
    for (int16_t cost : g.TechCost)
        hash.I16(cost);
}

void DumpAI(const Game& g, DumpJson& json) {
    DumpJson modes = DumpJson::array();
    // The entries carry no Index: the first in the array is the mode at index 1, the second that
    // at index 2.
    for (size_t p = 1; p < g.AIMode.size(); ++p)
        modes.push_back(g.AIMode[p]);
    json["AIMode"] = modes;
}

// Beyond the modes, index 0 included, this covers the counts and role groups that the dump leaves
// out.
void HashAI(const Game& g, Fnv1a& hash) {
    hash.I16(g.HarvesterCount);
    hash.Byte(g.WealthLevel);
    hash.I16(g.ForceStrength);
    for (int32_t mode : g.AIMode)
        hash.I32(mode);
    for (int16_t count : g.RoleCounts)
        hash.I16(count);
    for (const auto& column : g.RoleGroups)
        for (int16_t unit : column)
            hash.I16(unit);
}
