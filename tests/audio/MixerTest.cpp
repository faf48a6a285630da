// The mixer as a listener hears it: where a sound sits, which voices are kept, that nothing
// clips, the player's volume, and that every sound of the game sounds unlike the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/Mixer.h"

namespace {

using synth::One;

// Mixes a tick's worth at a time, the last block cut to what is left. The mixer carries its state
// over, so a second call on it goes on where the first stopped.
std::vector<StereoFrame> Render(Mixer& mixer, int32_t frames) {
    std::vector<StereoFrame> out(static_cast<size_t>(frames));
    for (int32_t done = 0; done < frames; done += AudioFramesPerTick)
        mixer.Mix(out.data() + done, std::min(AudioFramesPerTick, frames - done));
    return out;
}

SoundEvent Event(SoundKind kind, uint8_t size, int16_t x, int16_t y, uint32_t hash = 1) {
    SoundEvent e;
    e.Kind = kind;
    e.Size = size;
    e.Placed = true;
    e.X = x;
    e.Y = y;
    e.Hash = hash;
    return e;
}

// An event with no place set, at the size its patch takes as reference, so that kinds can be
// compared without a size or a pan of ours in the way.
SoundEvent Everywhere(SoundKind kind, uint32_t hash = 1) {
    SoundEvent e;
    e.Kind = kind;
    e.Size = PatchOf(kind).BySize.ReferenceSize;
    e.Hash = hash;
    return e;
}

// The largest magnitude on either side. Samples are widened before the absolute value, so -32768
// counts as 32768.
int32_t Peak(const std::vector<StereoFrame>& frames) {
    int32_t peak = 0;
    for (const StereoFrame& f : frames)
        peak = std::max({peak, std::abs(int32_t{f.Left}), std::abs(int32_t{f.Right})});
    return peak;
}

// The frame after the last one that is not silent.
size_t SoundingFrames(const std::vector<StereoFrame>& frames) {
    // Stays 0 when all is silent. Gaps within a sound do not end it, for the last sounding frame
    // decides.
    size_t end = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].Left != 0 || frames[i].Right != 0)
            end = i + 1;
    return end;
}

int32_t ActiveVoices(const Mixer& mixer) {
    int32_t n = 0;
    for (const Voice& v : mixer.Voices())
        n += v.Active ? 1 : 0;
    return n;
}

TEST(Mixer, PlacesASoundByWhereItIsOnTheView) {
    struct Case {
        const char* What;
        bool Placed;
        int32_t X, Y;
        int32_t LowGain, HighGain;  // Q15
        int32_t Side;               // -1 louder left, 0 centred, 1 louder right
    };
    // The bounds are ranges, not exact gains, so the falloff may be tuned within them. Even at a
    // gain of 0 the last case still has its side: the pan does not depend on being heard.
    const Case cases[] = {
        {"the interface, heard everywhere", false, 0, 0, One, One, 0},
        {"the middle of the view", true, 400, 300, One, One, 0},
        {"the left edge", true, 1, 300, One * 3 / 4, One * 9 / 10, -1},
        {"the right edge", true, 799, 300, One * 3 / 4, One * 9 / 10, 1},
        {"a corner", true, 799, 599, One * 3 / 4, One * 3 / 4 + 100, 1},
        {"just off the left", true, -10, 300, One / 4, One * 3 / 10, -1},
        {"far off the right", true, 2000, 300, One / 10, One / 5, 1},
        {"below the view", true, 400, 1500, One / 10, One / 5, 0},
        {"too far to hear", true, -4000, 300, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const Placement p = PlaceOnView(c.Placed, c.X, c.Y);
        EXPECT_GE(p.Gain, c.LowGain) << c.What;
        EXPECT_LE(p.Gain, c.HighGain) << c.What;
        const int32_t side = p.Right > p.Left ? 1 : (p.Left > p.Right ? -1 : 0);
        EXPECT_EQ(side, c.Side) << c.What;
        // Equal power: left squared and right squared make one, whatever the pan.
        const int64_t power = int64_t{p.Left} * p.Left + int64_t{p.Right} * p.Right;
        // Left and right are rounded to whole Q15 steps, so their power comes within a hundredth
        // of one rather than at it exactly.
        EXPECT_NEAR(static_cast<double>(power) / (double{One} * One), 1.0, 0.01) << c.What;
    }
    // Off the view a sound is panned further than at its edge, and quieter the further off.
    EXPECT_GT(PlaceOnView(true, -300, 300).Left, PlaceOnView(true, 0, 300).Left);
    EXPECT_GT(PlaceOnView(true, -100, 300).Gain, PlaceOnView(true, -900, 300).Gain);
}

// The gain a lone event gets, and so how loud it is against the others.
int32_t LoneGain(const SoundEvent& e) {
    // A fresh mixer has no other voice to merge with or to give way to, so the event lands in the
    // first voice. The left gain is enough to compare by when the events sit in the middle of the
    // view.
    auto mixer = std::make_unique<Mixer>();
    mixer->Start(e);
    return mixer->Voices()[0].GainLeft;
}

TEST(Mixer, KeepsTheLoudestVoices) {
    // Eight events more than there are voices, so eight must lose out whatever the order.
    constexpr int32_t Events = Mixer::MaxVoices + 8;
    struct Case {
        const char* Order;
        int32_t (*SizeAt)(int32_t i);
    };
    // Size sets the loudness. Rising, a late event has to push out the quietest voice; falling,
    // the last eight have to be turned away; the third order alternates the two, starting with
    // sizes 90 and 90 + Events - 1.
    const Case cases[] = {
        {"louder and louder", [](int32_t i) { return 90 + i; }},
        {"quieter and quieter", [](int32_t i) { return 90 + Events - i; }},
        {"up and down", [](int32_t i) { return 90 + (i % 2 == 0 ? i : Events - i); }},
    };
    for (const Case& c : cases) {
        auto mixer = std::make_unique<Mixer>();
        std::vector<int32_t> gains;
        StereoFrame frame;
        for (int32_t i = 0; i < Events; ++i) {
            const SoundEvent e = Event(SoundKind::Explosion, static_cast<uint8_t>(c.SizeAt(i)), 400,
                                       300, static_cast<uint32_t>(i));
            gains.push_back(LoneGain(e));
            mixer->Start(e);
            mixer->Mix(&frame, 1);  // one frame apart, so that they are not merged
        }
        EXPECT_EQ(ActiveVoices(*mixer), Mixer::MaxVoices) << c.Order;
        std::vector<int32_t> kept;
        for (const Voice& v : mixer->Voices())
            kept.push_back(v.GainLeft);
        // Which voice holds which event does not matter, so both lists are sorted, loudest first,
        // and the expected one is cut to the number of voices.
        std::sort(gains.rbegin(), gains.rend());
        std::sort(kept.rbegin(), kept.rend());
        gains.resize(Mixer::MaxVoices);
        EXPECT_EQ(kept, gains) << c.Order;
    }
}

TEST(Mixer, EventsOfOneKindAtOnePlaceInOneTickSoundAsOne) {
    auto mixer = std::make_unique<Mixer>();
    const SoundEvent shot = Event(SoundKind::PlasmaShot, 80, 300, 300);
    mixer->Start(shot);
    const int32_t single = mixer->Voices()[0].GainLeft;
    // Exactly MergeDistance to the side and 10 higher: the limit itself still merges.
    mixer->Start(Event(SoundKind::PlasmaShot, 80, 300 + Mixer::MergeDistance, 300 - 10));
    EXPECT_EQ(ActiveVoices(*mixer), 1) << "close by: merged";
    EXPECT_GT(mixer->Voices()[0].GainLeft, single) << "and louder";
    // This shot is as near to the second as the second was to the first across the view, yet it
    // must stay apart: a merged voice does not move to the place of the event that joined it. The
    // laser shot after it shares the first one's place exactly and differs by kind alone.
    mixer->Start(Event(SoundKind::PlasmaShot, 80, 300 + 2 * Mixer::MergeDistance, 300));
    mixer->Start(Event(SoundKind::LaserShot, 80, 300, 300));
    EXPECT_EQ(ActiveVoices(*mixer), 3) << "further off, or of another kind: apart";
    // Mixing is what ends the tick for merging, even a few frames of it. The same shot again then
    // takes a voice of its own.
    Render(*mixer, 10);
    mixer->Start(shot);
    EXPECT_EQ(ActiveVoices(*mixer), 4) << "in the next tick: apart";
}

TEST(Mixer, NothingClipsHoweverMuchSoundsAtOnce) {
    auto mixer = std::make_unique<Mixer>();
    const SoundKind loud[] = {SoundKind::MeteorImpact, SoundKind::Explosion, SoundKind::UnitLost,
                              SoundKind::CannonShot, SoundKind::CriticalHit};
    // All start in one tick, so events of the same kind could merge; taking the five kinds in turn
    // sets those of one kind 5 * 33 = 165 apart.
    for (int32_t i = 0; i < Mixer::MaxVoices; ++i)
        mixer->Start(Event(loud[i % 5], 220, static_cast<int16_t>(20 + 33 * i), 300,
                           static_cast<uint32_t>(i)));
    const std::vector<StereoFrame> frames = Render(*mixer, 2 * AudioSampleRate);
    // The limiter held the sum at its ceiling, which it reached: unlimited, it would clip.
    EXPECT_LE(Peak(frames), Mixer::Ceiling);
    // The lower bound matters as much as the upper: a mix that never came near the ceiling would
    // pass the first check without trying the limiter.
    EXPECT_GE(Peak(frames), Mixer::Ceiling - 8);
}

TEST(Mixer, TheVolumeScalesAndMutingSilences) {
    struct Case {
        int32_t Volume;
        bool Muted;
    };
    // Full volume has to come first: its frames are what the other cases are measured against.
    const Case cases[] = {{100, false}, {50, false}, {7, false}, {0, false}, {100, true}};
    std::vector<StereoFrame> full;
    for (const Case& c : cases) {
        auto mixer = std::make_unique<Mixer>();
        mixer->SetVolume(c.Volume);
        mixer->SetMuted(c.Muted);
        mixer->Start(Event(SoundKind::Explosion, 120, 200, 300));
        mixer->Start(Everywhere(SoundKind::TechLevelReached));
        const std::vector<StereoFrame> frames = Render(*mixer, AudioSampleRate);
        if (full.empty())
            full = frames;
        // The expected samples are scaled in whole numbers, which cuts towards zero: -150 at
        // volume 7 is -1050 / 100 = -10. The mixer must round the same way, for the frames are
        // compared exactly.
        const int32_t volume = c.Muted ? 0 : c.Volume;
        size_t wrong = 0;
        for (size_t i = 0; i < frames.size(); ++i)
            wrong += frames[i].Left != full[i].Left * volume / 100 ||
                     frames[i].Right != full[i].Right * volume / 100;
        EXPECT_EQ(wrong, 0u) << c.Volume << (c.Muted ? " muted" : "");
        // Muted, the sound plays on unheard.
        EXPECT_GT(ActiveVoices(*mixer), 0);
    }
    // Were the full mix silent, every scaled one would match it and the cases above would prove
    // nothing.
    EXPECT_GT(Peak(full), Mixer::Ceiling / 4);
}

TEST(Mixer, ASoundEndsInSilenceAndFreesItsVoice) {
    for (int32_t k = 0; k < static_cast<int32_t>(SoundKind::Count); ++k) {
        const SoundKind kind = static_cast<SoundKind>(k);
        auto mixer = std::make_unique<Mixer>();
        mixer->Start(Everywhere(kind));
        // A chord takes a voice for each of its notes at the start, including notes that sound
        // later.
        EXPECT_EQ(ActiveVoices(*mixer), PatchOf(kind).Chord.Count) << k;
        // Four seconds must outlast every kind, with its chord and its tail. A longer patch needs
        // more here, or the checks for silence and free voices fail.
        const std::vector<StereoFrame> frames = Render(*mixer, 4 * AudioSampleRate);
        EXPECT_GT(SoundingFrames(frames), 0u) << k;
        EXPECT_LT(SoundingFrames(frames), frames.size()) << k;
        EXPECT_EQ(ActiveVoices(*mixer), 0) << k;
    }
}

TEST(Mixer, AnEventsHashVariesItsSoundAndNothingElseDoes) {
    // A new mixer each time, so nothing but the hash can tell two renderings apart.
    auto hear = [](uint32_t hash) {
        auto mixer = std::make_unique<Mixer>();
        mixer->Start(Event(SoundKind::CannonShot, 96, 400, 300, hash));
        return Render(*mixer, AudioSampleRate / 2);
    };
    const std::vector<StereoFrame> first = hear(11), again = hear(11), other = hear(12);
    EXPECT_TRUE(std::equal(
        first.begin(), first.end(), again.begin(),
        [](StereoFrame a, StereoFrame b) { return a.Left == b.Left && a.Right == b.Right; }));
    size_t differing = 0;
    // Counted up to the end of the longer of the two; the silence after both would otherwise water
    // down the share that differs.
    const size_t sounding = std::max(SoundingFrames(first), SoundingFrames(other));
    for (size_t i = 0; i < sounding; ++i)
        differing += first[i].Left != other[i].Left ? 1 : 0;
    EXPECT_GT(differing, sounding * 9 / 10);
    // A variation, not another sound: about as long and as loud.
    EXPECT_NEAR(static_cast<double>(SoundingFrames(other)) / SoundingFrames(first), 1.0, 0.1);
    EXPECT_NEAR(static_cast<double>(Peak(other)) / Peak(first), 1.0, 0.35);
}

TEST(Mixer, ABiggerBlastIsLongerAndLouder) {
    auto hear = [](uint8_t size) {
        auto mixer = std::make_unique<Mixer>();
        mixer->Start(Event(SoundKind::Explosion, size, 400, 300));
        return Render(*mixer, 3 * AudioSampleRate);
    };
    const std::vector<StereoFrame> small = hear(50), big = hear(140);
    // Size 140 against 50 must last more than half as long again, not merely a little longer.
    EXPECT_GT(SoundingFrames(big), SoundingFrames(small) * 3 / 2);
    EXPECT_GT(Peak(big), Peak(small));
}

// The voices are synthesised side by side, grouped by the waves they play: each must sound
// exactly as it does alone, whichever voices share the mix and the lanes with it, and whether
// it starts at once or a chord's note later. Quiet, so that the limiter never acts and the mix
// is the plain sum.
TEST(Mixer, EveryVoiceSoundsAsItDoesAlone) {
    struct Case {
        const char* What;
        int32_t Events;
        int32_t FirstKind;
    };
    // The first kind shifts from case to case and wraps round at the count, so that different
    // waves share a group. The last case leaves six voices free for the further notes of its
    // chords; the check on the number of voices below tells when that no longer suffices.
    const Case cases[] = {
        {"a few", 3, 0},
        {"one group's worth and one more", 9, 4},
        {"every voice busy, chords among them", Mixer::MaxVoices - 6, 5},
    };
    constexpr int32_t Frames = AudioSampleRate;
    for (const Case& c : cases) {
        auto together = std::make_unique<Mixer>();
        // Wide sums, kept apart from the mixer: what the voices add up to with no limiter and no
        // 16-bit range in the way.
        std::vector<int64_t> sumLeft(Frames), sumRight(Frames);
        int32_t voices = 0;
        for (int32_t e = 0; e < c.Events; ++e) {
            const SoundKind kind =
                static_cast<SoundKind>((c.FirstKind + e) % static_cast<int32_t>(SoundKind::Count));
            // Far off the view, apart from each other: quiet and never merged.
            const SoundEvent event = Event(kind, 40, static_cast<int16_t>(-1200 - 100 * e), 300,
                                           static_cast<uint32_t>(7 * e + 1));
            together->Start(event);
            auto alone = std::make_unique<Mixer>();
            alone->Start(event);
            voices += ActiveVoices(*alone);
            const std::vector<StereoFrame> frames = Render(*alone, Frames);
            for (int32_t i = 0; i < Frames; ++i) {
                sumLeft[i] += frames[i].Left;
                sumRight[i] += frames[i].Right;
            }
        }
        // Had two events merged, or one lost its voice, the mix would hold other voices than the
        // sum, and comparing them would say nothing about the synthesis.
        ASSERT_EQ(ActiveVoices(*together), voices) << c.What;
        ASSERT_LE(voices, Mixer::MaxVoices) << c.What;
        const std::vector<StereoFrame> frames = Render(*together, Frames);
        int64_t peak = 0;
        size_t wrong = 0;
        for (int32_t i = 0; i < Frames; ++i) {
            // Taken from the plain sum, not from the mix: a limiter at work would hide in the mix
            // that the sum went over the ceiling.
            peak = std::max({peak, std::abs(sumLeft[i]), std::abs(sumRight[i])});
            // Exact to the sample, so a voice must be rounded as it is alone before it is added.
            // Rounding once after adding could leave frames off by one.
            wrong += frames[i].Left != sumLeft[i] || frames[i].Right != sumRight[i];
        }
        ASSERT_LT(peak, Mixer::Ceiling) << c.What << ": loud enough for the limiter";
        EXPECT_GT(peak, 0) << c.What;
        EXPECT_EQ(wrong, 0u) << c.What;
    }
}

// --- Every sound unlike the others ----------------------------------------------------------

constexpr int32_t Slices = 32;         // of 25 ms from the start
constexpr int32_t SliceFrames = 1200;  // 25 ms
// From 80 Hz up in steps of 0.6 octave: 80, 121, 184 and so on to about 7760 Hz.
constexpr int32_t Bands = 12;
// 20 dB above the floor of BandLevel, which gives -90 for silence.
constexpr double Audible = -70;  // dB

// Energy at a frequency over a stretch of samples (Goertzel), in dB with a floor.
double BandLevel(const std::vector<double>& s, size_t from, double hertz) {
    const double w = 2 * 3.14159265358979323846 * hertz / AudioSampleRate;
    const double k = 2 * std::cos(w);
    double a = 0, b = 0;
    // The recurrence resonates at the wanted frequency; a and b end as its last two states, from
    // which the energy follows without a full transform.
    for (size_t i = from; i < from + SliceFrames; ++i) {
        const double c = s[i] + k * a - b;
        b = a;
        a = c;
    }
    // Divided by the square of the length, so the level does not depend on how long a slice is: a
    // full-scale sine at the frequency gives about a quarter, -6 dB. The 1e-9 added next keeps the
    // logarithm finite on silence.
    const double power = (a * a + b * b - k * a * b) / (SliceFrames * SliceFrames);
    return 10 * std::log10(power + 1e-9);
}

// What a sound is: how its spectrum goes over its first 800 ms.
std::vector<double> Fingerprint(SoundKind kind) {
    // The kinds share the default hash and have no place, so what differs between two prints comes
    // from the kinds themselves.
    auto mixer = std::make_unique<Mixer>();
    mixer->Start(Everywhere(kind));
    const std::vector<StereoFrame> frames = Render(*mixer, Slices * SliceFrames);
    std::vector<double> mono;
    for (const StereoFrame& f : frames)
        mono.push_back((f.Left + f.Right) / 65536.0);
    std::vector<double> print;
    // Slice by slice, and the bands within each: 32 * 12 = 384 levels. The same index means the
    // same moment and band in every print, which the comparison relies on.
    for (int32_t s = 0; s < Slices; ++s)
        for (int32_t b = 0; b < Bands; ++b)
            print.push_back(
                BandLevel(mono, static_cast<size_t>(s) * SliceFrames, 80 * std::exp2(b * 0.6)));
    return print;
}

TEST(Mixer, EverySoundIsUnlikeEveryOther) {
    constexpr int32_t Count = static_cast<int32_t>(SoundKind::Count);
    std::vector<std::vector<double>> prints;
    for (int32_t k = 0; k < Count; ++k)
        prints.push_back(Fingerprint(static_cast<SoundKind>(k)));
    for (int32_t a = 0; a < Count; ++a) {
        for (int32_t b = a + 1; b < Count; ++b) {
            // Compared where either sounds at all.
            double sum = 0;
            int32_t cells = 0;
            for (size_t i = 0; i < prints[a].size(); ++i) {
                // Silence common to both would pull the mean down. Ten cells 20 dB apart among 384
                // would give 3.2 dB instead of 20.
                if (std::max(prints[a][i], prints[b][i]) < Audible)
                    continue;
                sum += (prints[a][i] - prints[b][i]) * (prints[a][i] - prints[b][i]);
                ++cells;
            }
            // Two sounds with no audible cell count as alike and fail, rather than dividing by
            // zero.
            const double distance = cells == 0 ? 0 : std::sqrt(sum / cells);
            // With QF_PRINTS set in the environment, the distance of each pair is printed, to see
            // how near the limit a new or changed sound comes.
            if (getenv("QF_PRINTS"))
                printf("%d %d %.2f\n", a, b, distance);
            // Their spectra over time differ by 10 dB on the root mean square.
            EXPECT_GT(distance, 10.0) << a << " and " << b;
        }
    }
}

}  // namespace
