#include "app/SoundCues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "math/Numeric.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// The voice of each entry of the weapon table, by what kind of weapon it is; its damage sets
// the voice's weight.
constexpr SoundKind WeaponSounds[] = {
    SoundKind::GunShot,      // 0: never fired
    SoundKind::CannonShot,   // 1: never fired
    SoundKind::PlasmaShot,   // PlasmaWeapon
    SoundKind::GunShot,      // TurretWeapon: the turret's gun
    SoundKind::LaserShot,    // HoverFortressWeapon
    SoundKind::LaserShot,    // LightningWeapon
    SoundKind::CannonShot,   // LongbowWeapon
    SoundKind::CannonShot,   // K8MeteorWeapon
    SoundKind::MissileShot,  // InterceptorWeapon
    SoundKind::MissileShot,  // GyrocopterWeapon
    SoundKind::BombDrop,     // DeathblastBomb
    SoundKind::BombDrop,     // StrataBomb
    SoundKind::CannonShot,   // ReaverWeapon
    SoundKind::PlasmaShot,   // PhantomWeapon
    SoundKind::PlasmaShot,   // DoomwraithWeapon
    SoundKind::GunShot,      // GaussWeapon
    SoundKind::GunShot,      // FirestormWeapon
    SoundKind::GunShot,      // 17..25: never used
    SoundKind::GunShot,     SoundKind::GunShot, SoundKind::GunShot, SoundKind::GunShot,
    SoundKind::GunShot,     SoundKind::GunShot, SoundKind::GunShot, SoundKind::GunShot,
};
static_assert(std::size(WeaponSounds) == WeaponTypeCount,
              "a voice for every entry of the weapon table");

constexpr float MeteorStartHeight = 5000;  // where a strike's meteor starts falling from

uint32_t Mix(uint32_t hash, uint32_t value) {
    // FNV-1a over the four bytes of the value.
    for (int32_t i = 0; i < 4; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 16777619u;
    }
    return hash;
}

uint32_t TextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

int32_t L1Distance(const Vector3& a, const Vector3& b) {
    const float d = std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
    return FloorLong(d);
}

}  // namespace

uint8_t SoundSize(int32_t amount) {
    if (amount <= 0)
        return 0;
    int32_t octave = 0;
    while ((amount >> (octave + 1)) != 0)
        ++octave;
    // The mantissa's first four bits stand in for the logarithm's fraction.
    const int32_t fraction =
        static_cast<int32_t>((static_cast<int64_t>(amount) << 4 >> octave) - 16);
    return static_cast<uint8_t>(std::min(255, 16 * octave + fraction));
}

void SoundCues::Start(const Game& g) {
    Remember(g);
    researchPaused_ = false;
    lastWarning_ = g.Tick - WarningTicks;
    lastPaused_ = g.Tick - PausedRepeatTicks;
    count_ = 0;
}

void SoundCues::AfterTick(const Game& g) {
    count_ = 0;
    ReadShots(g);
    ReadUnits(g);
    ReadMessages(g);
    ReadMeteors(g);
    ReadDebris(g);
    ReadInterface(g);
    ReadResearch(g);
    Remember(g);
}

void SoundCues::Remember(const Game& g) {
    for (size_t i = 0; i < shots_.size(); ++i) {
        const Projectile& p = g.Projectiles[i];
        shots_[i] = {p.Active, p.WeaponType, p.TimeLeft, p.Target, p.Attacker};
    }
    for (size_t i = 0; i < units_.size(); ++i) {
        const Unit& u = g.Units[i];
        units_[i] = {u.Active != 0, u.Owner, u.Falling, u.Cloaked};
    }
    for (size_t i = 0; i < messages_.size(); ++i) {
        const Message& m = g.Messages[i];
        messages_[i] = {m.Active, m.Life, m.Active ? TextHash(m.Text) : 0};
    }
    for (size_t i = 0; i < meteors_.size(); ++i) {
        const Meteor& m = g.Meteors[i];
        meteors_[i] = {m.Active, m.Position, m.Velocity};
    }
    for (size_t i = 0; i < debris_.size(); ++i)
        debris_[i] = {g.Debris[i].Active, g.Debris[i].TimeLeft};
    for (size_t i = 0; i < pressed_.size(); ++i)
        pressed_[i] = g.Buttons[i].Pressed;
    const Player& human = g.Players[g.HumanPlayer];
    techLevel_ = human.TechLevel;
    researching_ = human.Researching;
    researchLeft_ = human.ResearchLeft;
    const Production& queue = g.ProductionQueues[g.HumanPlayer];
    building_ = queue.Busy;
    buildingType_ = queue.Building;
    divergence_ = g.DivergenceDistance;
}

// An event at a world point, or heard everywhere when `where` is null.
void SoundCues::Add(const Game& g, SoundKind kind, uint8_t size, const Vector3* where,
                    int32_t index) {
    if (where == nullptr) {
        if (count_ < MaxEvents) {
            SoundEvent& e = events_[count_++];
            e = SoundEvent{};
            e.Kind = kind;
            e.Size = size;
            e.Hash = Mix(
                Mix(Mix(2166136261u, static_cast<uint32_t>(g.Tick)), static_cast<uint32_t>(kind)),
                static_cast<uint32_t>(index));
        }
        return;
    }
    Vector3 view;
    ProjectPoint(g, RoundLong(where->x), RoundLong(where->y), RoundLong(where->z), view);
    AddOnView(g, kind, size, RoundLong(view.x), RoundLong(view.y), index);
}

void SoundCues::AddOnView(const Game& g, SoundKind kind, uint8_t size, int32_t x, int32_t y,
                          int32_t index) {
    if (count_ >= MaxEvents)
        return;
    SoundEvent& e = events_[count_++];
    e.Kind = kind;
    e.Size = size;
    e.Placed = true;
    e.X = ToInteger(x);
    e.Y = ToInteger(y);
    uint32_t hash =
        Mix(Mix(2166136261u, static_cast<uint32_t>(g.Tick)), static_cast<uint32_t>(kind));
    hash = Mix(Mix(Mix(hash, static_cast<uint32_t>(index)), static_cast<uint32_t>(x)),
               static_cast<uint32_t>(y));
    e.Hash = hash;
}

// A shot is a projectile that was not there in the last tick; it ends by bursting or by
// vanishing, which the way it ended tells.
void SoundCues::ReadShots(const Game& g) {
    for (size_t i = 0; i < shots_.size(); ++i) {
        const Projectile& p = g.Projectiles[i];
        const ShotSeen& was = shots_[i];
        const bool fresh =
            p.Active && (!was.Active || p.WeaponType != was.Weapon || p.Attacker != was.Attacker ||
                         p.TimeLeft != was.TimeLeft - 1);
        if (was.Active && !p.Active) {
            const WeaponType& w = g.WeaponTypes[was.Weapon];
            // Before its time was up it struck its target or the ground; at the end of its time
            // only an air burst bursts, and an instant hit lands.
            bool burst = was.TimeLeft > 1 || (w.ExplodesOnExpiry && !w.Homing) ||
                         (w.Lifetime == 1 && !w.Homing);
            // A homing shot whose target was destroyed elsewhere is taken away, far from it.
            const Unit& target = g.Units[was.Target];
            if (burst && w.Homing && target.Active == 0 &&
                L1Distance(p.Position, target.Position) > 2 * w.Speed + 4)
                burst = false;
            if (burst) {
                const int32_t amount = std::max<int32_t>(w.BlastRadius, w.Damage / 4);
                Add(g, SoundKind::Explosion, SoundSize(amount), &p.Position,
                    static_cast<int32_t>(i));
            }
        }
        if (fresh) {
            const WeaponType& w = g.WeaponTypes[p.WeaponType];
            const Unit& shooter = g.Units[p.Attacker];
            const Vector3& from =
                p.Attacker > 0 && shooter.Active != 0 ? shooter.Position : p.Position;
            Add(g, WeaponSounds[p.WeaponType], SoundSize(w.Damage), &from, static_cast<int32_t>(i));
        }
    }
}

void SoundCues::ReadUnits(const Game& g) {
    const uint8_t human = g.HumanPlayer;
    bool completed = false;
    for (size_t i = 1; i < units_.size(); ++i) {
        const Unit& u = g.Units[i];
        const UnitSeen& was = units_[i];
        const bool active = u.Active != 0;
        const int32_t index = static_cast<int32_t>(i);
        if (was.Active && !active) {
            const SoundKind kind =
                was.Owner == human ? SoundKind::OwnUnitLost : SoundKind::UnitLost;
            Add(g, kind, SoundSize(g.UnitTypes[u.UnitType].Mass), &u.Position, index);
        } else if (active && was.Active) {
            if (u.Falling && !was.Falling)
                Add(g, SoundKind::AircraftFalling, 0, &u.Position, index);
            if (u.Owner == human && u.Cloaked != was.Cloaked)
                Add(g, u.Cloaked ? SoundKind::CloakOn : SoundKind::CloakOff, 0, &u.Position, index);
        } else if (active && !completed && u.Owner == human && building_ &&
                   u.UnitType == buildingType_) {
            // The unit that was under construction has come out of the Core.
            completed = true;
            Add(g, SoundKind::ConstructionComplete, 0, nullptr, index);
        }
    }
}

void SoundCues::ReadMessages(const Game& g) {
    for (size_t i = 0; i < messages_.size(); ++i) {
        const Message& m = g.Messages[i];
        const MessageSeen& was = messages_[i];
        if (!m.Active)
            continue;
        const uint32_t hash = TextHash(m.Text);
        // Every tick takes one from a message's life: anything else is a new one.
        if (was.Active && m.Life == was.Life - 1 && hash == was.TextHash)
            continue;
        const std::string_view text = m.Text;
        const int32_t x = RoundLong(m.X), y = RoundLong(m.Y);
        if (text == BounceText)
            AddOnView(g, SoundKind::Bounce, 0, x, y, static_cast<int32_t>(i));
        else if (text == CriticalHitText)
            AddOnView(g, SoundKind::CriticalHit, 0, x, y, static_cast<int32_t>(i));
    }
}

void SoundCues::ReadMeteors(const Game& g) {
    for (size_t i = 1; i < meteors_.size(); ++i) {
        const Meteor& m = g.Meteors[i];
        const MeteorSeen& was = meteors_[i];
        const int32_t index = static_cast<int32_t>(i);
        // The step that took it below the ground was its last.
        if (was.Active && was.Position.z + was.Velocity.z < 0) {
            const Vector3 impact{was.Position.x + was.Velocity.x, was.Position.y + was.Velocity.y,
                                 0};
            Add(g, SoundKind::MeteorImpact, 255, &impact, index);
        }
        const bool fresh = m.Active && (!was.Active || m.Position.z > was.Position.z);
        if (fresh && m.Position.z == MeteorStartHeight && g.Tick - lastWarning_ >= WarningTicks) {
            lastWarning_ = g.Tick;
            Add(g, SoundKind::MeteorWarning, 0, nullptr, index);
        }
    }
}

// New pieces thrown out together, as one clatter for each place they fly from.
void SoundCues::ReadDebris(const Game& g) {
    std::array<DebrisCluster, MaxDebrisClusters> clusters{};
    int32_t used = 0;
    for (size_t i = 0; i < debris_.size(); ++i) {
        const DebrisPiece& d = g.Debris[i];
        const DebrisSeen& was = debris_[i];
        if (!d.Active || (was.Active && d.TimeLeft == was.TimeLeft - 1))
            continue;
        Vector3 view;
        ProjectPoint(g, RoundLong(d.Position.x), RoundLong(d.Position.y), RoundLong(d.Position.z),
                     view);
        const int32_t x = RoundLong(view.x), y = RoundLong(view.y);
        int32_t c = 0;
        while (c < used && (std::abs(clusters[c].X - x) > DebrisClusterReach ||
                            std::abs(clusters[c].Y - y) > DebrisClusterReach))
            ++c;
        if (c == used) {
            if (used == MaxDebrisClusters)
                continue;
            clusters[used++] = {x, y, 0};
        }
        ++clusters[c].Pieces;
    }
    for (int32_t c = 0; c < used; ++c)
        AddOnView(g, SoundKind::Debris, SoundSize(4 * clusters[c].Pieces), clusters[c].X,
                  clusters[c].Y, c);
}

void SoundCues::ReadInterface(const Game& g) {
    for (size_t i = 0; i < pressed_.size(); ++i) {
        const Button& b = g.Buttons[i];
        const int32_t x = b.X + b.Width / 2, y = b.Y + b.Height / 2;
        const int32_t index = static_cast<int32_t>(i);
        if (b.Pressed != NotPressed && pressed_[i] == NotPressed)
            AddOnView(g, SoundKind::ButtonPressed, 0, x, y, index);
        // A squad button selects its squad when the left button that pressed it lets go.
        if (b.Pressed == NotPressed && pressed_[i] == PressedLeft && b.Kind == ButtonSquad)
            AddOnView(g, SoundKind::SquadSelected, 0, x, y, index);
    }
    // Shift and a digit select a squad.
    if (g.Keys[KeyLeftShift]) {
        for (uint8_t key = KeyDigit1; key < KeyDigit1 + 10; ++key) {
            if (g.Keys[key] && !g.PrevKeys[key])
                Add(g, SoundKind::SquadSelected, 0, nullptr, key);
        }
    }
    const float radius = g.DivergenceDistance;
    if (radius > divergence_ && (divergence_ == 0 || FloorLong(radius / ScatterTickStep) >
                                                         FloorLong(divergence_ / ScatterTickStep)))
        Add(g, SoundKind::ScatterRadius, SoundSize(RoundLong(radius)), nullptr, 0);
}

void SoundCues::ReadResearch(const Game& g) {
    const Player& human = g.Players[g.HumanPlayer];
    if (human.TechLevel > techLevel_)
        Add(g, SoundKind::TechLevelReached, SoundSize(human.TechLevel), nullptr, human.TechLevel);
    // Research that went on and paid nothing this tick is waiting for credits.
    const bool paused = human.Researching && researching_ && human.ResearchLeft == researchLeft_;
    if (paused && !researchPaused_ && g.Tick - lastPaused_ >= PausedRepeatTicks) {
        lastPaused_ = g.Tick;
        Add(g, SoundKind::ResearchPaused, 0, nullptr, 0);
    }
    researchPaused_ = paused;
}
