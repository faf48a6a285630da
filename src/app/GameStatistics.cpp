#include "app/GameStatistics.h"

#include <algorithm>
#include <cmath>

#include "shell/Game.h"

namespace {

// World units a unit may move in a tick beyond its velocity and push: the bounce off the
// ground, and the push of a hit after its own move.
constexpr float MoveSlack = 8;

float Length1(const Vector3& v) {
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

float DistanceSquared(const Vector3& a, const Vector3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

}  // namespace

UnitKind KindOfUnit(const Game& g, uint8_t unitType) {
    const UnitType& t = g.UnitTypes[unitType];
    if (unitType == Core || unitType == TurretModule || unitType == Turret)
        return StructureUnit;
    if (t.Harvester)
        return HarvesterUnit;
    if (t.Locomotion == LocomotionAir)
        return AircraftUnit;
    return FightingUnit;
}

int32_t PlayerSample::Units() const {
    int32_t n = 0;
    for (const int16_t alive : Alive)
        n += alive;
    return n;
}

void GameStatistics::Start(const Game& g) {
    startTick_ = lastTick_ = g.Tick;
    for (size_t t = 0; t < TypeSlots; ++t) {
        kinds_[t] = KindOfUnit(g, static_cast<uint8_t>(t));
        deploysTo_[t] = g.UnitTypes[t].DeploysTo;
        healing_[t] = std::max<int16_t>(g.UnitTypes[t].Regeneration, 0);
    }
    for (size_t w = 0; w < WeaponSlots; ++w)
        blastRadius_[w] = g.WeaponTypes[w].BlastRadius;
    // Everything on the field now is remembered as it stands, and nothing of it counted.
    shots_.fill(Projectile{});
    units_.fill(UnitSeen{});
    SeeShots(g);
    SeeUnits(g);
    for (uint8_t p = 0; p <= MaxPlayers; ++p) {
        tookPart_[p] = p > 0 && g.Players[p].InGame;
        credits_[p] = g.Players[p].Credits;
        inGame_[p] = g.Players[p].InGame;
    }
    SeePlayers(g);
    totals_.fill(PlayerTotals{});
    defeatedAt_.fill(0);
    for (auto& row : destroyedBy_)
        row.fill(0);
    downedBy_.fill(UnknownPlayer);
    samples_.Reset(startTick_, TicksPerSecond);
    TakeSample(g);
}

void GameStatistics::AfterTick(const Game& g) {
    lastTick_ = g.Tick;
    stamp_ += 1;
    SeeShots(g);
    SeeUnits(g);
    CountLosses(g);
    SeePlayers(g);
    if (samples_.Due(lastTick_))
        TakeSample(g);
}

PlayerSample GameStatistics::Now(const Game& g, uint8_t player) const {
    return SampleOf(g)[player];
}

GameStatistics::PlayerSamples GameStatistics::SampleOf(const Game& g) const {
    PlayerSamples players{};
    for (uint8_t p = 1; p <= MaxPlayers; ++p) {
        players[p].Credits = g.Players[p].Credits;
        players[p].TechLevel = g.Players[p].TechLevel;
    }
    for (size_t i = 1; i < UnitSlots; ++i) {
        const Unit& u = g.Units[i];
        if (u.Active != 0 && !u.Falling && u.Owner <= MaxPlayers)
            players[u.Owner].Alive[kinds_[u.UnitType]] += 1;
    }
    return players;
}

void GameStatistics::TakeSample(const Game& g) {
    samples_.Add(SampleOf(g));
}

// Notes the shots whose flight ended since the last tick, and remembers them all as they are.
void GameStatistics::SeeShots(const Game& g) {
    blastCount_ = 0;
    for (size_t k = 0; k < ShotSlots; ++k) {
        if (ShotEnded(g.Projectiles[k], shots_[k]))
            NoteEndedShot(shots_[k]);
    }
    shots_ = g.Projectiles;
}

// Whether the shot the last tick left in a slot has ended its flight: gone, or its slot taken
// by a new shot (every tick of flight takes one from its time left).
bool GameStatistics::ShotEnded(const Projectile& now, const Projectile& before) {
    return before.Active &&
           (!now.Active || now.TimeLeft != before.TimeLeft - 1 || now.Attacker != before.Attacker ||
            now.Target != before.Target || now.WeaponType != before.WeaponType);
}
// Keeps, for the unit an ended shot was aimed at, whose the nearest such shot was; and the
// blasts that may have reached others.
void GameStatistics::NoteEndedShot(const Projectile& s) {
    const uint8_t by = OwnerOf(s.Attacker);
    const int16_t radius = blastRadius_[s.WeaponType];
    if (radius > 0) {
        const float reach = radius + Length1(s.Velocity);
        blasts_[static_cast<size_t>(blastCount_++)] = Blast{s.Position, reach * reach, by};
    }
    if (s.Target < 1 || s.Target >= static_cast<int16_t>(UnitSlots))
        return;
    const size_t target = static_cast<size_t>(s.Target);
    const float d = DistanceSquared(s.Position, units_[target].Position);
    if (shotAtStamp_[target] == stamp_ && !(d < shotAtDistance_[target]))
        return;
    shotAtStamp_[target] = stamp_;
    shotAtBy_[target] = by;
    shotAtDistance_[target] = d;
}

// Whose the unit in a slot was at the last tick.
uint8_t GameStatistics::OwnerOf(int16_t unit) const {
    if (unit < 1 || unit >= static_cast<int16_t>(UnitSlots))
        return UnknownPlayer;
    const uint8_t owner = units_[static_cast<size_t>(unit)].Owner;
    return owner <= MaxPlayers ? owner : UnknownPlayer;
}

// Whether a unit in play, as `now` holds it, is the one the last tick left in its slot (`s`).
// A slot freed in a tick can be taken again in that same tick, so a unit in play in both is not
// always the same unit: a new one has another owner or type, no experience, no fall, full
// health, and stands where it was made.
inline bool GameStatistics::SameUnit(const Unit& unit, const UnitSeen& now,
                                     const UnitSeen& s) const {
    if (now.Owner != s.Owner || now.Experience < s.Experience || (s.Falling && !now.Falling))
        return false;
    if (now.UnitType != s.UnitType)
        return deploysTo_[s.UnitType] == now.UnitType;
    if (now.HitPoints > s.HitPoints + healing_[now.UnitType])
        return false;
    if (now.Experience > 0)
        return true;
    const float moved = Length1({now.Position.x - s.Position.x, now.Position.y - s.Position.y,
                                 now.Position.z - s.Position.z});
    return moved <= Length1(unit.Velocity) + Length1(unit.Push) + MoveSlack;
}

// Tells the units lost, built, hitting and harvesting since the last tick, and remembers them
// all as they are.
void GameStatistics::SeeUnits(const Game& g) {
    lossCount_ = 0;
    earnedNow_.fill(0);
    for (size_t i = 1; i < UnitSlots; ++i) {
        const Unit& unit = g.Units[i];
        UnitSeen& s = units_[i];
        if (unit.Active == 0 && s.Active == 0)
            continue;
        // Read once: what is written below might otherwise be taken to change the game.
        UnitSeen now;
        now.Position = unit.Position;
        now.Experience = unit.Experience;
        now.HitPoints = unit.HitPoints;
        now.Target = unit.Target;
        now.Active = unit.Active;
        now.Falling = unit.Falling;
        now.Owner = unit.Owner;
        now.UnitType = unit.UnitType;
        now.Cargo = unit.Cargo;
        now.Mode = unit.Mode;
        const bool same = s.Active != 0 && now.Active != 0 && SameUnit(unit, now, s);
        // A unit shot down is lost when it starts to fall, not again when it strikes the ground.
        if (s.Active != 0 && !s.Falling && !(same && !now.Falling))
            losses_[static_cast<size_t>(lossCount_++)] =
                Loss{s.Position, static_cast<int16_t>(i), s.Owner, UnknownPlayer};
        if (now.Active != 0 && now.Owner <= MaxPlayers) {
            if (!same) {
                totals_[now.Owner].Built += 1;
                downedBy_[i] = UnknownPlayer;
            } else {
                // Every hit that names its attacker pays it experience: it hit what it attacks.
                if (now.Experience > s.Experience &&
                    (now.Mode == ModeAttacking || s.Mode == ModeAttacking)) {
                    NoteHit(now.Target, now.Owner);
                    NoteHit(s.Target, now.Owner);
                }
                // The hold fills a quark at a time, and empties all at once at the Core.
                if (now.Cargo != s.Cargo && kinds_[now.UnitType] == HarvesterUnit) {
                    if (now.Cargo > s.Cargo) {
                        totals_[now.Owner].Harvested += now.Cargo - s.Cargo;
                    } else {
                        earnedNow_[now.Owner] += s.Cargo;
                        totals_[now.Owner].Harvested += now.Cargo;
                    }
                }
            }
        }
        s = now;
    }
}

// The first unit seen hitting a target this tick names whose unit hit it.
void GameStatistics::NoteHit(int16_t target, uint8_t by) {
    if (target < 1 || target >= static_cast<int16_t>(UnitSlots))
        return;
    const size_t t = static_cast<size_t>(target);
    if (hitStamp_[t] != stamp_) {
        hitStamp_[t] = stamp_;
        hitBy_[t] = by;
    }
}

// Whose unit destroyed the victim, as far as the state tells: a unit that gained experience
// this tick while attacking it; else the shot aimed at it that ended nearest to it; else the
// nearest blast of an ended shot that reached it.
uint8_t GameStatistics::Cause(const Loss& loss) const {
    const size_t v = static_cast<size_t>(loss.Unit);
    if (hitStamp_[v] == stamp_)
        return hitBy_[v];
    if (shotAtStamp_[v] == stamp_)
        return shotAtBy_[v];
    uint8_t by = UnknownPlayer;
    float best = 0;
    for (int32_t n = 0; n < blastCount_; ++n) {
        const Blast& blast = blasts_[static_cast<size_t>(n)];
        const float d = DistanceSquared(blast.Position, loss.Position);
        if (d <= blast.ReachSquared && (by == UnknownPlayer || d < best)) {
            by = blast.By;
            best = d;
        }
    }
    return by;
}

void GameStatistics::CountLosses(const Game& g) {
    for (int32_t n = 0; n < lossCount_; ++n) {
        Loss& loss = losses_[static_cast<size_t>(n)];
        loss.By = Cause(loss);
        const Unit& u = g.Units[loss.Unit];
        if (u.Active != 0 && u.Falling)
            downedBy_[static_cast<size_t>(loss.Unit)] = loss.By;
    }
    // A defeated player's units fall with its Core, to whoever destroyed it.
    for (uint8_t p = 1; p <= MaxPlayers; ++p) {
        if (!inGame_[p] || g.Players[p].InGame)
            continue;
        uint8_t coreBy = UnknownPlayer;
        for (int32_t n = 0; n < lossCount_; ++n) {
            if (losses_[static_cast<size_t>(n)].Unit == g.Players[p].CoreUnit)
                coreBy = losses_[static_cast<size_t>(n)].By;
        }
        for (int32_t n = 0; n < lossCount_; ++n) {
            Loss& loss = losses_[static_cast<size_t>(n)];
            if (loss.Owner == p && loss.By == UnknownPlayer)
                loss.By = coreBy;
        }
    }
    for (int32_t n = 0; n < lossCount_; ++n) {
        const Loss& loss = losses_[static_cast<size_t>(n)];
        if (loss.Owner < 1 || loss.Owner > MaxPlayers)
            continue;
        totals_[loss.Owner].Lost += 1;
        destroyedBy_[loss.By][loss.Owner] += 1;
        if (loss.By != UnknownPlayer && loss.By != loss.Owner)
            totals_[loss.By].Destroyed += 1;
    }
}

// The players' purses and tech levels. Whatever left a purse this tick beyond what came in at
// the Core was spent (a refund counts against it); a defeat empties it without buying anything.
void GameStatistics::SeePlayers(const Game& g) {
    for (uint8_t p = 1; p <= MaxPlayers; ++p) {
        const Player& player = g.Players[p];
        totals_[p].Earned += earnedNow_[p];
        if (inGame_[p] && !player.InGame)
            defeatedAt_[p] = g.Tick;
        else
            totals_[p].Spent += static_cast<double>(credits_[p]) + earnedNow_[p] -
                                static_cast<double>(player.Credits);
        credits_[p] = player.Credits;
        inGame_[p] = player.InGame;
    }
}
