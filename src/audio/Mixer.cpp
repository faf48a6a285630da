#include "audio/Mixer.h"

#include <algorithm>

namespace {

using synth::One;

constexpr int32_t ViewWidth = 800;
constexpr int32_t ViewHeight = 600;
constexpr int32_t PanEdge = One / 10;    // the pan at the view's left edge
constexpr int32_t CornerDistance = 500;  // from the middle of the view to a corner
constexpr int32_t OffViewGain = One * 3 / 10;
constexpr int32_t FadeDistance = 2400;  // view pixels beyond the view where sound dies away
constexpr int32_t UnityGain = 65536;    // the limiter's gain, Q16
constexpr int32_t ReleaseShift = 12;    // the limiter lets go over some 4096 frames

int32_t Loudness(const Voice& v) {
    return std::max(v.GainLeft, v.GainRight) * EnvelopeNow(v) >> 15;
}

int32_t Magnitude(int32_t x) {
    return x < 0 ? -x : x;
}

}  // namespace

Placement PlaceOnView(bool placed, int32_t x, int32_t y) {
    Placement result;
    // Pan from 0 (left) to One (right).
    int32_t pan = One / 2;
    if (!placed) {
        result.Gain = One;
    } else {
        const int32_t outX = x < 0 ? -x : (x > ViewWidth ? x - ViewWidth : 0);
        const int32_t outY = y < 0 ? -y : (y > ViewHeight ? y - ViewHeight : 0);
        if (outX == 0 && outY == 0) {
            const int64_t dx = x - ViewWidth / 2, dy = y - ViewHeight / 2;
            const int32_t d =
                std::min<int32_t>(synth::SquareRoot(dx * dx + dy * dy), CornerDistance);
            result.Gain = One - One / 4 * d / CornerDistance;
        } else {
            const int64_t ox = outX, oy = outY;
            const int32_t d = std::min<int32_t>(synth::SquareRoot(ox * ox + oy * oy), FadeDistance);
            result.Gain = OffViewGain * (FadeDistance - d) / FadeDistance;
        }
        // Across the view from PanEdge to One - PanEdge, from there to the full side beyond.
        const int32_t side = std::min(outX, ViewWidth);
        if (x < 0)
            pan = PanEdge - PanEdge * side / ViewWidth;
        else if (x > ViewWidth)
            pan = One - PanEdge + PanEdge * side / ViewWidth;
        else
            pan = One / 2 + (One / 2 - PanEdge) * (x - ViewWidth / 2) / (ViewWidth / 2);
    }
    // Equal power: cos and sin of a quarter turn times the pan.
    constexpr int32_t quarter = synth::SineSize / 4;
    result.Right = synth::SineTable.Values[pan * quarter / One];
    result.Left = synth::SineTable.Values[(One - pan) * quarter / One];
    return result;
}

void Mixer::SetVolume(int32_t percent) {
    volume_ = std::clamp(percent, 0, 100);
}

Voice* Mixer::FreeVoice(int32_t loudness) {
    Voice* quietest = nullptr;
    int32_t least = 0;
    for (Voice& v : voices_) {
        if (!v.Active)
            return &v;
        const int32_t l = Loudness(v);
        if (quietest == nullptr || l < least) {
            quietest = &v;
            least = l;
        }
    }
    return least < loudness ? quietest : nullptr;
}

void Mixer::Start(const SoundEvent& event) {
    const Placement place = PlaceOnView(event.Placed, event.X, event.Y);
    const int32_t peak = PatchLevel(event.Kind, event.Size) * place.Gain >> 15;
    if (peak <= 0)
        return;  // too far away to be heard
    const int32_t left = peak * place.Left >> 15;
    const int32_t right = peak * place.Right >> 15;
    const Patch& patch = PatchOf(event.Kind);
    if (patch.Chord.Count == 1) {
        for (Voice& v : voices_) {
            if (v.Active && v.Fresh && v.Kind == event.Kind &&
                Magnitude(v.X - event.X) <= MergeDistance &&
                Magnitude(v.Y - event.Y) <= MergeDistance) {
                v.GainLeft = std::min(One, v.GainLeft + left / 3);
                v.GainRight = std::min(One, v.GainRight + right / 3);
                return;
            }
        }
    }
    VoiceStart start;
    start.Kind = event.Kind;
    start.Size = event.Size;
    start.Hash = event.Hash;
    start.GainLeft = left;
    start.GainRight = right;
    start.X = event.X;
    start.Y = event.Y;
    for (uint8_t note = 0; note < patch.Chord.Count; ++note) {
        Voice* v = FreeVoice(std::max(left, right));
        if (v == nullptr)
            return;
        start.Note = note;
        StartVoice(*v, start);
    }
}

void Mixer::Stop() {
    for (Voice& v : voices_)
        v.Active = false;
    limiterGain_ = UnityGain;
}

void Mixer::Mix(StereoFrame* out, int32_t count) {
    const int32_t volume = muted_ ? 0 : volume_;
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(StretchFrames, count - done);
        std::array<int32_t, StretchFrames> left, right;
        left.fill(0);
        right.fill(0);
        // The voices sounding throughout the block are synthesised together; one that starts
        // within it, alone, from the frame it starts at.
        std::array<Voice*, MaxVoices> sounding;
        int32_t soundingCount = 0;
        for (Voice& v : voices_) {
            if (!v.Active)
                continue;
            if (v.Delay >= n) {
                v.Delay -= n;
            } else if (v.Delay > 0) {
                Voice* starting = &v;
                const int32_t first = v.Delay;
                v.Delay = 0;
                RenderVoices(&starting, 1, left.data() + first, right.data() + first, n - first);
            } else {
                sounding[soundingCount++] = &v;
            }
        }
        RenderVoices(sounding.data(), soundingCount, left.data(), right.data(), n);
        for (int32_t i = 0; i < n; ++i) {
            // The limiter: down at once to what keeps the louder side at the ceiling, back up
            // slowly.
            const int32_t peak = std::max(Magnitude(left[i]), Magnitude(right[i]));
            if (static_cast<int64_t>(peak) * limiterGain_ > (int64_t{Ceiling} << 16))
                limiterGain_ = static_cast<int32_t>((int64_t{Ceiling} << 16) / peak);
            const int32_t l = std::clamp(
                static_cast<int32_t>(int64_t{left[i]} * limiterGain_ >> 16), -Ceiling, Ceiling);
            const int32_t r = std::clamp(
                static_cast<int32_t>(int64_t{right[i]} * limiterGain_ >> 16), -Ceiling, Ceiling);
            // At full volume, as it is: the same, without dividing.
            out[done + i].Left = static_cast<int16_t>(volume == 100 ? l : l * volume / 100);
            out[done + i].Right = static_cast<int16_t>(volume == 100 ? r : r * volume / 100);
            if (limiterGain_ < UnityGain)
                limiterGain_ = std::min(
                    UnityGain, limiterGain_ + ((UnityGain - limiterGain_) >> ReleaseShift) + 1);
        }
        done += n;
    }
    for (Voice& v : voices_)
        v.Fresh = false;
}
