/*
 * Walks the game's tables and reports values that break the rules the rest of the game relies on:
 * indexes outside their tables, numbers that are not finite, counts that disagree with their
 * lists, and texts longer than their room. CheckState passes one Checker through four passes, over
 * units, players, world objects and the interface, and the Checker gathers the faults as readable
 * lines. A fault does not stop a pass, so code that goes on to use a value as an index or loop
 * bound needs its own guard. The game is only read, so a check leaves the run it watches
 * unchanged.
 */
#include "soak/StateCheck.h"

#include <array>
#include <cmath>
#include <sstream>

#include "shell/Game.h"
#include "text/TextDisplay.h"

namespace {

// Collects the broken rules of one check. The list belongs to the caller and must outlive the
// Checker; the count of broken rules is kept apart from it, because the list stops growing at the
// limit.
class Checker {
  public:
    Checker(std::vector<std::string>& faults, size_t limit) : faults_(faults), limit_(limit) {}

    bool Clean() const { return broken_ == 0; }

    // Records `what` when `ok` is false; the parts make up the line.
    template <typename... Parts>
    void That(bool ok, const Parts&... parts) {
        if (ok)
            return;
        // Counted before the limit is looked at, so Clean still turns false when the list is full
        // or the limit is 0.
        ++broken_;
        // The limit applies to the whole list, so lines the caller left in it use up room too.
        if (faults_.size() >= limit_)
            return;
        std::ostringstream line;
        (line << ... << Shown(parts));
        faults_.push_back(line.str());
    }

    // Both ends are allowed values. Comparing as int64_t lets signed and unsigned fields share one
    // test without a negative value turning into a huge unsigned one.
    template <typename T>
    void InRange(const std::string& name, T value, int64_t low, int64_t high) {
        That(static_cast<int64_t>(value) >= low && static_cast<int64_t>(value) <= high, name,
             " is ", static_cast<int64_t>(value), ", outside ", low, "..", high);
    }
    void Finite(const std::string& name, float value) {
        That(std::isfinite(value), name, " is not a finite number");
    }
    void Finite(const std::string& name, const Vector3& v) {
        That(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), name,
             " is not finite (", v.x, ", ", v.y, ", ", v.z, ")");
    }
    // Texts drawn in play were given their room at start-up: growing past it would allocate.
    void Fits(const std::string& name, const std::string& text, size_t room) {
        That(text.size() <= room, name, " holds ", text.size(), " characters, more than ", room);
    }

  private:
    // Bytes are numbers here, not characters.
    template <typename T>
    static auto Shown(const T& v) {
        // The branch is chosen at compile time, so each instantiation has a single return type;
        // with a plain if, the int and the T would clash in the deduced type. String literals come
        // back as pointers, since auto decays arrays.
        if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>)
            return static_cast<int>(v);
        else
            return v;
    }

    std::vector<std::string>& faults_;
    size_t limit_;
    size_t broken_ = 0;
};

// Builds the names used in fault lines: At("Units", 5) gives "Units[5]", and the overload below
// turns ("Squads", 2, 7) into "Squads[2][7]".
std::string At(const char* table, size_t i) {
    return std::string(table) + "[" + std::to_string(i) + "]";
}

std::string At(const char* table, size_t i, size_t j) {
    return At(table, i) + "[" + std::to_string(j) + "]";
}

// Slot 0 is not a unit here. Fields that may hold no unit are tested with InRange from 0 instead;
// this stricter test is for list entries that have to name one.
bool ValidUnit(int32_t u) {
    return u >= 1 && u <= MaxUnits;
}

// Slot 0 is passed over, and a slot whose Active is 0 is not looked at further, so whatever it
// still holds is no fault.
void CheckUnits(const Game& g, Checker& c) {
    for (size_t i = 1; i < g.Units.size(); ++i) {
        const Unit& u = g.Units[i];
        const std::string n = At("Units", i);
        // A value that is neither 0 nor UnitActive is reported, and the unit is then still checked
        // as a live one, because the skip below takes 0 alone.
        c.That(u.Active == 0 || u.Active == UnitActive, n, ".Active is ", u.Active);
        if (u.Active == 0)
            continue;
        c.InRange(n + ".Owner", u.Owner, 1, MaxPlayers);
        c.InRange(n + ".UnitType", u.UnitType, 0, UnitTypeCount - 1);
        c.InRange(n + ".Heading", u.Heading, 0, 359);  // indexes the angle tables
        c.InRange(n + ".Pitch", u.Pitch, 0, 359);
        c.InRange(n + ".Mode", u.Mode, ModeIdle, ModeHarvesting);
        c.InRange(n + ".Order", u.Order, Standing, RescuingTroop);
        c.InRange(n + ".Level", u.Level, 0, 3);
        c.InRange(n + ".Squad", u.Squad, 0, MaxSquads);
        // The target is a unit while attacking and a quark piece while harvesting; in the other
        // modes it is not read as either, and may still hold the last one.
        if (u.Mode == ModeAttacking)
            c.InRange(n + ".Target", u.Target, 0, MaxUnits);
        else
            c.InRange(n + ".Target", u.Target, 0, MaxQuarkPieces);
        c.InRange(n + ".OrderZone.Radius", u.OrderZone.Radius, 0, INT16_MAX);
        c.Finite(n + ".Position", u.Position);
        c.Finite(n + ".Velocity", u.Velocity);
        c.Finite(n + ".Push", u.Push);
        c.Finite(n + ".Destination", u.Destination);
        c.Finite(n + ".OrderZone.Center", u.OrderZone.Center);
        c.Finite(n + ".Speed", u.Speed);
        // The owner is tested again because InRange above only records a bad one and carries on,
        // while here it indexes Squads. Squad 0 stands for no squad, so there is no list to
        // search.
        if (u.Owner >= 1 && u.Owner <= MaxPlayers && u.Squad != 0) {
            // The squad a unit names lists it (older squads may still list it too).
            const Squad& s = g.Squads[u.Owner][u.Squad];
            bool listed = false;
            // The second bound keeps the search within index MaxSquadMembers even if MemberCount
            // itself is broken. Members are counted from 0, so that index is the last of
            // MaxSquadMembers + 1 entries.
            for (int16_t k = 0; k < s.MemberCount && k <= MaxSquadMembers; ++k)
                listed = listed || s.Members[static_cast<size_t>(k)] == static_cast<int16_t>(i);
            c.That(listed, n, " names squad ", u.Squad, " of player ", u.Owner,
                   ", which does not list it");
        }
    }
}

// Checks each player together with the tables indexed by the same number: production queue, AI
// mode and squads. Players and squads both count from 1.
void CheckPlayers(const Game& g, Checker& c) {
    c.InRange("HumanPlayer", g.HumanPlayer, 1, MaxPlayers);
    for (size_t p = 1; p <= MaxPlayers; ++p) {
        const Player& pl = g.Players[p];
        const std::string n = At("Players", p);
        c.InRange(n + ".CoreUnit", pl.CoreUnit, 0, MaxUnits);
        c.InRange(n + ".TechLevel", pl.TechLevel, 0, TopTechLevel);
        // The upper end is the three flags put together, so a bit set above them pushes the value
        // out of range.
        c.InRange(n + ".SelectionFlags", pl.SelectionFlags, 0,
                  SelectedAny | SelectedCanCloak | SelectedCanDeploy);
        c.InRange(n + ".ResearchLeft", pl.ResearchLeft, 0, INT16_MAX);
        c.Finite(n + ".Credits", pl.Credits);

        const Production& q = g.ProductionQueues[p];
        const std::string qn = At("ProductionQueues", p);
        c.InRange(qn + ".QueueCount", q.QueueCount, 0, MaxQueue);
        c.InRange(qn + ".Building", q.Building, 0, UnitTypeCount - 1);
        c.Finite(qn + ".Progress", q.Progress);
        // Entries are looked at only under a sound count, so that one fault reads as one.
        for (int32_t k = 1; k <= MaxQueue && q.QueueCount <= MaxQueue; ++k) {
            // The queue counts from 1, unlike squad members. With QueueCount 2, entries 1 and 2
            // must hold a type of at least 1, and entry 3 onwards must be 0.
            const uint8_t type = q.Queue[static_cast<size_t>(k)];
            if (k <= q.QueueCount)
                c.InRange(qn + ".Queue[" + std::to_string(k) + "]", type, 1, UnitTypeCount - 1);
            else
                c.That(type == 0, qn, ".Queue[", k, "] is ", type, " past the waiting entries");
        }

        c.InRange(At("AIMode", p), g.AIMode[p], AIBuildingUp, AIAttacking);
        for (size_t s = 1; s <= MaxSquads; ++s) {
            const Squad& squad = g.Squads[p][s];
            const std::string sn = At("Squads", p, s);
            // One more than MaxSquadMembers is allowed because entry 0 holds a member too.
            c.InRange(sn + ".MemberCount", squad.MemberCount, 0, MaxSquadMembers + 1);
            for (size_t k = 0; k < squad.Members.size() && squad.MemberCount <= MaxSquadMembers + 1;
                 ++k) {
                // With MemberCount 3, entries 0 to 2 must be unit indexes and the rest 0. Whether
                // those units are alive or still name this squad is not asked, since a squad may
                // keep listing a unit that has moved to another.
                const int16_t m = squad.Members[k];
                if (static_cast<int32_t>(k) < squad.MemberCount)
                    c.That(ValidUnit(m), sn, ".Members[", k, "] is ", m, ", not a unit index");
                else
                    c.That(m == 0, sn, ".Members[", k, "] is ", m, " past the members");
            }
            c.Fits(sn + ".Name", squad.Name, MessageTextCapacity);
        }
    }
}

// Goes through the short-lived objects table by table. Entries that are not active are skipped, as
// their old contents do not matter until the slot is used again.
void CheckWorld(const Game& g, Checker& c) {
    for (size_t i = 0; i < g.Projectiles.size(); ++i) {
        const Projectile& p = g.Projectiles[i];
        if (!p.Active)
            continue;
        const std::string n = At("Projectiles", i);
        c.InRange(n + ".WeaponType", p.WeaponType, 0, WeaponTypeCount - 1);
        c.InRange(n + ".Target", p.Target, 0, MaxUnits);
        c.InRange(n + ".Attacker", p.Attacker, 0, MaxUnits);
        c.Finite(n + ".Position", p.Position);
        c.Finite(n + ".Velocity", p.Velocity);
    }
    // These two are single fields of the game, not parts of a table entry, so they are checked
    // whether or not anything is in flight.
    c.InRange("LastDetonated", g.LastDetonated, 0, MaxProjectiles);
    c.InRange("CurrentAttacker", g.CurrentAttacker, 0, MaxUnits);
    for (size_t i = 0; i < g.QuarkPieces.size(); ++i) {
        const QuarkPiece& q = g.QuarkPieces[i];
        if (!q.Active)
            continue;
        c.Finite(At("QuarkPieces", i) + ".Position", q.Position);
        c.Finite(At("QuarkPieces", i) + ".Velocity", q.Velocity);
    }
    for (size_t i = 1; i < g.Meteors.size(); ++i) {
        if (g.Meteors[i].Active) {
            c.Finite(At("Meteors", i) + ".Position", g.Meteors[i].Position);
            c.Finite(At("Meteors", i) + ".Velocity", g.Meteors[i].Velocity);
        }
        // Markers share the meteors' index but have an Active flag of their own, so a marker is
        // checked even when the meteor in the same slot is gone. MapMarkers must therefore be at
        // least as long as Meteors.
        if (g.MapMarkers[i].Active) {
            c.Finite(At("MapMarkers", i) + ".Position", g.MapMarkers[i].Position);
            c.Fits(At("MapMarkers", i) + ".Text", g.MapMarkers[i].Text, 15);
        }
    }
    for (size_t i = 0; i < g.Sparks.size(); ++i)
        if (g.Sparks[i].Active) {
            c.Finite(At("Sparks", i) + ".Position", g.Sparks[i].Position);
            c.Finite(At("Sparks", i) + ".Velocity", g.Sparks[i].Velocity);
        }
    for (size_t i = 0; i < g.Rings.size(); ++i)
        if (g.Rings[i].Active) {
            c.Finite(At("Rings", i) + ".Center", g.Rings[i].Center);
            c.Finite(At("Rings", i) + ".Radius", g.Rings[i].Radius);
        }
    for (size_t i = 0; i < g.Beams.size(); ++i)
        if (g.Beams[i].Active) {
            c.Finite(At("Beams", i) + ".From", g.Beams[i].From);
            c.Finite(At("Beams", i) + ".To", g.Beams[i].To);
        }
    for (size_t i = 0; i < g.Debris.size(); ++i) {
        const DebrisPiece& d = g.Debris[i];
        if (!d.Active)
            continue;
        c.Finite(At("Debris", i) + ".Position", d.Position);
        c.Finite(At("Debris", i) + ".Spin", d.Spin);
        // The upper end is the length of the piece's own Shape, so a count that passes cannot run
        // past its points.
        c.InRange(At("Debris", i) + ".PointCount", d.PointCount, 2, d.Shape.size());
    }
    for (size_t i = 0; i < g.Messages.size(); ++i) {
        const Message& m = g.Messages[i];
        if (!m.Active)
            continue;
        const std::string n = At("Messages", i);
        c.Fits(n + ".Text", m.Text, MessageTextCapacity);
        c.Finite(n + ".X", m.X);
        c.Finite(n + ".Y", m.Y);
        c.Finite(n + ".Alpha", m.Alpha);
        // Life may stand at 0 on a message that is still active; only a negative value is a fault.
        c.That(m.Life >= 0, n, ".Life is ", m.Life);
    }
}

// The human player's squads with live members show on one button each while any is free, with
// their count on the badge; the others show on none.
void CheckSquadButtons(const Game& g, Checker& c) {
    // Counted afresh from the units instead of from Squad.MemberCount, which can include units
    // that have since joined another squad. Entry 0 gathers units without a squad and is not used
    // below.
    std::array<int16_t, MaxSquads + 1> live{};
    for (size_t i = 1; i < g.Units.size(); ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == g.HumanPlayer && u.Squad <= MaxSquads)
            ++live[u.Squad];
    }
    std::array<int16_t, MaxSquads + 1> shown{};
    bool anyFree = false;
    for (size_t i = 0; i < g.Buttons.size(); ++i) {
        const Button& b = g.Buttons[i];
        if (b.Kind != ButtonSquad)
            continue;
        // A squad button with Item 0 is free. One is enough to demand that every squad with live
        // members has a button.
        anyFree = anyFree || b.Item == 0;
        // Item is about to index live and shown, so values past MaxSquads have to be dropped here;
        // CheckInterface reports them.
        if (b.Item == 0 || b.Item > MaxSquads)
            continue;
        ++shown[b.Item];
        const std::string count = std::to_string(live[b.Item]);
        c.That(b.Badge == count, At("Buttons", i), ".Badge is \"", b.Badge, "\" for squad ", b.Item,
               " of ", count, " live members");
    }
    for (size_t s = 1; s <= MaxSquads; ++s) {
        // A squad with no live members must show on no button, and one with 4 must show on exactly
        // one while a button is free. When none is free, wanted equals shown, so having no button
        // passes, and only the test for at most 1 below can fail.
        const int16_t wanted = live[s] == 0 ? 0 : (anyFree ? 1 : shown[s]);
        c.That(shown[s] == wanted && shown[s] <= 1, "squad ", s, " of ", live[s],
               " live members shows on ", shown[s], " buttons");
    }
}

// Checks the cursor, camera, buttons, text lines and unit lists. The squad buttons are compared
// with the units only after the loop has range-checked each button by itself.
void CheckInterface(const Game& g, Checker& c) {
    c.InRange("TickCount", g.TickCount, 0, 999);
    c.InRange("CameraX", g.CameraX, 0, g.WorldWidth);
    c.InRange("CameraY", g.CameraY, 0, g.WorldHeight);
    c.Finite("CursorX", g.CursorX);
    c.Finite("CursorY", g.CursorY);
    c.Finite("DivergenceDistance", g.DivergenceDistance);
    c.InRange("HoverUnit", g.HoverUnit, 0, MaxUnits);
    c.InRange("HoverButton", g.HoverButton, 0, MaxButtons);
    c.InRange("PressedButton", g.PressedButton, 0, MaxButtons);
    c.InRange("TrackedUnit", g.TrackedUnit, 0, MaxUnits);
    // This is a count, so it may be one higher than the largest value allowed for HoverButton and
    // PressedButton.
    c.InRange("ButtonCount", g.ButtonCount, 0, MaxButtons + 1);
    for (size_t i = 0; i < g.Buttons.size(); ++i) {
        const Button& b = g.Buttons[i];
        const std::string n = At("Buttons", i);
        c.InRange(n + ".Kind", b.Kind, ButtonProduction, ButtonSystem);
        c.InRange(n + ".ModelType", b.ModelType, 0, UnitTypeCount - 1);
        c.InRange(n + ".Pressed", b.Pressed, NotPressed, PressedRight);
        // Item is held to the squad range on squad buttons only; for the other kinds it is left
        // unchecked.
        if (b.Kind == ButtonSquad)
            c.InRange(n + ".Item", b.Item, 0, MaxSquads);
        for (const std::string& line : b.Help)
            c.Fits(n + ".Help", line, HoverLineCapacity);
    }
    CheckSquadButtons(g, c);
    for (const std::string& line : g.InfoLines)
        c.Fits("InfoLines", line, HoverLineCapacity);
    for (const std::string& line : g.HelpLines)
        c.Fits("HelpLines", line, HoverLineCapacity);
    for (size_t k = 0; k < g.TargetCounts.size(); ++k) {
        c.InRange(At("TargetCounts", k), g.TargetCounts[k], 0, MaxTargetListRows);
        // Rows count from 1, so a count of 3 means rows 1 to 3. The second condition keeps a
        // broken count, already reported above, from leading the loop past the table.
        for (int16_t e = 1; e <= g.TargetCounts[k] && g.TargetCounts[k] <= MaxTargetListRows; ++e)
            c.That(ValidUnit(g.TargetLists[k][static_cast<size_t>(e)]), At("TargetLists", k, e),
                   " is not a unit index");
    }
    for (size_t r = 0; r < g.RoleCounts.size(); ++r) {
        c.InRange(At("RoleCounts", r), g.RoleCounts[r], 0, MaxRoleGroupRows);
        // Same layout as the target lists. Rows past the count are not looked at, so old entries
        // may stay there, unlike in the queues and squads, where they must be 0.
        for (int16_t e = 1; e <= g.RoleCounts[r] && g.RoleCounts[r] <= MaxRoleGroupRows; ++e)
            c.That(ValidUnit(g.RoleGroups[r][static_cast<size_t>(e)]), At("RoleGroups", r, e),
                   " is not a unit index");
    }
}

}  // namespace

// New lines are added to `faults` without clearing it, and the result tells whether this check
// found a fault, not whether the list is empty. The order of the passes matters when the limit is
// reached: unit faults come first and can take the room of later ones.
bool CheckState(const Game& g, std::vector<std::string>& faults, size_t limit) {
    Checker c(faults, limit);
    CheckUnits(g, c);
    CheckPlayers(g, c);
    CheckWorld(g, c);
    CheckInterface(g, c);
    return c.Clean();
}
