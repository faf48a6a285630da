// Every state struct's fields, each listed once: the state hash covers them in these lists'
// order, part after part as StateParts gives them, and the state dump shows them by these names.
// A record lists its fields in their declaration order; a module's part may list its own in
// another, the order its hash has always had.
#pragma once

#include <tuple>

#include "app/state/FieldList.h"
#include "combat/Doodads.h"
#include "combat/Entities.h"
#include "combat/GameMechanics.h"
#include "combat/GameMechanicsQuarks.h"
#include "combat/MapEvents.h"
#include "interface/Buttons.h"
#include "interface/DirectX.h"
#include "interface/Input.h"
#include "interface/InterfaceModule.h"
#include "math/Math.h"
#include "math/Random.h"
#include "orders/CommandsModule.h"
#include "orders/Squads.h"
#include "players/AIModule.h"
#include "players/PlayerModule.h"
#include "players/TechTree.h"
#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "render/Graphics.h"
#include "seam/InputDevices.h"
#include "shell/Counters.h"
#include "shell/Inits.h"
#include "shell/MainProcess.h"
#include "text/TextDisplay.h"
#include "units/UnitConstsModule.h"
#include "units/Units.h"

// clang-format off

// The records, and the small structs inside them.

template <>
struct FieldList<Vector3> {
    // The order in which HashValue takes a point's coordinates. The dump does not use this list
    // for points: DumpValue hands a Vector3 to DumpVector.
    static constexpr auto Fields = std::make_tuple(
        Field("x", &Vector3::x),
        Field("y", &Vector3::y),
        Field("z", &Vector3::z));
};

// A Zone inside another struct is hashed through this list, but DumpFields cannot show it as one
// value, since Dumpable accepts no struct except Vector3. Asking for such a field by name throws
// std::logic_error.
template <>
struct FieldList<Zone> {
    static constexpr auto Fields = std::make_tuple(
        Field("Center", &Zone::Center),
        Field("Radius", &Zone::Radius));
};

// PointCount does not shorten the hashing of Points: HashValue goes through the whole array, so
// the unused points count too.
template <>
struct FieldList<ModelPolygon> {
    // A table in a hashed field has to be a std::array. HashValue treats other containers as state
    // structs, and the missing FieldList then stops the build.
    static constexpr auto Fields = std::make_tuple(
        Field("Filled", &ModelPolygon::Filled),
        Field("PointCount", &ModelPolygon::PointCount),
        Field("Points", &ModelPolygon::Points),
        Field("Turret", &ModelPolygon::Turret),
        Field("CastsShadow", &ModelPolygon::CastsShadow));
};

// Direction, step and limits are hashed with the value, so two pulsers that agree in Value but are
// moving in different directions are told apart.
template <>
struct FieldList<Pulser> {
    static constexpr auto Fields = std::make_tuple(
        Field("Value", &Pulser::Value),
        Field("Falling", &Pulser::Falling),
        Field("Step", &Pulser::Step),
        Field("Low", &Pulser::Low),
        Field("High", &Pulser::High));
};

// The base makes the check go in two steps. InitialiserCount counts the base as one and each added
// member as one. If the struct added 5 members, the count would be 6, own would be 5, and the
// other 68 of the 73 entries would have to match UnitTypeValues exactly.
template <>
struct FieldList<UnitType> {
    // The values of a catalogue row and more; the hash takes them in the order it always has.
    using Base = UnitTypeValues;
    // Entries of the base and of UnitType itself may be mixed freely. For an inherited member,
    // &UnitType::Cost has the type of a pointer into the base, and Field deduces its Struct from
    // that; VisitFields can still apply it to a UnitType. The order is that of HashUnitConsts.
    static constexpr auto Fields = std::make_tuple(
        Field("Cost", &UnitType::Cost),
        Field("BuildRate", &UnitType::BuildRate),
        Field("TechLevel", &UnitType::TechLevel),
        Field("Locomotion", &UnitType::Locomotion),
        Field("TurnRate", &UnitType::TurnRate),
        Field("MaxSpeed", &UnitType::MaxSpeed),
        Field("MinSpeed", &UnitType::MinSpeed),
        Field("Acceleration", &UnitType::Acceleration),
        Field("CruiseAltitude", &UnitType::CruiseAltitude),
        Field("MinAltitude", &UnitType::MinAltitude),
        Field("MaxAltitude", &UnitType::MaxAltitude),
        Field("ExhaustKind", &UnitType::ExhaustKind),
        Field("BrakingDistance", &UnitType::BrakingDistance),
        Field("NoAreaSelect", &UnitType::NoAreaSelect),
        Field("ApproachSpread", &UnitType::ApproachSpread),
        Field("GroundUnit", &UnitType::GroundUnit),
        Field("AlwaysHunts", &UnitType::AlwaysHunts),
        Field("BreakOffTime", &UnitType::BreakOffTime),
        Field("KeepsFlying", &UnitType::KeepsFlying),
        Field("PrefersAir", &UnitType::PrefersAir),
        Field("AlsoAir", &UnitType::AlsoAir),
        Field("AirOnly", &UnitType::AirOnly),
        Field("PrefersAuxiliary", &UnitType::PrefersAuxiliary),
        Field("Role", &UnitType::Role),
        Field("Strength", &UnitType::Strength),
        Field("AutoEngage", &UnitType::AutoEngage),
        Field("Weapon", &UnitType::Weapon),
        Field("ReloadTime", &UnitType::ReloadTime),
        Field("Range", &UnitType::Range),
        Field("ShotCost", &UnitType::ShotCost),
        Field("AttackDistance", &UnitType::AttackDistance),
        Field("InstantHit", &UnitType::InstantHit),
        Field("Bomber", &UnitType::Bomber),
        Field("TwinShot", &UnitType::TwinShot),
        Field("Artillery", &UnitType::Artillery),
        Field("SpreadPerFactor", &UnitType::SpreadPerFactor),
        Field("SpreadBase", &UnitType::SpreadBase),
        Field("FiringArc", &UnitType::FiringArc),
        Field("MinTargetAltitude", &UnitType::MinTargetAltitude),
        Field("MaxTargetAltitude", &UnitType::MaxTargetAltitude),
        Field("BombLoad", &UnitType::BombLoad),
        Field("LeadsTarget", &UnitType::LeadsTarget),
        Field("Name", &UnitType::Name),
        Field("Description", &UnitType::Description),
        Field("ModelKind", &UnitType::ModelKind),
        Field("Size", &UnitType::Size),
        Field("Thickness", &UnitType::Thickness),
        Field("OutlineShade", &UnitType::OutlineShade),
        Field("FillShade", &UnitType::FillShade),
        Field("BlinkShade", &UnitType::BlinkShade),
        Field("Model", &UnitType::Model),
        Field("ModelPolygonCount", &UnitType::ModelPolygonCount),
        Field("CrashesWhenDestroyed", &UnitType::CrashesWhenDestroyed),
        Field("Auxiliary", &UnitType::Auxiliary),
        Field("Harvester", &UnitType::Harvester),
        Field("CargoCapacity", &UnitType::CargoCapacity),
        Field("HarvestRate", &UnitType::HarvestRate),
        Field("Regeneration", &UnitType::Regeneration),
        Field("MaxHitPoints", &UnitType::MaxHitPoints),
        Field("Resistance", &UnitType::Resistance),
        Field("CriticalChance", &UnitType::CriticalChance),
        Field("Armour", &UnitType::Armour),
        Field("DeploysTo", &UnitType::DeploysTo),
        Field("CloakCapable", &UnitType::CloakCapable),
        Field("CloakCost", &UnitType::CloakCost),
        Field("Mass", &UnitType::Mass),
        Field("Rank", &UnitType::Rank),
        Field("CanParadrop", &UnitType::CanParadrop),
        Field("TroopType", &UnitType::TroopType),
        Field("TroopCapacity", &UnitType::TroopCapacity),
        Field("DropInterval", &UnitType::DropInterval),
        Field("MaxSquadSize", &UnitType::MaxSquadSize),
        Field("SquadNameTemplate", &UnitType::SquadNameTemplate));
};

// The 40 fields in the order HashUnits feeds them. OrderZone is one entry here and brings in its
// Center and Radius through the list of Zone.
template <>
struct FieldList<Unit> {
    // The guards check the number of entries and that none is repeated, but not their order. Two
    // entries swapped here still compile and change the hash.
    static constexpr auto Fields = std::make_tuple(
        Field("Experience", &Unit::Experience),
        Field("Level", &Unit::Level),
        Field("SpreadFactor", &Unit::SpreadFactor),
        Field("CriticalFactor", &Unit::CriticalFactor),
        Field("DodgeFactor", &Unit::DodgeFactor),
        Field("EvasionFactor", &Unit::EvasionFactor),
        Field("ReloadFactor", &Unit::ReloadFactor),
        Field("Mode", &Unit::Mode),
        Field("Target", &Unit::Target),
        Field("OrderZone", &Unit::OrderZone),
        Field("Destination", &Unit::Destination),
        Field("Order", &Unit::Order),
        Field("PreferredRole", &Unit::PreferredRole),
        Field("DropOrdered", &Unit::DropOrdered),
        Field("CloakWanted", &Unit::CloakWanted),
        Field("Position", &Unit::Position),
        Field("Active", &Unit::Active),
        Field("Falling", &Unit::Falling),
        Field("Owner", &Unit::Owner),
        Field("HitPoints", &Unit::HitPoints),
        Field("PrevHitPoints", &Unit::PrevHitPoints),
        Field("UnitType", &Unit::UnitType),
        Field("Selected", &Unit::Selected),
        Field("ReloadTimer", &Unit::ReloadTimer),
        Field("StunTimer", &Unit::StunTimer),
        Field("CloakBlockTimer", &Unit::CloakBlockTimer),
        Field("Cloaked", &Unit::Cloaked),
        Field("ActionTimer", &Unit::ActionTimer),
        Field("Cargo", &Unit::Cargo),
        Field("Troops", &Unit::Troops),
        Field("Bombs", &Unit::Bombs),
        Field("Squad", &Unit::Squad),
        Field("Speed", &Unit::Speed),
        Field("Heading", &Unit::Heading),
        Field("Pitch", &Unit::Pitch),
        Field("Velocity", &Unit::Velocity),
        Field("Push", &Unit::Push),
        Field("Bank", &Unit::Bank),
        Field("TurnTimer", &Unit::TurnTimer),
        Field("AimError", &Unit::AimError));
};

// TextColour and Palette are hashed between CoreUnit and Credits, as in HashPlayers, though
// DumpPlayers does not show them.
template <>
struct FieldList<Player> {
    static constexpr auto Fields = std::make_tuple(
        Field("InGame", &Player::InGame),
        Field("CoreUnit", &Player::CoreUnit),
        Field("TextColour", &Player::TextColour),
        Field("Palette", &Player::Palette),
        Field("Credits", &Player::Credits),
        Field("Name", &Player::Name),
        Field("SelectionFlags", &Player::SelectionFlags),
        Field("TechLevel", &Player::TechLevel),
        Field("Researching", &Player::Researching),
        Field("ResearchLeft", &Player::ResearchLeft));
};

// Queue comes before its count, and HashValue does not know that the two belong together: what
// Queue holds beyond QueueCount is hashed as well.
template <>
struct FieldList<Production> {
    // Progress and Busy are hashed along with the queue, so two games with the same orders but
    // different progress do not match.
    static constexpr auto Fields = std::make_tuple(
        Field("Queue", &Production::Queue),
        Field("QueueCount", &Production::QueueCount),
        Field("Building", &Production::Building),
        Field("Progress", &Production::Progress),
        Field("Busy", &Production::Busy));
};

// The hash does not get here through EntitiesState, which marks WeaponTypes as outside it. A
// changed weapon value therefore shows only through what it does to the game, while a changed unit
// type shows at once.
template <>
struct FieldList<WeaponType> {
    // CriticalFactor and Speed are also names in the list of Unit. That is no clash, as names are
    // looked up within one struct's list at a time.
    static constexpr auto Fields = std::make_tuple(
        Field("Damage", &WeaponType::Damage),
        Field("BlastRadius", &WeaponType::BlastRadius),
        Field("DamageKind", &WeaponType::DamageKind),
        Field("CastsShadow", &WeaponType::CastsShadow),
        Field("Colour", &WeaponType::Colour),
        Field("TracerLength", &WeaponType::TracerLength),
        Field("Thickness", &WeaponType::Thickness),
        Field("TrailKind", &WeaponType::TrailKind),
        Field("FlashCount", &WeaponType::FlashCount),
        Field("Speed", &WeaponType::Speed),
        Field("Homing", &WeaponType::Homing),
        Field("Ballistic", &WeaponType::Ballistic),
        Field("ShakeAmount", &WeaponType::ShakeAmount),
        Field("Lifetime", &WeaponType::Lifetime),
        Field("GroundBurstSize", &WeaponType::GroundBurstSize),
        Field("CriticalFactor", &WeaponType::CriticalFactor),
        Field("KnockFactor", &WeaponType::KnockFactor),
        Field("ExplodesOnExpiry", &WeaponType::ExplodesOnExpiry));
};

// Target and Attacker are hashed even when Active is false. HashFields has no notion of a free
// slot, so code that frees a projectile and leaves old values behind must leave the same ones in
// each run being compared.
template <>
struct FieldList<Projectile> {
    // &Projectile::WeaponType is the member, not the type of the same name listed above.
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &Projectile::Active),
        Field("Position", &Projectile::Position),
        Field("Velocity", &Projectile::Velocity),
        Field("WeaponType", &Projectile::WeaponType),
        Field("Target", &Projectile::Target),
        Field("TimeLeft", &Projectile::TimeLeft),
        Field("Missed", &Projectile::Missed),
        Field("Attacker", &Projectile::Attacker));
};

// The same order as HashQuarkPieces, with Active first. DumpQuarkPieces shows the other three and
// uses Active as its filter.
template <>
struct FieldList<QuarkPiece> {
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &QuarkPiece::Active),
        Field("Position", &QuarkPiece::Position),
        Field("Velocity", &QuarkPiece::Velocity),
        Field("Amount", &QuarkPiece::Amount));
};

// Active stands last here and first in other records. Its place has no effect on what is hashed,
// only on the order of the bytes.
template <>
struct FieldList<Spark> {
    static constexpr auto Fields = std::make_tuple(
        Field("Position", &Spark::Position),
        Field("Velocity", &Spark::Velocity),
        Field("Colour", &Spark::Colour),
        Field("Fade", &Spark::Fade),
        Field("Life", &Spark::Life),
        Field("Falls", &Spark::Falls),
        Field("Active", &Spark::Active));
};

// Brightness and FadeStep are in the hash, so the way a ring fades has to repeat exactly in a
// replay, not just its place and size.
template <>
struct FieldList<Ring> {
    static constexpr auto Fields = std::make_tuple(
        Field("Center", &Ring::Center),
        Field("Radius", &Ring::Radius),
        Field("Growth", &Ring::Growth),
        Field("Colour", &Ring::Colour),
        Field("Life", &Ring::Life),
        Field("Brightness", &Ring::Brightness),
        Field("FadeStep", &Ring::FadeStep),
        Field("Active", &Ring::Active));
};

// From and To are separate entries of the same kind. Exchanging them would pass both guards, so
// only a changed hash would give it away.
template <>
struct FieldList<Beam> {
    static constexpr auto Fields = std::make_tuple(
        Field("From", &Beam::From),
        Field("To", &Beam::To),
        Field("Colour", &Beam::Colour),
        Field("Life", &Beam::Life),
        Field("Brightness", &Beam::Brightness),
        Field("FadeStep", &Beam::FadeStep),
        Field("Active", &Beam::Active));
};

// The velocity is three members here and not one Vector3, so a dump has to ask for VelocityX,
// VelocityY and VelocityZ by name.
template <>
struct FieldList<DebrisPiece> {
    // ScreenPoints is hashed with the rest, which ties the hash to how the piece was last placed
    // on the screen as well as to its Position.
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &DebrisPiece::Active),
        Field("Colour", &DebrisPiece::Colour),
        Field("Position", &DebrisPiece::Position),
        Field("VelocityX", &DebrisPiece::VelocityX),
        Field("VelocityY", &DebrisPiece::VelocityY),
        Field("VelocityZ", &DebrisPiece::VelocityZ),
        Field("TimeLeft", &DebrisPiece::TimeLeft),
        Field("Spin", &DebrisPiece::Spin),
        Field("Shape", &DebrisPiece::Shape),
        Field("ScreenPoints", &DebrisPiece::ScreenPoints),
        Field("PointCount", &DebrisPiece::PointCount));
};

// These settings are hashed through DoodadsState, unlike the weapon types, so a change to one
// alters the hash even if no emitter has been used.
template <>
struct FieldList<EmitterKind> {
    static constexpr auto Fields = std::make_tuple(
        Field("Count", &EmitterKind::Count),
        Field("Colour", &EmitterKind::Colour),
        Field("Life", &EmitterKind::Life),
        Field("Fade", &EmitterKind::Fade),
        Field("Spread", &EmitterKind::Spread));
};

// Payload is hashed with the flight values, so two meteors on the same path with different
// payloads are told apart.
template <>
struct FieldList<Meteor> {
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &Meteor::Active),
        Field("Position", &Meteor::Position),
        Field("Velocity", &Meteor::Velocity),
        Field("Payload", &Meteor::Payload));
};

// TimeLeft and Text go in whether or not the marker is active, so an expired marker's text still
// counts.
template <>
struct FieldList<MapMarker> {
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &MapMarker::Active),
        Field("Position", &MapMarker::Position),
        Field("TimeLeft", &MapMarker::TimeLeft),
        Field("Text", &MapMarker::Text));
};

// A plain reading needs a list like the larger records do: HashValue reaches a struct's members
// only through its FieldList, and without one VisitFields stops the build.
template <>
struct FieldList<MouseReading> {
    static constexpr auto Fields = std::make_tuple(
        Field("DX", &MouseReading::DX),
        Field("DY", &MouseReading::DY),
        Field("DZ", &MouseReading::DZ),
        Field("Buttons", &MouseReading::Buttons));
};

// Besides place and kind, the hash takes Enabled, Visible and Pressed, so the state of the
// interface has to repeat along with the battle.
template <>
struct FieldList<Button> {
    // Adding a member to Button needs an entry here. It may go anywhere as far as the guards are
    // concerned, but each place gives a different hash.
    static constexpr auto Fields = std::make_tuple(
        Field("X", &Button::X),
        Field("Y", &Button::Y),
        Field("Width", &Button::Width),
        Field("Height", &Button::Height),
        Field("Kind", &Button::Kind),
        Field("Item", &Button::Item),
        Field("Help", &Button::Help),
        Field("Badge", &Button::Badge),
        Field("Colours", &Button::Colours),
        Field("Enabled", &Button::Enabled),
        Field("Visible", &Button::Visible),
        Field("Pressed", &Button::Pressed),
        Field("ModelType", &Button::ModelType));
};

// Members is hashed whole and then MemberCount. A number left beyond the count changes the hash,
// while DumpSquads stops at the count and does not show it.
template <>
struct FieldList<Squad> {
    static constexpr auto Fields = std::make_tuple(
        Field("Members", &Squad::Members),
        Field("MemberCount", &Squad::MemberCount),
        Field("Name", &Squad::Name));
};

// The order of HashTextDisplay. Alpha, Fade, VX and VY are among the fields that DumpTextDisplay
// leaves out, so a difference in those is seen only in the hash.
template <>
struct FieldList<Message> {
    static constexpr auto Fields = std::make_tuple(
        Field("Active", &Message::Active),
        Field("Size", &Message::Size),
        Field("Text", &Message::Text),
        Field("Life", &Message::Life),
        Field("Colour", &Message::Colour),
        Field("Alpha", &Message::Alpha),
        Field("Fade", &Message::Fade),
        Field("X", &Message::X),
        Field("Y", &Message::Y),
        Field("VX", &Message::VX),
        Field("VY", &Message::VY),
        Field("Flags", &Message::Flags));
};

// Count and Words are independent for the hash: two lists with the same count and different words
// past it do not match.
template <>
struct FieldList<WordList> {
    static constexpr auto Fields = std::make_tuple(
        Field("Count", &WordList::Count),
        Field("Words", &WordList::Words));
};

// The modules' parts of the game.

template <>
struct FieldList<MainProcessState> {
    // Five entries, two of them hashed. The three outside the hash are still needed, or the count
    // would not fit the struct. HashFields drops them at compile time and never calls HashValue
    // for them, so their types need neither a list nor a form that can be hashed.
    static constexpr auto Fields = std::make_tuple(
        Field("Tick", &MainProcessState::Tick),
        Field("Quitting", &MainProcessState::Quitting),
        // The platform behind the game, not its state.
        OutsideHash("Surface", &MainProcessState::Surface),
        OutsideHash("Devices", &MainProcessState::Devices),
        OutsideHash("WindowHost", &MainProcessState::WindowHost));
};

// Pulsers is expanded through the list of Pulser. The tick count is hashed here in addition to
// Tick in MainProcessState; they are separate members.
template <>
struct FieldList<CountersState> {
    static constexpr auto Fields = std::make_tuple(
        Field("TickCount", &CountersState::TickCount),
        Field("SpinAngle5", &CountersState::SpinAngle5),
        Field("SpinAngle12", &CountersState::SpinAngle12),
        Field("Pulsers", &CountersState::Pulsers));
};

// With a single field the check is a binding of one name, so a second member added to the
// generator stops the build until it is listed.
template <>
struct FieldList<RandomState> {
    static constexpr auto Fields = std::make_tuple(
        Field("RandomSeed", &RandomState::RandomSeed));
};

// The tables are hashed by the bits of their floats. If two builds work out one sine differently
// in its last digit, their hashes differ from the start, before a unit has moved.
template <>
struct FieldList<MathState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Pi", &MathState::Pi),
        Field("SinTable", &MathState::SinTable),
        Field("CosTable", &MathState::CosTable));
};

// One entry, but a large part of the hash: it expands to the 73 fields of each row in the table,
// with the models inside them.
template <>
struct FieldList<UnitConstsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("UnitTypes", &UnitConstsState::UnitTypes));
};

// The view is part of the hash. Two runs with the same units but a different camera position do
// not match, so a replay has to repeat the scrolling too.
template <>
struct FieldList<CameraState> {
    // WorkPoint and QueryZone are in the hash, so whatever a step leaves in them has to be the
    // same in each run being compared.
    static constexpr auto Fields = std::make_tuple(
        Field("CameraX", &CameraState::CameraX),
        Field("CameraY", &CameraState::CameraY),
        Field("VerticalScale", &CameraState::VerticalScale),
        Field("WorkPoint", &CameraState::WorkPoint),
        Field("QueryZone", &CameraState::QueryZone));
};

// The device readings are hashed next to what InputState makes of them, so an input that differs
// is caught even if the game does not react to it.
template <>
struct FieldList<DirectXState> {
    // Keys and PrevKeys are both needed to tell two games apart when the same keys are down now
    // but were not a tick ago.
    static constexpr auto Fields = std::make_tuple(
        Field("Keys", &DirectXState::Keys),
        Field("PrevKeys", &DirectXState::PrevKeys),
        Field("KeyboardBuffer", &DirectXState::KeyboardBuffer),
        Field("MouseState", &DirectXState::MouseState),
        Field("KeyboardAcquired", &DirectXState::KeyboardAcquired));
};

// The 26 fields in the order of HashInput. DumpInput shows three of them: CursorX, CursorY and
// ScreenShake.
template <>
struct FieldList<InputState> {
    // HoverUnit and HoverButton are hashed even when their flags are false, so an old hover result
    // still counts.
    static constexpr auto Fields = std::make_tuple(
        Field("CursorX", &InputState::CursorX),
        Field("CursorY", &InputState::CursorY),
        Field("MouseDX", &InputState::MouseDX),
        Field("MouseDY", &InputState::MouseDY),
        Field("MouseButtons", &InputState::MouseButtons),
        Field("PrevMouseButtons", &InputState::PrevMouseButtons),
        Field("DivergenceDistance", &InputState::DivergenceDistance),
        Field("ScreenShake", &InputState::ScreenShake),
        Field("ButtonDown", &InputState::ButtonDown),
        Field("HeldTicks", &InputState::HeldTicks),
        Field("DownX", &InputState::DownX),
        Field("DownY", &InputState::DownY),
        Field("DragX", &InputState::DragX),
        Field("DragY", &InputState::DragY),
        Field("DragRadius", &InputState::DragRadius),
        Field("HoverUnitFlag", &InputState::HoverUnitFlag),
        Field("HoverUnit", &InputState::HoverUnit),
        Field("HoverButtonFlag", &InputState::HoverButtonFlag),
        Field("HoverButton", &InputState::HoverButton),
        Field("PressedButton", &InputState::PressedButton),
        Field("ScrollDX", &InputState::ScrollDX),
        Field("ScrollDY", &InputState::ScrollDY),
        Field("TrackingOn", &InputState::TrackingOn),
        Field("TrackedUnit", &InputState::TrackedUnit),
        Field("ShownScrollDX", &InputState::ShownScrollDX),
        Field("ShownScrollDY", &InputState::ShownScrollDY));
};

// HumanPlayer comes before the records, as in HashPlayers. Slot 0 of Players is hashed although
// DumpPlayers starts at 1.
template <>
struct FieldList<PlayerState> {
    static constexpr auto Fields = std::make_tuple(
        Field("HumanPlayer", &PlayerState::HumanPlayer),
        Field("Players", &PlayerState::Players));
};

// Each queue goes through the list of Production, idle ones included.
template <>
struct FieldList<ProductionState> {
    static constexpr auto Fields = std::make_tuple(
        Field("ProductionQueues", &ProductionState::ProductionQueues));
};

// TechCost is hashed on each pass, so two games with different costs do not match even before
// anything is researched.
template <>
struct FieldList<TechTreeState> {
    static constexpr auto Fields = std::make_tuple(
        Field("TechCost", &TechTreeState::TechCost));
};

// What the AI has worked out is hashed as well as the units it was worked out from. A difference
// in its choice of mode or groups thus shows before the units act on it.
template <>
struct FieldList<AIState> {
    static constexpr auto Fields = std::make_tuple(
        Field("HarvesterCount", &AIState::HarvesterCount),
        Field("WealthLevel", &AIState::WealthLevel),
        Field("ForceStrength", &AIState::ForceStrength),
        Field("AIMode", &AIState::AIMode),
        Field("RoleCounts", &AIState::RoleCounts),
        Field("RoleGroups", &AIState::RoleGroups));
};

// The whole table, slot 0 and freed slots included, where DumpUnits shows live units from slot 1.
template <>
struct FieldList<UnitsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Units", &UnitsState::Units));
};

// Free slots are hashed too, so it matters which slot a new piece takes: the same pieces in other
// slots give another hash.
template <>
struct FieldList<QuarkPiecesState> {
    static constexpr auto Fields = std::make_tuple(
        Field("QuarkPieces", &QuarkPiecesState::QuarkPieces));
};

// Nine entries, two of them hashed: Projectiles and LastDetonated. Moving one of the others to
// Field would change the hash of every game. For WeaponTypes it would also bring the whole weapon
// table in, through the list of WeaponType.
template <>
struct FieldList<EntitiesState> {
    static constexpr auto Fields = std::make_tuple(
        // Fixed at start-up, and never hashed (unlike the unit catalogue).
        OutsideHash("WeaponTypes", &EntitiesState::WeaponTypes),
        OutsideHash("GroundColour", &EntitiesState::GroundColour),
        OutsideHash("ShadowColour", &EntitiesState::ShadowColour),
        OutsideHash("WorldWidth", &EntitiesState::WorldWidth),
        OutsideHash("WorldHeight", &EntitiesState::WorldHeight),
        OutsideHash("Gravity", &EntitiesState::Gravity),
        Field("Projectiles", &EntitiesState::Projectiles),
        // Where a search starts, worked out from the table.
        OutsideHash("ProjectileSearchStart", &EntitiesState::ProjectileSearchStart),
        Field("LastDetonated", &EntitiesState::LastDetonated));
};

// A single index or number left by the last attack handled; as it is hashed, its leftover value
// has to repeat as well.
template <>
struct FieldList<GameMechanicsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("CurrentAttacker", &GameMechanicsState::CurrentAttacker));
};

// Meteors before markers; each table is hashed in full through its record's list.
template <>
struct FieldList<MapEventsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Meteors", &MapEventsState::Meteors),
        Field("MapMarkers", &MapEventsState::MapMarkers));
};

// Messages and then WordLists, as in HashTextDisplay. LabelText is listed so that the count of
// three members fits, and is passed over by the hash.
template <>
struct FieldList<TextDisplayState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Messages", &TextDisplayState::Messages),
        Field("WordLists", &TextDisplayState::WordLists),
        // Scratch of the construction label.
        OutsideHash("LabelText", &TextDisplayState::LabelText));
};

// Squads is a table of tables. HashValue calls itself for each level, so it goes player by player
// and then squad by squad, index 0 included, which gives the order of HashSquads.
template <>
struct FieldList<SquadsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Squads", &SquadsState::Squads));
};

// ButtonCount follows the table and does not limit it. Buttons left from an earlier, longer set
// still take part in the hash, so they have to repeat too.
template <>
struct FieldList<ButtonsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Buttons", &ButtonsState::Buttons),
        Field("ButtonCount", &ButtonsState::ButtonCount));
};

// The lines shown to the player are hashed, so a changed wording in them makes two otherwise equal
// games differ.
template <>
struct FieldList<InterfaceState> {
    static constexpr auto Fields = std::make_tuple(
        Field("InfoLines", &InterfaceState::InfoLines),
        Field("HelpLines", &InterfaceState::HelpLines),
        Field("HelpTicks", &InterfaceState::HelpTicks));
};

// SparkSearchStart is out of the hash, but Sparks is hashed slot by slot. A change to the search
// that puts a spark in another slot therefore still changes the hash.
template <>
struct FieldList<DoodadsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("Sparks", &DoodadsState::Sparks),
        // Where a search starts, worked out from the table.
        OutsideHash("SparkSearchStart", &DoodadsState::SparkSearchStart),
        Field("Rings", &DoodadsState::Rings),
        Field("Beams", &DoodadsState::Beams),
        Field("Debris", &DoodadsState::Debris),
        Field("EmitterKinds", &DoodadsState::EmitterKinds));
};

// The lists built for targeting are hashed as they stand, in their order, so the same targets
// found in another sequence do not match.
template <>
struct FieldList<CommandsState> {
    static constexpr auto Fields = std::make_tuple(
        Field("TargetCounts", &CommandsState::TargetCounts),
        Field("TargetLists", &CommandsState::TargetLists));
};

// An empty list is still a list, which VisitFields asks for. It leads FieldCountIs to N = 0, where
// the struct must be empty, so a first member added to InitsState stops the build until it is
// listed here.
template <>
struct FieldList<InitsState> {
    static constexpr auto Fields = std::make_tuple();
};

// One entry and nothing hashed. If Pulse ever carries a value over from one frame to the next, it
// has to become a Field to be covered.
template <>
struct FieldList<GraphicsState> {
    static constexpr auto Fields = std::make_tuple(
        // Worked out from TickCount by every frame before it is read.
        OutsideHash("Pulse", &GraphicsState::Pulse));
};

// PreviewUnit is passed over by the hash whole, without a look at its own fields, though a Unit in
// the unit table is hashed in full.
template <>
struct FieldList<GraphicWorksState> {
    static constexpr auto Fields = std::make_tuple(
        // Scratch of the drawing of the buttons.
        OutsideHash("PreviewUnit", &GraphicWorksState::PreviewUnit));
};

// clang-format on

// Every part of Game, in the order of the hash; the last three add nothing to it.
using StateParts =
    std::tuple<MainProcessState, CountersState, RandomState, MathState, UnitConstsState,
               CameraState, DirectXState, InputState, PlayerState, ProductionState, TechTreeState,
               AIState, UnitsState, QuarkPiecesState, EntitiesState, GameMechanicsState,
               MapEventsState, TextDisplayState, SquadsState, ButtonsState, InterfaceState,
               DoodadsState, CommandsState, InitsState, GraphicsState, GraphicWorksState>;
