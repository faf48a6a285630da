// The state's field lists: every field of every state struct, changed in turn, reaches the
// state hash, and the dump too unless the dump's format leaves it out; the fields outside
// either are named here, apart from the lists. And how a field is hashed and dumped by its type.
#include "app/state/StateFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "seam/InputDevices.h"
#include "shell/Game.h"

// A struct of every kind of field, with its list. tests/app/field-list-guard.sh builds this file
// with a fault planted in the list, and the build must then fail.
namespace field_list_test {

enum class Shade : uint8_t { Dark, Light = 200 };
enum Bearing : int16_t { Backwards = -2 };

struct Sample {
    Shade Colour = Shade::Light;
    Bearing Heading = Backwards;
    int32_t Count = -3;
    bool Shown = true;
    float Speed = 0.6f;
    std::string Name = "ab";
    std::array<uint16_t, 2> Pair{{0x0102, 7}};
    Vector3 Position{1, 2, 3};
    int16_t Scratch = 5;
};

}  // namespace field_list_test

using field_list_test::Sample;

// clang-format off
template <>
struct FieldList<Sample> {
    static constexpr auto Fields = std::make_tuple(
        Field("Colour", &Sample::Colour),
        Field("Heading", &Sample::Heading),
        Field("Count", &Sample::Count),
        Field("Shown", &Sample::Shown),
        Field("Speed", &Sample::Speed),
        Field("Name", &Sample::Name),
        Field("Pair", &Sample::Pair),
#if defined(QF_PLANT_A_FIELD_LEFT_OUT)
        Field("Position", &Sample::Position));
#elif defined(QF_PLANT_A_FIELD_TWICE)
        Field("Position", &Sample::Position),
        Field("Again", &Sample::Pair));
#else
        Field("Position", &Sample::Position),
        OutsideHash("Scratch", &Sample::Scratch));
#endif
};
// clang-format on

namespace {

TEST(FieldList, HashesEachFieldInItsOwnWidthAndAnEnumInItsUnderlyingOne) {
    Fnv1a listed;
    HashFields(listed, Sample{});
    Fnv1a expected;
    expected.Byte(200);
    expected.I16(-2);
    expected.I32(-3);
    expected.Bool(true);
    expected.F32(0.6f);
    expected.Text("ab");
    expected.U16(0x0102);
    expected.U16(7);
    expected.Vector(Vector3{1, 2, 3});
    EXPECT_EQ(listed.Value(), expected.Value());
}

TEST(FieldList, DumpsTheNamedFieldsInTheFormatsOrderAndEnumsAsNumbers) {
    DumpJson dump = DumpJson::object();
    DumpFields(Sample{}, {"Name", "Scratch", "Colour", "Heading", "Position", "Pair", "Speed"},
               dump);
    EXPECT_EQ(dump.dump(),
              R"({"Name":"ab","Scratch":5,"Colour":200,"Heading":-2,"Position":[1.0,2.0,3.0],)"
              R"("Pair":[258,7],"Speed":0.600000024})");
    // A name that no field has is a fault of the format, never a key left out.
    EXPECT_THROW(DumpFields(Sample{}, {"Count", "Colours"}, dump), std::logic_error);
}

// A field found by walking the lists down to numbers, texts and pointers. A table is walked
// through its record 1 (or its only one), which the test's game makes one that the dump shows.
struct Leaf {
    std::string Path;              // "Units.Position.x"
    bool Hashed = true;            // false when it, or a struct it is in, is outside the hash
    std::function<void()> Change;  // changes it; the next call puts it back
};

template <typename T>
std::function<void()> Changer(T& value) {
    return [&value, old = value] {
        if (!(value == old)) {
            value = old;
        } else if constexpr (std::is_same_v<T, bool>) {
            value = !old;
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(old) == 0 ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
            value = old == 0 ? T(1) : T(0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = old.empty() ? "changed" : "";
        } else {
            static_assert(std::is_pointer_v<T>, "a field is a number, a text or a pointer");
            value = old == nullptr ? reinterpret_cast<T>(&value) : nullptr;  // never followed
        }
    };
}

template <typename T>
void Walk(T& value, const std::string& path, bool hashed, std::vector<Leaf>& leaves) {
    if constexpr (IsStdArray<T>::value) {
        static_assert(std::tuple_size_v<T> > 0);
        Walk(value[value.size() > 1 ? 1 : 0], path, hashed, leaves);
    } else if constexpr (HasFieldList<T>::value) {
        VisitFields(value, [&](const char* name, auto& field, auto inHash) {
            Walk(field, path.empty() ? name : path + "." + name, hashed && decltype(inHash)::value,
                 leaves);
        });
    } else {
        leaves.push_back({path, hashed, Changer(value)});
    }
}

template <typename... Part>
void WalkParts(Game& g, std::vector<Leaf>& leaves, std::tuple<Part...>*) {
    (Walk(static_cast<Part&>(g), "", true, leaves), ...);
}

// clang-format off
// The fields outside the hash, and so outside the dump.
const std::set<std::string> OutsideTheHash = {
    "Surface", "Devices", "WindowHost",
    "WeaponTypes", "GroundColour", "ShadowColour", "WorldWidth", "WorldHeight", "Gravity",
    "ProjectileSearchStart", "SparkSearchStart", "LabelText", "Pulse", "PreviewUnit",
};

// The fields in the hash that the dump leaves out by its format. A live flag or a count is in
// the dump when it decides which records or entries the dump shows.
const std::set<std::string> OutsideTheDump = {
    "Quitting",
    "SpinAngle5", "SpinAngle12", "Pulsers",
    "RandomSeed",
    "Pi", "SinTable", "CosTable",
    "UnitTypes",
    "VerticalScale", "WorkPoint", "QueryZone",
    "Keys", "PrevKeys", "KeyboardBuffer", "MouseState", "KeyboardAcquired",
    "MouseDX", "MouseDY", "MouseButtons", "PrevMouseButtons", "DivergenceDistance", "ButtonDown",
    "HeldTicks", "DownX", "DownY", "DragX", "DragY", "DragRadius", "HoverUnitFlag", "HoverUnit",
    "HoverButtonFlag", "HoverButton", "PressedButton", "ScrollDX", "ScrollDY", "TrackingOn",
    "TrackedUnit", "ShownScrollDX", "ShownScrollDY",
    "HumanPlayer", "Players.TextColour", "Players.Palette",
    "TechCost",
    "HarvesterCount", "WealthLevel", "ForceStrength", "RoleCounts", "RoleGroups",
    "Units.SpreadFactor", "Units.CriticalFactor", "Units.DodgeFactor", "Units.EvasionFactor",
    "Units.ReloadFactor", "Units.OrderZone", "Units.PreferredRole", "Units.DropOrdered",
    "Units.PrevHitPoints", "Units.ReloadTimer", "Units.StunTimer", "Units.CloakBlockTimer",
    "Units.ActionTimer", "Units.Pitch", "Units.Push", "Units.Bank", "Units.TurnTimer",
    "Units.AimError",
    "LastDetonated", "CurrentAttacker",
    "Messages.Size", "Messages.Alpha", "Messages.Fade", "Messages.VX", "Messages.VY", "WordLists",
    "Buttons.X", "Buttons.Y", "Buttons.Width", "Buttons.Height", "Buttons.Colours",
    "Buttons.Pressed",
    "InfoLines", "HelpLines", "HelpTicks",
    "Sparks.Position", "Sparks.Velocity", "Sparks.Colour", "Sparks.Fade", "Sparks.Life",
    "Sparks.Falls",
    "Rings.Center", "Rings.Radius", "Rings.Growth", "Rings.Colour", "Rings.Life",
    "Rings.Brightness", "Rings.FadeStep",
    "Beams.From", "Beams.To", "Beams.Colour", "Beams.Life", "Beams.Brightness", "Beams.FadeStep",
    "Debris.Colour", "Debris.Position", "Debris.VelocityX", "Debris.VelocityY",
    "Debris.VelocityZ", "Debris.TimeLeft", "Debris.Spin", "Debris.Shape", "Debris.ScreenPoints",
    "Debris.PointCount",
    "EmitterKinds",
    "TargetCounts", "TargetLists",
};
// clang-format on

// The entry of `names` that `path` is, or lies inside; empty for none.
std::string Within(const std::set<std::string>& names, const std::string& path) {
    for (std::string prefix = path;;) {
        if (names.count(prefix) != 0)
            return prefix;
        const size_t dot = prefix.rfind('.');
        if (dot == std::string::npos)
            return {};
        prefix.resize(dot);
    }
}

std::string DumpWithoutItsHash(const Game& g) {
    DumpJson dump = DumpState(g);
    dump.erase("StateHash");
    return dump.dump();
}

TEST(StateFields, EachReachesTheHashAndTheDumpUnlessItsFormatLeavesItOut) {
    auto g = std::make_unique<Game>();
    NullCanvas blank;
    NoInputDevices none;
    g->Surface = &blank;
    g->Devices = &none;
    StartUp(*g);
    for (int i = 0; i < 5; ++i)
        RunTick(*g);
    // Record 1 of every table is one the dump shows.
    g->QuarkPieces[1].Active = g->Projectiles[1].Active = true;
    g->Meteors[1].Active = g->MapMarkers[1].Active = g->Messages[1].Active = true;
    g->ProductionQueues[1].QueueCount = 2;
    g->Squads[1][1].MemberCount = 2;
    ASSERT_NE(g->Units[1].Active, 0);
    ASSERT_GE(g->ButtonCount, 2);

    std::vector<Leaf> leaves;
    WalkParts(*g, leaves, static_cast<StateParts*>(nullptr));
    const uint64_t hash = StateHash(*g);
    const std::string dump = DumpWithoutItsHash(*g);
    std::set<std::string> named;
    for (Leaf& leaf : leaves) {
        leaf.Change();
        const bool hashChanged = StateHash(*g) != hash;
        const bool dumpChanged = DumpWithoutItsHash(*g) != dump;
        leaf.Change();
        const std::string outsideHash = Within(OutsideTheHash, leaf.Path);
        const std::string outsideDump = Within(OutsideTheDump, leaf.Path);
        named.insert(outsideHash);
        named.insert(outsideDump);
        EXPECT_EQ(leaf.Hashed, outsideHash.empty()) << leaf.Path << ": as its list says";
        EXPECT_EQ(hashChanged, outsideHash.empty()) << leaf.Path << ": in the hash";
        EXPECT_EQ(dumpChanged, outsideHash.empty() && outsideDump.empty())
            << leaf.Path << ": in the dump";
    }
    EXPECT_EQ(StateHash(*g), hash) << "every field put back";
    // Every field named here is one of the lists'.
    for (const std::set<std::string>* names : {&OutsideTheHash, &OutsideTheDump})
        for (const std::string& name : *names)
            EXPECT_EQ(named.count(name), 1u) << name << " is no listed field";
}

}  // namespace
