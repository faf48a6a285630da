// The sounds' recipes, one row per sound, and the synthesis of a voice in whole numbers.
#include "audio/Voices.h"

#include <iterator>

namespace {

using synth::One;

// Columns of a row: main tone {wave, start Hz, end Hz, level}; second tone {wave, cents above,
// level}; colour {noise level, filter, start cutoff, end cutoff, resonance}; envelope {attack
// ms, length ms, curve}; wobble {vibrato tenths of Hz, vibrato cents, crackle}; notes {count,
// cents of each, ms apart}; by size {reference size, cents, length %, level %, per doubling};
// by hash {cents, timbre %}; level.
constexpr Patch PatchRows[] = {
    // PlasmaShot: a bright shot falling fast in pitch
    {{Wave::Sine, 1500, 420, 70},
     {Wave::Square, 1200, 18},
     {12, FilterShape::LowPass, 7000, 2200, 20},
     {2, 170, 2},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {96, -250, 12, 12},
     {90, 25},
     30},
    // CannonShot: a low boom with a burst of noise
    {{Wave::Sine, 140, 45, 80},
     {Wave::Triangle, 702, 25},
     {85, FilterShape::LowPass, 3000, 250, 15},
     {1, 480, 3},
     {0, 0, 10},
     {1, {0, 0, 0, 0}, 0},
     {96, -200, 15, 10},
     {60, 20},
     50},
    // MissileShot: a rising whoosh
    {{Wave::Saw, 220, 520, 18},
     {Wave::Saw, 7, 12},
     {90, FilterShape::BandPass, 700, 3800, 55},
     {35, 650, 1},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {96, -150, 10, 8},
     {70, 25},
     32},
    // LaserShot: a buzzing zap
    {{Wave::Square, 2400, 900, 45},
     {Wave::Saw, 703, 30},
     {0, FilterShape::LowPass, 6500, 1800, 30},
     {1, 230, 2},
     {300, 60, 0},
     {1, {0, 0, 0, 0}, 0},
     {96, -300, 20, 12},
     {80, 30},
     26},
    // BombDrop: a falling whistle, beating
    {{Wave::Sine, 2100, 650, 65},
     {Wave::Sine, 14, 40},
     {8, FilterShape::BandPass, 2500, 900, 20},
     {90, 1100, 1},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {96, -200, 15, 8},
     {60, 15},
     22},
    // GunShot: a sharp crack
    {{Wave::Square, 520, 180, 30},
     {Wave::None, 0, 0},
     {100, FilterShape::HighPass, 1800, 700, 10},
     {0, 95, 3},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {96, -250, 20, 12},
     {120, 25},
     36},
    // Explosion: rumbling noise closing down over a low thump
    {{Wave::Sine, 95, 38, 60},
     {Wave::Triangle, 1200, 15},
     {100, FilterShape::LowPass, 3200, 160, 20},
     {2, 750, 2},
     {0, 0, 65},
     {1, {0, 0, 0, 0}, 0},
     {85, -160, 25, 12},
     {70, 20},
     48},
    // Debris: a clatter of small pieces
    {{Wave::None, 0, 0, 0},
     {Wave::None, 0, 0},
     {100, FilterShape::BandPass, 4200, 2400, 45},
     {0, 380, 1},
     {0, 0, 22},
     {1, {0, 0, 0, 0}, 0},
     {64, -100, 15, 10},
     {150, 25},
     34},
    // Bounce: a metallic ping ringing on, its partials out of tune with each other
    {{Wave::Sine, 2700, 2640, 60},
     {Wave::Sine, 1757, 40},
     {10, FilterShape::HighPass, 4500, 4500, 0},
     {0, 450, 2},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {140, 30},
     30},
    // CriticalHit: a harsh stab
    {{Wave::Saw, 190, 85, 60},
     {Wave::Square, 1902, 35},
     {75, FilterShape::LowPass, 7000, 900, 35},
     {0, 320, 2},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {80, 20},
     46},
    // AircraftFalling: a long diving whine
    {{Wave::Saw, 1700, 180, 45},
     {Wave::Sine, 1200, 30},
     {30, FilterShape::LowPass, 4000, 900, 25},
     {120, 2300, 1},
     {65, 45, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {150, 20},
     26},
    // UnitLost: a grinding break-up, metal tearing
    {{Wave::Saw, 110, 40, 40},
     {Wave::Square, 1900, 20},
     {100, FilterShape::BandPass, 1800, 350, 50},
     {2, 900, 2},
     {0, 0, 75},
     {1, {0, 0, 0, 0}, 0},
     {106, -150, 20, 12},
     {80, 20},
     52},
    // OwnUnitLost: a falling two-note alarm over the crunch
    {{Wave::Square, 392, 380, 55},
     {Wave::Sine, -1200, 40},
     {35, FilterShape::LowPass, 1700, 1200, 30},
     {6, 420, 1},
     {0, 0, 0},
     {2, {0, -400, 0, 0}, 190},
     {106, -80, 10, 5},
     {30, 15},
     34},
    // ConstructionComplete: a rising major chime
    {{Wave::Sine, 784, 784, 70},
     {Wave::Sine, 1200, 25},
     {0, FilterShape::None, 0, 0, 0},
     {3, 520, 2},
     {45, 8, 0},
     {3, {0, 400, 700, 0}, 110},
     {0, 0, 0, 0},
     {10, 10},
     26},
    // TechLevelReached: a fanfare, higher for higher levels
    {{Wave::Triangle, 523, 523, 70},
     {Wave::Square, 1200, 14},
     {0, FilterShape::LowPass, 4500, 3000, 10},
     {4, 650, 2},
     {50, 10, 0},
     {4, {0, 400, 700, 1200}, 140},
     {16, 120, 0, 0},
     {10, 10},
     30},
    // ResearchPaused: two low falling beeps
    {{Wave::Square, 440, 425, 45},
     {Wave::Square, 5, 25},
     {0, FilterShape::LowPass, 1600, 1100, 20},
     {5, 280, 1},
     {0, 0, 0},
     {2, {0, -500, 0, 0}, 230},
     {0, 0, 0, 0},
     {10, 10},
     34},
    // MeteorWarning: a wailing siren
    {{Wave::Saw, 680, 700, 45},
     {Wave::Sine, 1200, 30},
     {0, FilterShape::LowPass, 2600, 2600, 30},
     {120, 1900, 1},
     {25, 350, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {20, 15},
     40},
    // MeteorImpact: the biggest blast, long and deep
    {{Wave::Sine, 60, 24, 85},
     {Wave::Triangle, 1200, 20},
     {100, FilterShape::LowPass, 1800, 60, 35},
     {4, 2600, 2},
     {0, 0, 45},
     {1, {0, 0, 0, 0}, 0},
     {255, 0, 0, 0},
     {60, 20},
     80},
    // SquadSelected: a quick rising double blip
    {{Wave::Square, 1000, 1000, 40},
     {Wave::Sine, 1200, 30},
     {0, FilterShape::LowPass, 4000, 4000, 0},
     {1, 50, 2},
     {0, 0, 0},
     {2, {0, 702, 0, 0}, 70},
     {0, 0, 0, 0},
     {15, 10},
     26},
    // ButtonPressed: a short low tock
    {{Wave::Square, 900, 500, 60},
     {Wave::None, 0, 0},
     {0, FilterShape::LowPass, 2500, 1500, 0},
     {0, 28, 2},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {40, 20},
     24},
    // CloakOn: a shimmer rising away
    {{Wave::Sine, 280, 1600, 50},
     {Wave::Sine, 1212, 40},
     {18, FilterShape::BandPass, 900, 6500, 40},
     {160, 620, 1},
     {130, 30, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {40, 20},
     34},
    // CloakOff: the shimmer falling back
    {{Wave::Sine, 1600, 260, 50},
     {Wave::Sine, 1212, 40},
     {18, FilterShape::BandPass, 6500, 800, 40},
     {15, 460, 2},
     {130, 30, 0},
     {1, {0, 0, 0, 0}, 0},
     {0, 0, 0, 0},
     {40, 20},
     34},
    // ScatterRadius: a tick, higher as the radius grows
    {{Wave::Triangle, 420, 440, 70},
     {Wave::Sine, 1200, 20},
     {0, FilterShape::None, 0, 0, 0},
     {1, 55, 2},
     {0, 0, 0},
     {1, {0, 0, 0, 0}, 0},
     {85, 300, 0, 0},
     {8, 10},
     24},
};
static_assert(std::size(PatchRows) == static_cast<size_t>(SoundKind::Count),
              "one patch for every sound");

constexpr int32_t FramesPerMs = 48;
constexpr int32_t LowestCutoff = 20;
constexpr int32_t HighestCutoff = 7000;  // where the filter stays stable at any resonance

int32_t Percent(int32_t value, int32_t percent) {
    return static_cast<int32_t>(static_cast<int64_t>(value) * percent / 100);
}

// Hash bits as a number from -range to +range.
int32_t Spread(uint32_t bits, int32_t range) {
    if (range <= 0)
        return 0;
    return static_cast<int32_t>(bits % static_cast<uint32_t>(2 * range + 1)) - range;
}

// Percent change by size: `perDoubling` for every 16 steps away from the reference, from a
// tenth of the base up to twice it.
int32_t SizePercent(int32_t sixteenths, int32_t perDoubling) {
    const int32_t percent = 100 + perDoubling * sixteenths / 16;
    return percent < 10 ? 10 : (percent > 200 ? 200 : percent);
}

int32_t LevelOf(uint8_t percent) {
    return percent * One / 100;
}

int32_t WaveAt(Wave shape, uint32_t phase) {
    switch (shape) {
        case Wave::Sine:
            return synth::Sine(phase);
        case Wave::Triangle: {
            const int32_t p = static_cast<int32_t>(phase >> 16);
            return p < 32768 ? 2 * p - 32768 : 98303 - 2 * p;
        }
        case Wave::Square:
            // Below full height, as a square sounds louder than a sine of the same peak.
            return phase < 0x80000000u ? 22000 : -22000;
        case Wave::Saw:
            return static_cast<int32_t>(phase >> 16) - 32768;
        case Wave::None:
            break;
    }
    return 0;
}

int32_t EnvelopeAt(const Voice& v, int32_t t) {
    if (t >= v.Length)
        return 0;
    if (t < v.Attack)
        return static_cast<int32_t>(static_cast<int64_t>(One) * t / v.Attack);
    int32_t r =
        static_cast<int32_t>(static_cast<int64_t>(One) * (v.Length - t) / (v.Length - v.Attack));
    if (v.Curve >= 2)
        r = r * r >> 15;
    if (v.Curve >= 3)
        r = static_cast<int32_t>(static_cast<int64_t>(r) * r >> 15);
    return r;
}

int32_t Clamp(int32_t x, int32_t limit) {
    return x < -limit ? -limit : (x > limit ? limit : x);
}

// A value gliding from `start` to `end` over the voice's length, at age t.
int32_t Glide(const Voice& v, int32_t start, int32_t end) {
    return start + static_cast<int32_t>(static_cast<int64_t>(end - start) * v.Age / v.Length);
}

}  // namespace

const Patch& PatchOf(SoundKind kind) {
    return PatchRows[static_cast<size_t>(kind)];
}

int32_t PatchLevel(SoundKind kind, uint8_t size) {
    const Patch& p = PatchRows[static_cast<size_t>(kind)];
    return Percent(LevelOf(p.Level),
                   SizePercent(size - p.BySize.ReferenceSize, p.BySize.LevelPerDoubling));
}

void StartVoice(Voice& v, const VoiceStart& start) {
    const Patch& p = PatchRows[static_cast<size_t>(start.Kind)];
    const uint32_t h = start.Hash;
    const int32_t sixteenths = start.Size - p.BySize.ReferenceSize;
    v = Voice{};
    v.Active = true;
    v.Kind = start.Kind;
    v.Note = start.Note;
    v.Fresh = true;
    v.X = start.X;
    v.Y = start.Y;
    v.Delay = start.Note * p.Chord.ApartMs * FramesPerMs;

    const int32_t lengthMs =
        Percent(p.Shape.LengthMs, SizePercent(sixteenths, p.BySize.LengthPerDoubling));
    v.Length = lengthMs * FramesPerMs;
    if (v.Length < 2)
        v.Length = 2;
    v.Attack = p.Shape.AttackMs * FramesPerMs;
    if (v.Attack >= v.Length)
        v.Attack = v.Length - 1;
    v.Curve = p.Shape.Curve;

    const int32_t shift = p.BySize.CentsPerDoubling * sixteenths / 16 + Spread(h, p.ByHash.Cents) +
                          p.Chord.Cents[start.Note & 3];
    v.ToneShape = p.Main.Shape;
    v.StartCents = synth::CentsOfHertz(p.Main.StartHz) + shift;
    v.EndCents = synth::CentsOfHertz(p.Main.EndHz) + shift;
    v.OvertoneShape = p.Second.Shape;
    v.OvertoneCents = p.Second.Cents;
    const int32_t timbre = Spread(h >> 12, p.ByHash.Timbre);
    v.ToneLevel = LevelOf(p.Main.Level);
    v.OvertoneLevel = Percent(LevelOf(p.Second.Level), 100 + timbre);
    v.NoiseLevel = LevelOf(p.Sound.NoiseLevel);
    v.VibratoCents = p.Wobble.VibratoCents;
    // A tenth of a hertz is 2^32 / 480000 of a turn a frame.
    v.VibratoStep =
        static_cast<uint32_t>((static_cast<uint64_t>(p.Wobble.VibratoTenthsHz) << 32) / 480000);
    v.Crackle = p.Wobble.Crackle;

    v.Filter = p.Sound.Filter;
    v.StartCutoff = Percent(p.Sound.StartCutoff, 100 - timbre);
    v.EndCutoff = Percent(p.Sound.EndCutoff, 100 - timbre);
    v.Damping = 16384 - p.Sound.Resonance * 148;

    // The hash also starts the phases and the noise, so that two like sounds never cancel.
    v.Noise = h | 1;
    v.TonePhase = h * 2654435761u;
    v.OvertonePhase = v.TonePhase ^ 0x5bd1e995u;
    v.GainLeft = start.GainLeft;
    v.GainRight = start.GainRight;
}

int32_t EnvelopeNow(const Voice& v) {
    return v.Delay > 0 || v.Age < v.Attack ? One : EnvelopeAt(v, v.Age);
}

void RenderVoice(Voice& v, int32_t* left, int32_t* right, int32_t count) {
    if (!v.Active || count <= 0)
        return;
    int32_t first = 0;
    if (v.Delay > 0) {
        if (v.Delay >= count) {
            v.Delay -= count;
            return;
        }
        first = v.Delay;
        v.Delay = 0;
    }
    const int32_t n = count - first;

    // Pitch, cutoff and envelope are worked out once for the stretch; the envelope is ramped
    // across it so that it never steps.
    int32_t cents = Glide(v, v.StartCents, v.EndCents);
    if (v.VibratoCents != 0) {
        cents += v.VibratoCents * synth::Sine(v.VibratoPhase) >> 15;
        v.VibratoPhase += v.VibratoStep * static_cast<uint32_t>(n);
    }
    const uint32_t toneStep = synth::PhaseStep(cents);
    const uint32_t overtoneStep = synth::PhaseStep(cents + v.OvertoneCents);
    int32_t cutoff = Glide(v, v.StartCutoff, v.EndCutoff);
    cutoff =
        cutoff < LowestCutoff ? LowestCutoff : (cutoff > HighestCutoff ? HighestCutoff : cutoff);
    // 2 sin(pi fc / fs) in Q14 is sin(pi fc / fs) in Q15.
    const int32_t f = synth::SineTable.Values[cutoff * synth::SineSize / (2 * 48000)];
    const int32_t startLevel = EnvelopeAt(v, v.Age);
    const int32_t endLevel = EnvelopeAt(v, v.Age + n);
    int32_t level = startLevel << 8;  // Q23
    const int32_t levelStep = (endLevel - startLevel) * 256 / n;
    if (v.Crackle > 0) {
        const uint32_t r = synth::NextNoise(v.Noise);
        v.Grain =
            static_cast<int32_t>(r % 100) < v.Crackle ? 16384 + static_cast<int32_t>(r >> 18) : 0;
    }

    for (int32_t i = first; i < count; ++i) {
        int32_t s = 0;
        if (v.ToneShape != Wave::None) {
            s += WaveAt(v.ToneShape, v.TonePhase) * v.ToneLevel >> 15;
            v.TonePhase += toneStep;
        }
        if (v.OvertoneShape != Wave::None) {
            s += WaveAt(v.OvertoneShape, v.OvertonePhase) * v.OvertoneLevel >> 15;
            v.OvertonePhase += overtoneStep;
        }
        if (v.NoiseLevel != 0) {
            int32_t noise = static_cast<int32_t>(synth::NextNoise(v.Noise)) >> 16;
            if (v.Crackle > 0)
                noise = noise * v.Grain >> 15;
            s += noise * v.NoiseLevel >> 15;
        }
        if (v.Filter != FilterShape::None) {
            // A state-variable filter: low, band and high pass at once.
            v.Low = Clamp(v.Low + static_cast<int32_t>(int64_t{f} * v.Band >> 14), 1 << 20);
            const int32_t high =
                s - v.Low - static_cast<int32_t>(int64_t{v.Damping} * v.Band >> 14);
            v.Band = Clamp(v.Band + static_cast<int32_t>(int64_t{f} * high >> 14), 1 << 20);
            s = v.Filter == FilterShape::LowPass    ? v.Low
                : v.Filter == FilterShape::BandPass ? v.Band
                                                    : Clamp(high, 1 << 20);
        }
        s = Clamp(s, 1 << 17);
        s = static_cast<int32_t>(int64_t{s} * (level >> 8) >> 15);
        level += levelStep;
        left[i] += static_cast<int32_t>(int64_t{s} * v.GainLeft >> 15);
        right[i] += static_cast<int32_t>(int64_t{s} * v.GainRight >> 15);
    }
    v.Age += n;
    if (v.Age >= v.Length)
        v.Active = false;
}
