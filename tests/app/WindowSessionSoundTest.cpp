// The game's sound in the window: every tick shown is heard, M mutes and unmutes it and says
// so over the picture for a second, and the pause and a window without the focus silence it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BusyGame.h"
#include "app/FakeWindow.h"
#include "app/Records.h"
#include "app/SessionSound.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr const char* SoundOff = "Sound off - M turns it on";
constexpr const char* SoundOn = "Sound on";

// What reached the platform's output, and when.
class HeardOutput final : public AudioOutput {
  public:
    explicit HeardOutput(const FakeHost*& host) : host_(host) {}

    struct Batch {
        uint32_t At = 0;
        int32_t Frames = 0;
        bool Sounding = false;
    };
    std::vector<Batch> Batches;
    std::vector<uint32_t> Silenced;

    void Play(const StereoFrame* frames, int32_t count) override {
        Batch b{host_->Now, count, false};
        for (int32_t i = 0; i < count; ++i)
            b.Sounding = b.Sounding || frames[i].Left != 0 || frames[i].Right != 0;
        Batches.push_back(b);
    }
    void Silence() override { Silenced.push_back(host_->Now); }

    int32_t BatchesBetween(uint32_t from, uint32_t to, bool sounding) const {
        int32_t n = 0;
        for (const Batch& b : Batches)
            n += b.At >= from && b.At < to && (!sounding || b.Sounding) ? 1 : 0;
        return n;
    }

  private:
    const FakeHost*& host_;
};

struct SoundFixture : ::testing::Test {
    const FakeHost* clock = nullptr;
    HeardOutput output{clock};
    PictureCanvas picture;
    std::vector<std::pair<uint32_t, std::string>> notices;  // what each picture said of the sound

    void Listen(FakeHost& host) {
        clock = &host;
        host.OnPresent = [this, &host] {
            const std::string said = picture.Shows(SoundOff)  ? SoundOff
                                     : picture.Shows(SoundOn) ? SoundOn
                                                              : "";
            notices.emplace_back(host.Now, said);
        };
    }
    // What the pictures presented from `from` up to `to` said of the sound, each told once.
    std::vector<std::string> NoticesBetween(uint32_t from, uint32_t to) const {
        std::vector<std::string> said;
        for (const auto& [at, text] : notices)
            if (at >= from && at < to && (said.empty() || said.back() != text))
                said.push_back(text);
        return said;
    }
};

TEST_F(SoundFixture, MutingPausingAndLosingTheFocusSilenceTheGame) {
    NullCanvas blank;
    BusyGame busy(blank, true, 12000);
    FakeHost host;
    Listen(host);
    host.KeyAt(1500, KeyM);
    host.KeyAt(2800, KeyM);
    host.KeyAt(4000, KeyP);
    host.KeyAt(5000, KeyP);
    host.FocusAt(6000, false);
    host.FocusAt(6500, true);
    host.KeyAt(7000, KeyP);
    host.CloseAfter = 8000;
    auto sound = std::make_unique<SessionSound>(output, SoundSettings{});
    WindowSession session(host, picture, busy.devices);
    session.HearWith(*sound);
    session.PlayOn(std::move(busy.g), nullptr);
    RunSession(session, host);

    // Every tick shown but the first, from which the sound listens, handed over one tick's frames.
    int32_t frames = 0;
    for (const HeardOutput::Batch& b : output.Batches)
        frames += b.Frames;
    EXPECT_EQ(frames, (session.CurrentGame().Tick - 1) * AudioFramesPerTick);
    // The battle sounds, then M mutes it and M again brings it back.
    EXPECT_GT(output.BatchesBetween(1000, 1500, true), 10);
    EXPECT_GT(output.BatchesBetween(1525, 2800, false), 50);
    EXPECT_EQ(output.BatchesBetween(1525, 2800, true), 0);
    EXPECT_GT(output.BatchesBetween(2825, 4000, true), 10);
    // Nothing while paused, by P or by the lost focus.
    EXPECT_EQ(output.BatchesBetween(4025, 5000, false), 0);
    EXPECT_EQ(output.BatchesBetween(6025, 7000, false), 0);
    EXPECT_GT(output.BatchesBetween(7025, 8000, true), 10);
    // What was queued went at once: on M, on P and on losing the focus.
    EXPECT_EQ(output.Silenced, (std::vector<uint32_t>{1500, 4000, 6000}));
    // The runner says so for a second of play.
    EXPECT_EQ(NoticesBetween(0, 1500), std::vector<std::string>{""});
    EXPECT_EQ(NoticesBetween(1500, 2550), (std::vector<std::string>{SoundOff, ""}));
    EXPECT_EQ(NoticesBetween(2800, 4000), (std::vector<std::string>{SoundOn, ""}));
}

TEST_F(SoundFixture, MutedFromTheStartMAlonePlaysTheSound) {
    NullCanvas blank;
    BusyGame busy(blank, true, 4000);
    FakeHost host;
    Listen(host);
    host.KeyAt(2000, KeyM);
    host.CloseAfter = 3000;
    SoundSettings settings;
    settings.Muted = true;
    auto sound = std::make_unique<SessionSound>(output, settings);
    WindowSession session(host, picture, busy.devices);
    session.HearWith(*sound);
    session.PlayOn(std::move(busy.g), nullptr);
    RunSession(session, host);
    EXPECT_GT(output.BatchesBetween(0, 2000, false), 30);
    EXPECT_EQ(output.BatchesBetween(0, 2000, true), 0);
    EXPECT_GT(output.BatchesBetween(2025, 3000, true), 10);
    EXPECT_FALSE(sound->Muted());
}

// A record watched: only the ticks shown are heard, a fresh game after seeking back is heard
// from where it stands, and the window without the focus is silent while the replay goes on.
TEST_F(SoundFixture, AReplayIsHeardTickByTickShown) {
    const InputScript record = ParseRecord(
        RecordOf("1 key LeftAlt down\n2 key Digit3 down\n4 key Digit3 up\n6 key Digit3 down\n"
                 "8 key Digit3 up\n9 key LeftAlt up\n# end 2000\n"));
    FakeHost host;
    Listen(host);
    host.KeyAt(1500, KeyDigit3);  // four ticks a frame
    host.KeyAt(2500, KeyHome);    // back to the first tick of a fresh game
    host.FocusAt(3000, false);    // the replay goes on, unheard
    host.FocusAt(4000, true);
    host.KeyAt(5000, KeyDigit5);  // as fast as it goes, to the end
    FakeInputDevices viewer;
    auto sound = std::make_unique<SessionSound>(output, SoundSettings{});
    WindowSession session(host, picture, viewer);
    session.HearWith(*sound);
    session.Watch(std::make_unique<Game>(), record, "watched.txt", nullptr);
    RunSession(session, host);
    ASSERT_EQ(session.Ended(), SessionEnd::RecordEnded);
    // One tick's frames for each picture shown, but the first after each start and those
    // without the focus.
    const int32_t shown = picture.Frames;
    const int32_t unfocused = output.BatchesBetween(3000, 4000, false);
    EXPECT_EQ(unfocused, 0);
    EXPECT_LT(static_cast<int32_t>(output.Batches.size()), shown - 2);
    EXPECT_GT(static_cast<int32_t>(output.Batches.size()), shown - 60);
    for (const HeardOutput::Batch& b : output.Batches)
        EXPECT_EQ(b.Frames, AudioFramesPerTick);
    EXPECT_EQ(output.Silenced, std::vector<uint32_t>{3000});
}

}  // namespace
