// Commands and orders given to units, missions, and the order executor with its target search.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"

struct Game;

// The columns of TargetLists.
constexpr int OwnUnitsList = 0;          // own units, for PickOwnUnit
constexpr int OrdinaryTargetsList = 1;   // ordinary units
constexpr int AuxiliaryTargetsList = 2;  // Auxiliary types
constexpr int AirTargetsList = 3;        // aircraft (LocomotionAir)
constexpr int TargetListCount = 4;
constexpr int16_t MaxTargetListRows = 500;  // rows 1..MaxTargetListRows of each column

struct CommandsState {
    std::array<int16_t, TargetListCount> TargetCounts{};  // entries of each column of TargetLists
    // TargetLists[c][1..TargetCounts[c]] are unit indices; row 0 is unused.
    std::array<std::array<int16_t, MaxTargetListRows + 1>, TargetListCount> TargetLists{};
};

// The codes of IssueCommand and UnitCommand.
enum CommandCode : uint8_t {
    CommandHunt = 1,
    CommandRetreat = 3,
    CommandScatter = 5,
    CommandCloak = 15,
};

// Commands a player gives to its selected live units.
void IssueCommand(Game& g, uint8_t player, uint8_t code);
void HandleScatterKey(Game& g);
void DeploySelected(Game& g, uint8_t player);
void OrderToZone(Game& g, Zone& zone, uint8_t player, bool moveOnly);
void MoveUnitTo(Game& g, const Vector3& point, int16_t unit);
void AttackUnit(Game& g, uint8_t player, int16_t target);
// One unit, any owner: CommandHunt, CommandRetreat (home, never stopping to attack) or
// CommandCloak.
void UnitCommand(Game& g, uint8_t owner, int16_t unit, uint8_t code);

// The announcement of a command: rises from the middle of the view and fades.
void PostCommandMessage(Game& g, std::string_view text);
// The same, for the count of units that took the command followed by text.
void PostCountMessage(Game& g, int16_t count, std::string_view text);

// The codes SendWildWeasel takes: the Wild Weasel is the only mission sent by one.
enum MissionCode : int32_t {
    MissionWildWeasel = 10,
};
void SendWildWeasel(Game& g, uint8_t player, int32_t code, const Zone& zone);

// What a unit reports to the order executor.
enum UnitEventCode : int32_t {
    EventThink = 0,
    EventArrived = 1,
    EventHit = 2,            // lost hit points this tick
    EventTargetRemoved = 3,  // its Target unit was removed
    EventFired = 4,          // fired or tried to fire
};

// The order executor.
void RunOrders(Game& g);
void UnitThink(Game& g, int16_t unit);
void UnitEvent(Game& g, int16_t unit, int32_t event);
void ApproachTarget(Game& g, int16_t unit, bool checkRange, int16_t distance, uint8_t spread);
bool InAttackRange(const Game& g, int16_t unit);
void ClampAltitude(Game& g, int16_t unit);
void StartBombRun(Game& g, int16_t unit);
void HeadForCore(Game& g, int16_t unit);

// The target search. The target lists: enemy units inside a zone, by category, and random
// picks from them.
void BuildTargetLists(Game& g, uint8_t player, const Zone& zone);
void BuildRoleList(Game& g, uint8_t player, const Zone& zone, int32_t role);
bool AnyTargets(const Game& g);
void ChooseTarget(Game& g, int16_t unit, int32_t order);
// A random live unit of the player (only selected ones if asked), or 0 when there is none.
int16_t PickOwnUnit(Game& g, uint8_t player, bool selectedOnly);
// The unit attacks target if the target is within its band of heights.
bool SetTarget(Game& g, int16_t unit, int16_t target);
// The nearest: an enemy, an enemy of the role, a quark piece.
bool FindTarget(Game& g, int16_t unit, int16_t radius);
bool FindRoleTarget(Game& g, int16_t unit, int32_t role, int16_t radius);
void FindQuarkPiece(Game& g, int16_t unit);
