// The portable, deterministic mixer: it starts the voices of the game's sound events, places
// them on the stereo picture by where they happen on the view, keeps the loudest MaxVoices,
// limits the sum so that nothing clips, and writes 16-bit stereo frames. Whole numbers only:
// the same events give the same frames, bit for bit, on every platform.
#pragma once

#include <array>
#include <cstdint>

#include "audio/Voices.h"
#include "seam/AudioOutput.h"

// One thing heard: what, how big, where on the view, and a hash of its own that varies its
// pitch and timbre.
struct SoundEvent {
    SoundKind Kind = SoundKind::PlasmaShot;
    uint8_t Size = 0;      // 16 times the base-2 logarithm of its amount: damage, radius, mass...
    bool Placed = false;   // at (X, Y); otherwise heard alike everywhere, as the interface is
    int16_t X = 0, Y = 0;  // view pixels, on the view or off it
    uint32_t Hash = 0;
};

// How loud an event is heard and how it is panned, from its place: full in the middle of the
// view, a little softer towards its edges, quiet off it and fading out further away; panned by
// x, towards the side it lies off. All Q15.
struct Placement {
    int32_t Gain = 0;
    int32_t Left = 0;
    int32_t Right = 0;
};
Placement PlaceOnView(bool placed, int32_t x, int32_t y);

// What the player sets: how loud, and whether it is heard at all.
struct SoundSettings {
    int32_t Volume = 100;  // percent
    bool Muted = false;
};

class Mixer {
  public:
    static constexpr int32_t MaxVoices = 24;
    static constexpr int32_t Ceiling = 29491;     // 90 % of full scale: the limiter holds it there
    static constexpr int32_t MergeDistance = 48;  // view pixels

    // Starts the voices of one event. Events of one kind close together within one tick sound
    // as one, a little louder; with every voice busy, the event takes the place of the quietest
    // playing voice if it is louder, and is dropped otherwise.
    void Start(const SoundEvent& event);
    // Mixes the next `count` frames into `out`.
    void Mix(StereoFrame* out, int32_t count);
    // Stops every voice at once.
    void Stop();

    void SetVolume(int32_t percent);  // 0..100
    int32_t Volume() const { return volume_; }
    // Muted, the voices play on unheard, so that unmuting picks the sound up where it is.
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

    const std::array<Voice, MaxVoices>& Voices() const { return voices_; }

  private:
    Voice* FreeVoice(int32_t loudness);

    std::array<Voice, MaxVoices> voices_{};
    int32_t limiterGain_ = 65536;  // Q16
    int32_t volume_ = 100;
    bool muted_ = false;
};
