// The game's sounds, each synthesised from a recipe (a patch): one or two tones gliding in
// pitch, noise, a filter, an envelope, and what the size of the event and its own hash change
// in it. A voice plays one note of one sound; the mixer runs up to MaxVoices of them.
#pragma once

#include <array>
#include <cstdint>

#include "audio/Synth.h"

// Every sound the game makes; Patches holds one row for each, in this order.
enum class SoundKind : uint8_t {
    PlasmaShot,
    CannonShot,
    MissileShot,
    LaserShot,
    BombDrop,
    GunShot,
    Explosion,
    Debris,
    Bounce,
    CriticalHit,
    AircraftFalling,
    UnitLost,
    OwnUnitLost,  // one of the human player's own
    ConstructionComplete,
    TechLevelReached,
    ResearchPaused,  // for want of credits
    MeteorWarning,
    MeteorImpact,
    SquadSelected,
    ButtonPressed,
    CloakOn,
    CloakOff,
    ScatterRadius,  // the scatter radius growing
    Count
};

enum class Wave : uint8_t { None, Sine, Triangle, Square, Saw };
enum class FilterShape : uint8_t { None, LowPass, BandPass, HighPass };

// A sound's recipe. Levels are percent of full scale, frequencies Hz, times milliseconds.
struct Patch {
    struct Tone {
        Wave Shape;
        int16_t StartHz;  // the pitch glides from here
        int16_t EndHz;    // to here, evenly in cents, over the sound's length
        uint8_t Level;
    };
    struct Overtone {
        Wave Shape;
        int16_t Cents;  // above the tone, following its glide
        uint8_t Level;
    };
    struct Colour {
        uint8_t NoiseLevel;
        FilterShape Filter;  // over tones and noise together
        int16_t StartCutoff;
        int16_t EndCutoff;
        uint8_t Resonance;  // 0 none, up to 90: rings at the cutoff
    };
    struct Envelope {
        int16_t AttackMs;
        int16_t LengthMs;  // attack included
        uint8_t Curve;     // of the decay: 1 straight, 2 and 3 ever quicker at first
    };
    struct Motion {
        int16_t VibratoTenthsHz;
        int16_t VibratoCents;
        uint8_t Crackle;  // 0, or percent of the noise's grains that sound: it crackles
    };
    struct Notes {
        uint8_t Count;                 // 1..4, each a voice of its own
        std::array<int16_t, 4> Cents;  // each note above the first
        int16_t ApartMs;
    };
    // What the event's size changes, by sixteenths of a doubling away from ReferenceSize.
    struct Scaling {
        uint8_t ReferenceSize;
        int16_t CentsPerDoubling;  // pitch (negative: bigger is lower)
        int8_t LengthPerDoubling;  // percent
        int8_t LevelPerDoubling;   // percent
    };
    // What the event's hash varies, either way.
    struct Spread {
        int16_t Cents;
        uint8_t Timbre;  // percent of the overtone's level and of the cutoff
    };

    Tone Main;
    Overtone Second;
    Colour Sound;
    Envelope Shape;
    Motion Wobble;
    Notes Chord;
    Scaling BySize;
    Spread ByHash;
    uint8_t Level;
};

const Patch& PatchOf(SoundKind kind);

// Frames synthesised with the same pitches, cutoff and envelope ramp.
constexpr int32_t StretchFrames = 40;

// One note of one sound, playing. Everything is whole numbers, levels and gains in Q15.
struct Voice {
    bool Active = false;
    SoundKind Kind = SoundKind::PlasmaShot;
    uint8_t Note = 0;      // which of its patch's notes
    bool Fresh = false;    // started since the last mix
    int16_t X = 0, Y = 0;  // where it was placed, for merging the events of one tick
    int32_t Delay = 0;     // frames before it sounds
    int32_t Age = 0;       // frames sounded
    int32_t Envelope = 0;  // its envelope at its age, Q15, kept as it ages
    int32_t Attack = 0;    // frames
    int32_t Length = 0;    // frames
    uint8_t Curve = 1;
    int32_t StartCents = 0, EndCents = 0;
    int32_t OvertoneCents = 0;
    int32_t VibratoCents = 0;
    uint32_t VibratoStep = 0;  // phase step per frame
    uint32_t TonePhase = 0, OvertonePhase = 0, VibratoPhase = 0;
    Wave ToneShape = Wave::None, OvertoneShape = Wave::None;
    int32_t ToneLevel = 0, OvertoneLevel = 0, NoiseLevel = 0;
    FilterShape Filter = FilterShape::None;
    int32_t StartCutoff = 0, EndCutoff = 0;  // Hz
    int32_t Damping = 0;                     // Q14: 2 is none, towards 0 rings
    int32_t Low = 0, Band = 0;               // the filter's state
    uint32_t Noise = 1;
    int32_t Crackle = 0;         // percent
    int32_t Grain = synth::One;  // this grain's level, while it crackles
    int32_t GainLeft = 0, GainRight = 0;
};

// What starts a voice: the note of a patch, its size, its variation and its placement.
struct VoiceStart {
    SoundKind Kind = SoundKind::PlasmaShot;
    uint8_t Note = 0;
    uint8_t Size = 0;
    uint32_t Hash = 0;
    int32_t GainLeft = 0, GainRight = 0;  // Q15, placement and loudness included
    int16_t X = 0, Y = 0;
};

// The peak level of a patch at a size, Q15, before placement.
int32_t PatchLevel(SoundKind kind, uint8_t size);
void StartVoice(Voice& v, const VoiceStart& start);
// How loud the voice is now, Q15 of its peak: full until it has risen, then its decay.
int32_t EnvelopeNow(const Voice& v);
// Adds `frames` frames of each of the `count` voices into the mix (left, right, 32 bits each),
// a stretch at a time, ending those that are done. The voices must be sounding: none still
// waiting to start.
void RenderVoices(Voice* const* voices, int32_t count, int32_t* left, int32_t* right,
                  int32_t frames);
