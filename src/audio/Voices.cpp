// The sounds' recipes, one row per sound, and the synthesis of a voice in whole numbers.
#include "audio/Voices.h"

#include <algorithm>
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
    v.Envelope = EnvelopeAt(v, 0);
}

int32_t EnvelopeNow(const Voice& v) {
    return v.Delay > 0 || v.Age < v.Attack ? One : v.Envelope;
}

namespace {

// What a stretch of frames needs of its voice, worked out once for the stretch: pitch, cutoff
// and envelope hold across it, the envelope ramped so that it never steps.
struct Stretch {
    uint32_t ToneStep = 0, OvertoneStep = 0;
    int32_t Cutoff = 0;           // the filter's coefficient, Q14
    int32_t Level = 0, Step = 0;  // the envelope and its step per frame, Q23
    int32_t EndLevel = 0;         // the envelope after the stretch, Q15
};

Stretch StartStretch(Voice& v, int32_t n) {
    Stretch s;
    int32_t cents = Glide(v, v.StartCents, v.EndCents);
    if (v.VibratoCents != 0) {
        cents += v.VibratoCents * synth::Sine(v.VibratoPhase) >> 15;
        v.VibratoPhase += v.VibratoStep * static_cast<uint32_t>(n);
    }
    s.ToneStep = synth::PhaseStep(cents);
    s.OvertoneStep = synth::PhaseStep(cents + v.OvertoneCents);
    int32_t cutoff = Glide(v, v.StartCutoff, v.EndCutoff);
    cutoff =
        cutoff < LowestCutoff ? LowestCutoff : (cutoff > HighestCutoff ? HighestCutoff : cutoff);
    // 2 sin(pi fc / fs) in Q14 is sin(pi fc / fs) in Q15.
    s.Cutoff = synth::SineTable.Values[cutoff * synth::SineSize / (2 * 48000)];
    const int32_t startLevel = v.Envelope;
    s.EndLevel = EnvelopeAt(v, v.Age + n);
    s.Level = startLevel << 8;
    const int32_t rise = (s.EndLevel - startLevel) * 256;
    // A whole stretch is divided by a constant, which the compiler does without dividing.
    s.Step = n == StretchFrames ? rise / StretchFrames : rise / n;
    if (v.Crackle > 0) {
        const uint32_t r = synth::NextNoise(v.Noise);
        v.Grain =
            static_cast<int32_t>(r % 100) < v.Crackle ? 16384 + static_cast<int32_t>(r >> 18) : 0;
    }
    return s;
}

// (a x) >> 14 and (a x) >> 15, rounded down as a 64-bit product would be, in 32 bits: x split
// into its high part and its low bits. For 0 <= a <= 2^15 and |x| < 2^22.
inline int32_t MulShift14(int32_t a, int32_t x) {
    return a * (x >> 14) + (a * (x & 16383) >> 14);
}

inline int32_t MulShift15(int32_t a, int32_t x) {
    return a * (x >> 15) + (a * (x & 32767) >> 15);
}

// All ones when `yes`, else nought.
inline int32_t MaskOf(bool yes) {
    return -static_cast<int32_t>(yes);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QF_WIDE_VECTORS 1
// The sine table widened to 32 bits, which vectors of lanes load from more readily.
struct WideSineData {
    std::array<int32_t, synth::SineSize> Values{};
};

constexpr WideSineData MakeWideSine() {
    WideSineData table{};
    for (int32_t i = 0; i < synth::SineSize; ++i)
        table.Values[i] = synth::SineTable.Values[i];
    return table;
}

constexpr WideSineData WideSine = MakeWideSine();

inline int32_t SineOfLane(uint32_t phase) {
    return WideSine.Values[phase >> (32 - synth::SineBits)];
}
#else
inline int32_t SineOfLane(uint32_t phase) {
    return synth::Sine(phase);
}
#endif

// A wave times its level, as one formula for every shape, so that voices of different shapes
// are worked out side by side without a branch. With t the saw (the phase's top 16 bits less
// 32768) and h all ones in the first half of the turn, the waves are t (saw),
// 32767 + h - 2 (t ^ h) (triangle), -22000 - 44000 h (square, below full height, as a square
// sounds louder than a sine of the same peak) and the sine table's: each is
// Offset + Slope u - (Fold & h) with u the saw, the saw folded or the sine, and the level
// taken into the three. The sum is the exact product of the wave and its level, which fits.
struct WaveTerms {
    int32_t Offset, Slope, Fold;  // for a level of one
    int32_t Folded;               // all ones: u is t ^ h
    int32_t Sine;                 // all ones: u is the sine
    int32_t Sounding;             // all ones: the phase moves on
};

// By Wave.
constexpr WaveTerms TermsOfShape[] = {
    {0, 0, 0, 0, 0, 0},             // None
    {0, 1, 0, 0, -1, -1},           // Sine
    {32767, -2, 1, -1, 0, -1},      // Triangle
    {-22000, 0, -44000, 0, 0, -1},  // Square
    {0, 1, 0, 0, 0, -1},            // Saw
};
static_assert(std::size(TermsOfShape) == static_cast<size_t>(Wave::Saw) + 1,
              "a row of terms for every wave");

constexpr int32_t LaneGroup = 8;             // voices worked on at once
constexpr int32_t MaxLanes = 3 * LaneGroup;  // voices in one call
constexpr int32_t FilterLimit = 1 << 20;     // the filter's state stays within this
constexpr int32_t SourceLimit = 1 << 17;     // the voice before its envelope
constexpr int32_t FullGrain = One;           // a voice that does not crackle

// The voices of one call, a lane each, every quantity in its own row so that the compiler can
// work on the lanes side by side.
struct Lanes {
    struct Waves {
        uint32_t Phase[MaxLanes], Step[MaxLanes];
        int32_t Offset[MaxLanes], Slope[MaxLanes], Fold[MaxLanes], Folded[MaxLanes], Sine[MaxLanes];
    };
    Waves Tone, Overtone;
    uint32_t Noise[MaxLanes];
    int32_t NoiseOn[MaxLanes], NoiseLevel[MaxLanes], Grain[MaxLanes];
    int32_t Cutoff[MaxLanes], Damping[MaxLanes], Low[MaxLanes], Band[MaxLanes];
    // Which of the filter's outputs is heard, or the voice unfiltered: masks.
    int32_t LowPass[MaxLanes], BandPass[MaxLanes], HighPass[MaxLanes], Unfiltered[MaxLanes];
    int32_t Level[MaxLanes], Step[MaxLanes], EndLevel[MaxLanes];
    int32_t GainLeft[MaxLanes], GainRight[MaxLanes];
};

void LoadWave(Lanes::Waves& w, int32_t l, Wave shape, int32_t level, uint32_t phase,
              uint32_t step) {
    const WaveTerms& terms = TermsOfShape[static_cast<size_t>(shape)];
    w.Phase[l] = phase;
    w.Step[l] = step & static_cast<uint32_t>(terms.Sounding);
    w.Offset[l] = terms.Offset * level;
    w.Slope[l] = terms.Slope * level;
    w.Fold[l] = terms.Fold * level;
    w.Folded[l] = terms.Folded;
    w.Sine[l] = terms.Sine;
}

void LoadLane(Lanes& s, int32_t l, Voice& v, int32_t frames) {
    const Stretch stretch = StartStretch(v, frames);
    LoadWave(s.Tone, l, v.ToneShape, v.ToneLevel, v.TonePhase, stretch.ToneStep);
    LoadWave(s.Overtone, l, v.OvertoneShape, v.OvertoneLevel, v.OvertonePhase,
             stretch.OvertoneStep);
    s.Noise[l] = v.Noise;
    s.NoiseOn[l] = MaskOf(v.NoiseLevel != 0);
    s.NoiseLevel[l] = v.NoiseLevel;
    s.Grain[l] = v.Crackle > 0 ? v.Grain : FullGrain;
    // Unfiltered, a cutoff of nought leaves the filter's state as it is, and its output unused.
    const bool filtered = v.Filter != FilterShape::None;
    s.Cutoff[l] = filtered ? stretch.Cutoff : 0;
    s.Damping[l] = filtered ? v.Damping : 0;
    s.Low[l] = v.Low;
    s.Band[l] = v.Band;
    s.LowPass[l] = MaskOf(v.Filter == FilterShape::LowPass);
    s.BandPass[l] = MaskOf(v.Filter == FilterShape::BandPass);
    s.HighPass[l] = MaskOf(v.Filter == FilterShape::HighPass);
    s.Unfiltered[l] = MaskOf(!filtered);
    s.Level[l] = stretch.Level;
    s.Step[l] = stretch.Step;
    s.EndLevel[l] = stretch.EndLevel;
    s.GainLeft[l] = v.GainLeft;
    s.GainRight[l] = v.GainRight;
}

// A lane that adds nothing.
void ClearLane(Lanes& s, int32_t l) {
    LoadWave(s.Tone, l, Wave::None, 0, 0, 0);
    LoadWave(s.Overtone, l, Wave::None, 0, 0, 0);
    s.Noise[l] = 1;
    s.NoiseOn[l] = s.NoiseLevel[l] = 0;
    s.Grain[l] = FullGrain;
    s.Cutoff[l] = s.Damping[l] = s.Low[l] = s.Band[l] = 0;
    s.LowPass[l] = s.BandPass[l] = s.HighPass[l] = 0;
    s.Unfiltered[l] = -1;
    s.Level[l] = s.Step[l] = s.EndLevel[l] = s.GainLeft[l] = s.GainRight[l] = 0;
}

void StoreLane(const Lanes& s, int32_t l, Voice& v, int32_t frames) {
    v.TonePhase = s.Tone.Phase[l];
    v.OvertonePhase = s.Overtone.Phase[l];
    v.Noise = s.Noise[l];
    v.Low = s.Low[l];
    v.Band = s.Band[l];
    v.Age += frames;
    v.Envelope = s.EndLevel[l];
    if (v.Age >= v.Length)
        v.Active = false;
}

// A lane's wave times its level, >> 15, and its phase a frame on. Without `Sines`, no lane of
// the group plays a sine, and the table is not read.
template <bool Sines>
__attribute__((always_inline)) inline int32_t NextWave(Lanes::Waves& w, int32_t l) {
    const uint32_t phase = w.Phase[l];
    w.Phase[l] = phase + w.Step[l];
    const int32_t saw = static_cast<int32_t>(phase >> 16) - 32768;
    const int32_t firstHalf = saw >> 31;
    int32_t u = saw ^ (firstHalf & w.Folded[l]);
    if (Sines)
        u = (SineOfLane(phase) & w.Sine[l]) | (u & ~w.Sine[l]);
    // Wrapping in unsigned arithmetic on the way; the sum itself fits.
    const uint32_t product = static_cast<uint32_t>(w.Offset[l]) +
                             static_cast<uint32_t>(w.Slope[l]) * static_cast<uint32_t>(u) -
                             static_cast<uint32_t>(w.Fold[l] & firstHalf);
    return static_cast<int32_t>(product) >> 15;
}

// Each frame's sums of the lanes, a group's lanes apart: added up across the groups first, and
// across the lanes once.
struct LaneSums {
    int32_t Left[StretchFrames][LaneGroup];
    int32_t Right[StretchFrames][LaneGroup];
};

// Every frame of one group of lanes, the lanes side by side: the same arithmetic, step for
// step, as a voice synthesised alone.
template <bool ToneSines, bool OvertoneSines>
__attribute__((always_inline)) inline void RenderGroup(Lanes& s, int32_t first, LaneSums& sums,
                                                       int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        for (int32_t l = first; l < first + LaneGroup; ++l) {
            int32_t x = NextWave<ToneSines>(s.Tone, l);
            x += NextWave<OvertoneSines>(s.Overtone, l);

            uint32_t r = s.Noise[l];
            synth::NextNoise(r);
            s.Noise[l] = (r & static_cast<uint32_t>(s.NoiseOn[l])) |
                         (s.Noise[l] & ~static_cast<uint32_t>(s.NoiseOn[l]));
            const int32_t noise = (static_cast<int32_t>(r) >> 16) * s.Grain[l] >> 15;
            x += noise * s.NoiseLevel[l] >> 15;

            // A state-variable filter: low, band and high pass at once.
            const int32_t low = Clamp(s.Low[l] + MulShift14(s.Cutoff[l], s.Band[l]), FilterLimit);
            const int32_t high = x - low - MulShift14(s.Damping[l], s.Band[l]);
            const int32_t band = Clamp(s.Band[l] + MulShift14(s.Cutoff[l], high), FilterLimit);
            s.Low[l] = low;
            s.Band[l] = band;
            x = (low & s.LowPass[l]) | (band & s.BandPass[l]) |
                (Clamp(high, FilterLimit) & s.HighPass[l]) | (x & s.Unfiltered[l]);

            x = MulShift15(s.Level[l] >> 8, Clamp(x, SourceLimit));
            s.Level[l] += s.Step[l];
            sums.Left[i][l - first] += MulShift15(s.GainLeft[l], x);
            sums.Right[i][l - first] += MulShift15(s.GainRight[l], x);
        }
    }
}

// Which of a group's waves read the sine table.
constexpr int32_t ToneSines = 1, OvertoneSines = 2;

// With `EverySine`, every group reads the sine table for every lane, as one kind of group.
template <bool EverySine>
__attribute__((always_inline)) inline void RenderGroups(Lanes& s, const int32_t* sines,
                                                        int32_t groups, int32_t* left,
                                                        int32_t* right, int32_t frames) {
    LaneSums sums{};
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t first = g * LaneGroup;
        switch (EverySine ? ToneSines | OvertoneSines : sines[g]) {
            case 0:
                RenderGroup<false, false>(s, first, sums, frames);
                break;
            case ToneSines:
                RenderGroup<true, false>(s, first, sums, frames);
                break;
            case OvertoneSines:
                RenderGroup<false, true>(s, first, sums, frames);
                break;
            default:
                RenderGroup<true, true>(s, first, sums, frames);
                break;
        }
    }
    for (int32_t i = 0; i < frames; ++i) {
        int32_t sumLeft = 0, sumRight = 0;
        for (int32_t l = 0; l < LaneGroup; ++l) {
            sumLeft += sums.Left[i][l];
            sumRight += sums.Right[i][l];
        }
        left[i] += sumLeft;
        right[i] += sumRight;
    }
}

// Elsewhere (in the page, and on processors without 256-bit vectors) one kind of group does for
// all: reading the sine table for every lane costs little more there, and the page, sent over
// the network, stays small.
void RenderGroupsPlain(Lanes& s, const int32_t* sines, int32_t groups, int32_t* left,
                       int32_t* right, int32_t frames) {
    RenderGroups<true>(s, sines, groups, left, right, frames);
}

#ifdef QF_WIDE_VECTORS
// The same, for processors with 256-bit integer vectors: a group at a time.
__attribute__((target("avx2"))) void RenderGroupsWide(Lanes& s, const int32_t* sines,
                                                      int32_t groups, int32_t* left, int32_t* right,
                                                      int32_t frames) {
    RenderGroups<false>(s, sines, groups, left, right, frames);
}
#endif

void RenderLaneGroups(Lanes& s, const int32_t* sines, int32_t groups, int32_t* left, int32_t* right,
                      int32_t frames) {
#ifdef QF_WIDE_VECTORS
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    if (wide) {
        RenderGroupsWide(s, sines, groups, left, right, frames);
        return;
    }
#endif
    RenderGroupsPlain(s, sines, groups, left, right, frames);
}

// Which waves of the voice read the sine table.
int32_t SinesOf(const Voice& v) {
    return (v.ToneShape == Wave::Sine ? ToneSines : 0) |
           (v.OvertoneShape == Wave::Sine ? OvertoneSines : 0);
}

// One stretch of at most StretchFrames frames. The voices are put in lanes by the waves they
// play, so that those with sines fill as few groups as they can.
void RenderStretch(Voice* const* voices, int32_t count, int32_t* left, int32_t* right,
                   int32_t frames) {
    Lanes s;
    for (int32_t first = 0; first < count; first += MaxLanes) {
        const int32_t used = count - first < MaxLanes ? count - first : MaxLanes;
        const int32_t groups = (used + LaneGroup - 1) / LaneGroup;
        // Those with both sines first, then a sine in the tone, in the overtone, and none.
        std::array<int32_t, MaxLanes> sines;
        std::array<int32_t, 4> next{};
        for (int32_t k = 0; k < used; ++k) {
            sines[k] = SinesOf(*voices[first + k]);
            ++next[sines[k]];
        }
        next = {next[3] + next[2] + next[1], next[3] + next[2], next[3], 0};
        std::array<Voice*, MaxLanes> lanes;
        for (int32_t k = 0; k < used; ++k)
            lanes[next[sines[k]]++] = voices[first + k];
        std::array<int32_t, MaxLanes / LaneGroup> groupSines{};
        for (int32_t l = 0; l < groups * LaneGroup; ++l) {
            if (l < used) {
                LoadLane(s, l, *lanes[l], frames);
                groupSines[l / LaneGroup] |= SinesOf(*lanes[l]);
            } else {
                ClearLane(s, l);
            }
        }
        RenderLaneGroups(s, groupSines.data(), groups, left, right, frames);
        for (int32_t l = 0; l < used; ++l)
            StoreLane(s, l, *lanes[l], frames);
    }
}

}  // namespace

void RenderVoices(Voice* const* voices, int32_t count, int32_t* left, int32_t* right,
                  int32_t frames) {
    for (int32_t done = 0; done < frames; done += StretchFrames)
        RenderStretch(voices, count, left + done, right + done,
                      std::min(StretchFrames, frames - done));
}
