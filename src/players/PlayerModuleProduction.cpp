// Construction queues: ordering and cancelling units, paying for them tick by tick, and sending
// the finished unit out from the Core.
#include <algorithm>
#include <cstdio>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

constexpr int16_t CompletedRadius = 150;  // finished units gather this close to the Core

// Types 0 (the Core marks an empty entry) and the catalogue's empty slots, whose build rate is 0
// and which would stall the queue for good, cannot be ordered.
bool CanBeOrdered(const Game& g, uint8_t t) {
    return t > 0 && t < g.UnitTypes.size() && g.UnitTypes[t].BuildRate > 0;
}

// Moves the waiting entries after position i one place forward.
void CloseGap(Production& queue, size_t i) {
    std::copy(queue.Queue.begin() + static_cast<std::ptrdiff_t>(i) + 1, queue.Queue.end(),
              queue.Queue.begin() + static_cast<std::ptrdiff_t>(i));
    queue.Queue[MaxQueue] = 0;
}

}  // namespace

void OrderUnit(Game& g, uint8_t p, uint8_t t) {
    if (!CanBeOrdered(g, t))
        return;
    Production& queue = g.ProductionQueues[p];
    if (queue.Busy) {
        auto free = std::find(queue.Queue.begin() + 1, queue.Queue.end(), uint8_t{0});
        if (free == queue.Queue.end())
            return;  // all 1000 entries taken: the order is refused
        *free = t;
        queue.QueueCount = static_cast<int16_t>(queue.QueueCount + 1);
    } else {
        // Every completion and cancellation leaves Progress at 0.
        queue.Building = t;
        queue.Busy = true;
    }
    if (p == g.HumanPlayer)
        UpdateQueueBadges(g);
}

void CancelUnit(Game& g, uint8_t p, uint8_t t) {
    Production& queue = g.ProductionQueues[p];
    if (queue.Busy && queue.Building == t) {
        CancelConstruction(g, p);
    } else if (t != 0) {  // 0 marks the empty entries, not a waiting unit
        auto found = std::find(queue.Queue.begin() + 1, queue.Queue.end(), t);
        if (found != queue.Queue.end()) {
            // Waiting entries cost nothing, so nothing is refunded.
            CloseGap(queue, static_cast<size_t>(found - queue.Queue.begin()));
            queue.QueueCount = static_cast<int16_t>(queue.QueueCount - 1);
        }
    }
    if (p == g.HumanPlayer)
        UpdateQueueBadges(g);
}

void ClearQueue(Game& g, uint8_t p) {
    Production& queue = g.ProductionQueues[p];
    queue.Queue.fill(0);
    queue.QueueCount = 0;
    // The badges count what waits, so they follow every change of the waiting queue.
    if (p == g.HumanPlayer)
        UpdateQueueBadges(g);
}

void CancelConstruction(Game& g, uint8_t p) {
    Production& queue = g.ProductionQueues[p];
    Player& player = g.Players[p];
    // Three quarters of what was paid so far.
    const float refund =
        static_cast<float>(g.UnitTypes[queue.Building].Cost) * queue.Progress * 0.75f;
    player.Credits += refund;
    if (refund >= 1) {
        char text[16];
        std::snprintf(text, sizeof text, "+%s", SignedNumberText(FloorLong(refund)).c_str());
        ShowUnitMessage(g, player.CoreUnit, text, 0x00FF00, true);
    }
    queue.Busy = false;
    queue.Progress = 0;
}

void ProductionStep(Game& g, uint8_t p) {
    if (g.ProductionQueues[p].Busy)
        AdvanceConstruction(g, p);
    else
        StartNextInQueue(g, p);
}

void StartNextInQueue(Game& g, uint8_t p) {
    Production& queue = g.ProductionQueues[p];
    if (queue.Queue[1] == 0)
        return;
    StartConstruction(g, p, queue.Queue[1]);
    CloseGap(queue, 1);
    queue.QueueCount = static_cast<int16_t>(queue.QueueCount - 1);
    // The unit that left the queue for construction no longer counts on its badge.
    if (p == g.HumanPlayer)
        UpdateQueueBadges(g);
}

void StartConstruction(Game& g, uint8_t p, uint8_t t) {
    Production& queue = g.ProductionQueues[p];
    queue.Busy = true;
    queue.Building = t;
    queue.Progress = 0;
}

void AdvanceConstruction(Game& g, uint8_t p) {
    Production& queue = g.ProductionQueues[p];
    if (queue.Progress >= 1) {
        // Paid for in full but not yet out of the Core (the unit table was full): try again.
        if (g.Players[p].InGame)
            CompleteConstruction(g, p);
        return;
    }
    const UnitType& type = g.UnitTypes[queue.Building];
    float step = type.BuildRate;
    const float left = 1.0f - queue.Progress;
    if (left < step)
        step = left;  // the last step only completes the unit
    const float cost = static_cast<float>(type.Cost) * step;
    if (g.Players[p].Credits >= cost)
        PayConstruction(g, p, step, cost);
}

void PayConstruction(Game& g, uint8_t p, float step, float cost) {
    Production& queue = g.ProductionQueues[p];
    queue.Progress += step;
    g.Players[p].Credits -= cost;
    if (queue.Progress >= 1)
        CompleteConstruction(g, p);
}

void CompleteConstruction(Game& g, uint8_t p) {
    Production& queue = g.ProductionQueues[p];
    const Player& player = g.Players[p];
    const uint8_t t = queue.Building;
    const Unit& core = g.Units[player.CoreUnit];
    const int16_t u = CreateUnit(g, t, core.Position, p);
    if (u == 0)
        return;  // no free unit slot: the paid unit waits in the Core and leaves when one frees
    queue.Busy = false;
    queue.Progress = 0;
    ShowUnitMessage(g, player.CoreUnit, "Construction Complete", player.Palette[1], true);
    Unit& unit = g.Units[u];
    unit.Order = Moving;
    Zone zone;
    zone.Center = core.Destination;  // the Core's own position unless it was ordered to move
    zone.Radius = CompletedRadius;
    SetRandomDestination(g, zone, u);
    unit.CloakWanted = false;
    if (g.UnitTypes[t].Harvester)
        unit.Order = Harvesting;  // straight to work
    AutoAssignSquad(g, u);
    if (p == g.HumanPlayer)
        UpdateQueueBadges(g);
}
