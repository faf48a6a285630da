// Watching a record with the replay controls: wherever seeking, stepping and the speeds lead,
// the picture shown is the recorded game's at that tick; taking it over makes it the player's,
// and a new record of it replays whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "app/FakeWindow.h"
#include "app/InputRecorder.h"
#include "app/Records.h"
#include "app/ReplayCheck.h"
#include "app/ReplayControl.h"
#include "app/StateDump.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr int32_t RecordTicks = 2500;

// The state hash at each of `ticks` when `script` plays straight through.
std::map<int32_t, uint64_t> StraightHashes(const InputScript& script, std::set<int32_t> ticks) {
    std::map<int32_t, uint64_t> hashes;
    ReplayedGame straight(script);
    Game& g = *straight.g;
    if (ticks.count(0) != 0)
        hashes[0] = StateHash(g);
    while (g.Tick < *ticks.rbegin()) {
        RunTick(g);
        if (ticks.count(g.Tick) != 0)
            hashes[g.Tick] = StateHash(g);
    }
    return hashes;
}

class WatchFixture : public ::testing::Test {
  protected:
    // One record for every test: a busy player's game of a minute and more.
    static void SetUpTestSuite() {
        recordText_ = new std::string(
            RecordOf("2 mouse 250 180\n12 key Right down\n70 key Right up\n110 button 0 down\n"
                     "112 mouse 30 20\n118 button 0 up\n260 key Down down\n900 key Down up\n"
                     "1500 key LeftAlt down\n1500 key Digit3 down\n1502 key Digit3 up\n"
                     "1502 key LeftAlt up\n2100 mouse -40 10\n# end 2500\n"));
    }
    static void TearDownTestSuite() { delete recordText_; }

    void SetUp() override { record = ParseRecord(*recordText_); }

    // A session watching `record` in a window that opens at 0 on the clock, playing it in `g`.
    void Watch(std::unique_ptr<Game> g = std::make_unique<Game>(),
               InputRecorder* recorder = nullptr) {
        session.reset();
        host = std::make_unique<FakeHost>(0);
        session = std::make_unique<WindowSession>(*host, picture, viewer);
        session->Watch(std::move(g), record, fileName, recorder);
    }
    void Run() { RunSession(*session, *host); }
    Game& game() { return session->CurrentGame(); }

    static std::string* recordText_;
    InputScript record;
    const std::string fileName = "watched.txt";
    std::unique_ptr<FakeHost> host;
    PictureCanvas picture;
    FakeInputDevices viewer;
    std::unique_ptr<WindowSession> session;
};

std::string* WatchFixture::recordText_ = nullptr;

TEST_F(WatchFixture, SeekingAndSteppingShowTheRecordedGameAtEveryTickTheyReach) {
    Watch();
    struct Press {
        uint32_t at;
        uint8_t key;
    };
    const Press presses[] = {
        {500, KeySpace},     {1100, KeyPeriod}, {1200, KeyPeriod}, {1300, KeyPeriod},
        {2000, KeyRight},    {2500, KeyLeft},   {3000, KeyLeft},   {3500, KeyPageUp},
        {4000, KeyPageDown}, {4500, KeyRight},  {5000, KeyRight},  {5000, KeyRight},
        {5500, KeyHome},     {6000, KeyPeriod}, {6500, KeySpace},
    };
    for (const Press& p : presses)
        host->KeyAt(p.at, p.key);
    std::vector<int32_t> shown;
    std::map<int32_t, uint64_t> hashes;
    host->OnPresent = [&] {
        if (!session->Paused())
            return;
        if (shown.empty() || shown.back() != game().Tick)
            shown.push_back(game().Tick);
        hashes[game().Tick] = StateHash(game());
    };
    host->CloseAfter = 7000;
    Run();
    // Paused from the start; three steps; 10 s on and back, and back again to the first tick;
    // a minute on and back; 10 s on, then twice more from where the seek was going; the start;
    // one step.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 3, 403, 3, 1, 2401, 1, 401, 1201, 1, 2}));
    std::set<int32_t> ticks(shown.begin(), shown.end());
    EXPECT_EQ(StraightHashes(record, ticks), hashes);
    // Going on from there at the game's pace.
    EXPECT_EQ(session->Ended(), SessionEnd::Closed);
    EXPECT_EQ(game().Tick, 2 + 20);
    EXPECT_FALSE(session->Replay()->Check().Drifted());
}

TEST_F(WatchFixture, OneToFourRunOneTwoFourOrEightTicksEvery25MsAndFiveAllItCan) {
    for (int32_t speed = 0; speed < 4; ++speed) {
        Watch();
        host->KeyAt(500, DigitKey(speed + 1));
        host->CloseAfter = 2001;
        Run();
        EXPECT_EQ(session->Replay()->Speed(), static_cast<ReplaySpeed>(speed));
        EXPECT_EQ(game().Tick, 40 << speed) << "key " << speed + 1;
    }
    Watch();
    host->KeyAt(500, KeyDigit5);
    Run();
    // The clock does not move while ticks run here, so the whole record fits in one pass.
    EXPECT_EQ(session->Ended(), SessionEnd::RecordEnded);
    EXPECT_EQ(game().Tick, RecordTicks);
    EXPECT_LT(host->Now, 1100u);
    EXPECT_EQ(session->Replay()->Check().CheckpointsMatched(), record.Checkpoints.size());
    // And the game is left at its end as the record has it.
    EXPECT_EQ(StateHash(game()), record.Checkpoints.back().Hash);
}

TEST_F(WatchFixture, TickListenersHearEveryTickSeenOrNotAndTheFreshGameAfterASeekBack) {
    struct Heard final : TickListener {
        std::vector<std::pair<int32_t, bool>> ticks;  // the game's tick, and whether it was seen
        void AfterTick(const Game& g, bool seen) override { ticks.emplace_back(g.Tick, seen); }
    } heard;
    Watch();
    session->ListenToTicks(heard);
    host->KeyAt(1100, KeyRight);   // 10 s on, unseen on the way
    host->KeyAt(1300, KeyHome);    // back to the first tick of a fresh game
    host->KeyAt(1500, KeyDigit5);  // then as fast as it goes, to the record's end
    Run();
    ASSERT_EQ(session->Ended(), SessionEnd::RecordEnded);
    // Tick after tick, from the first, starting again once; every seen tick drew a frame.
    std::vector<int32_t> startedAgainAfter;
    int seen = 0;
    for (size_t i = 0; i < heard.ticks.size(); ++i) {
        const int32_t tick = heard.ticks[i].first;
        if (i == 0 || tick != heard.ticks[i - 1].first + 1) {
            ASSERT_EQ(tick, 1) << i;
            if (i > 0)
                startedAgainAfter.push_back(heard.ticks[i - 1].first);
        }
        seen += heard.ticks[i].second ? 1 : 0;
    }
    ASSERT_EQ(startedAgainAfter.size(), 1u);
    EXPECT_GT(startedAgainAfter[0], ReplayControl::ShortSeek);
    EXPECT_EQ(heard.ticks.back().first, RecordTicks);
    EXPECT_EQ(seen, picture.Frames);
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, static_cast<int>(heard.ticks.size()));
}

TEST_F(WatchFixture, TheBarShowsOnAKeyAndFadesThreeSecondsAfterButNotWhilePaused) {
    Watch();
    host->KeyAt(1500, KeyDigit2);
    host->KeyAt(6000, KeySpace);
    host->KeyAt(9000, KeyDigit3);
    struct Shown {
        uint32_t at;
        bool bar, paused;
        std::vector<uint32_t> colours;
    };
    std::vector<Shown> shown;
    host->OnPresent = [&] {
        const std::string progress =
            std::to_string(game().Tick) + " / " + std::to_string(RecordTicks);
        // The bar's two boxes are the last drawn.
        const std::vector<uint32_t>& boxes = picture.BoxColours;
        const std::vector<uint32_t> bar(boxes.end() - std::min<size_t>(2, boxes.size()),
                                        boxes.end());
        shown.push_back({host->Now, picture.Shows(progress), picture.Shows("paused"), bar});
        if (shown.back().bar) {
            EXPECT_TRUE(picture.Shows(host->Now < 9000 ? "2x" : "4x")) << host->Now;
        }
    };
    host->CloseAfter = 9500;
    Run();
    const std::vector<uint32_t>* full = nullptr;
    for (const Shown& s : shown) {
        const bool expected = (s.at >= 1500 && s.at < 5000) || s.at >= 6000;
        EXPECT_EQ(s.bar, expected) << s.at;
        EXPECT_EQ(s.paused, s.at >= 6000 && s.bar) << s.at;
        if (!s.bar)
            continue;
        if (full == nullptr)
            full = &s.colours;
        // At full strength for three seconds, and again while paused; fading for half a second.
        const bool fading = s.at > 4500 && s.at < 5000;
        EXPECT_EQ(s.colours == *full, !fading) << s.at;
    }
    EXPECT_EQ(shown.back().at, 9000u);
}

TEST_F(WatchFixture, EscapeStopsWatchingAltF4ClosesAndADriftOnTheWayOfASeekStopsThere) {
    Watch();
    host->KeyAt(1500, KeyEscape);
    Run();
    EXPECT_EQ(session->Ended(), SessionEnd::Stopped);
    EXPECT_EQ(game().Tick, 500 / 25 - 1);
    EXPECT_TRUE(host->Closed);

    // Alt+F4 closes the window, whichever the keys of the game watched may be.
    Watch();
    host->OnEvents = [&] { viewer.Keys[KeyLeftAlt] = host->Now >= 1500 ? 0x80 : 0; };
    host->KeyAt(1500, KeyF4);
    Run();
    EXPECT_EQ(session->Ended(), SessionEnd::Closed);
    EXPECT_EQ(game().Tick, 500 / 25 - 1);
    EXPECT_TRUE(host->Closed);

    for (ScriptCheckpoint& checkpoint : record.Checkpoints) {
        if (checkpoint.Tick == 500)
            checkpoint.Hash ^= 1;
    }
    Watch();
    host->KeyAt(1100, KeyRight);
    host->KeyAt(1100, KeyRight);
    Run();
    EXPECT_EQ(session->Ended(), SessionEnd::Drifted);
    EXPECT_EQ(game().Tick, 500);
    EXPECT_NE(session->Replay()->Check().Report().find("drifted from the record at tick 500: "),
              std::string::npos)
        << session->Replay()->Check().Report();
}

TEST_F(WatchFixture, EnterTakesOverAndTheNewRecordHoldsTheReplayThenThePlayer) {
    const std::filesystem::path file = TempFile("taken-over.txt");
    auto watched = std::make_unique<Game>();
    InputRecorder recorder(watched->Tick);
    std::string error;
    ASSERT_TRUE(recorder.Create(file.string(), error)) << error;
    Watch(std::move(watched), &recorder);
    // Nothing the viewer holds reaches the replay. Enter takes over, and counts as released
    // for the player until let go, so it calls no meteor; Right pressed after it is the
    // player's.
    host->OnEvents = [&] {
        viewer.Keys[KeyLeftShift] = DownBit;
        viewer.Keys[KeyEnter] = host->Now >= 2000 && host->Now < 2300 ? DownBit : 0;
        viewer.Keys[KeyRight] = host->Now >= 2500 ? DownBit : 0;
    };
    host->KeyAt(1500, KeyRight);  // a seek forward and back again: the record starts afresh
    host->KeyAt(1600, KeyLeft);
    host->KeyAt(2000, KeyEnter);
    std::vector<std::pair<int32_t, uint64_t>> shown;
    bool enterSeen = false, rightSeen = false;
    host->OnPresent = [&] {
        if (!session->Replay()->TakenOver() && game().Tick > 0 && game().Tick % 10 == 0)
            shown.emplace_back(game().Tick, StateHash(game()));
        enterSeen = enterSeen || game().Keys[KeyEnter];
        rightSeen = rightSeen || game().Keys[KeyRight];
    };
    host->CloseAfter = 3000;
    Run();
    ASSERT_TRUE(session->Replay()->TakenOver());
    const int32_t takenOverAt = session->Replay()->TakenOverAt();
    EXPECT_GT(takenOverAt, 0);
    EXPECT_LT(takenOverAt, 60);
    EXPECT_FALSE(enterSeen);
    EXPECT_TRUE(rightSeen);
    EXPECT_EQ(session->Ended(), SessionEnd::Closed);
    ASSERT_TRUE(CloseRecord(recorder, game(), std::cerr));

    std::set<int32_t> ticks;
    for (const auto& [t, hash] : shown)
        ticks.insert(t);
    ASSERT_FALSE(ticks.empty());
    const std::map<int32_t, uint64_t> straight = StraightHashes(record, ticks);
    for (const auto& [t, hash] : shown)
        EXPECT_EQ(hash, straight.at(t)) << "tick " << t;

    // The new record: the old one's input and checkpoints up to the take-over, then the
    // player's: the recorded player's Right let go at once (the player holds nothing the game
    // sees), then pressed again; played back whole it is the same game to its end.
    const InputScript taken = ParseRecord(ReadFile(file));
    std::vector<std::tuple<int32_t, uint8_t, bool>> after;
    for (const ScriptEvent& e : taken.Events) {
        if (e.Tick > takenOverAt)
            after.emplace_back(e.Kind == ScriptEventKind::Key ? e.Tick : -1, e.Code, e.Down);
    }
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], std::make_tuple(takenOverAt + 1, KeyRight, false));
    EXPECT_EQ(std::get<1>(after[1]), KeyRight);
    EXPECT_TRUE(std::get<2>(after[1]));
    size_t old = 0;
    for (const ScriptCheckpoint& c : taken.Checkpoints) {
        if (c.Tick > takenOverAt)
            break;
        ASSERT_LT(old, record.Checkpoints.size());
        EXPECT_EQ(c.Tick, record.Checkpoints[old].Tick);
        EXPECT_EQ(c.Hash, record.Checkpoints[old].Hash);
        ++old;
    }
    EXPECT_EQ(ReplayWhole(taken)->Tick, game().Tick);
    std::filesystem::remove(file);
}

// A long seek shows how far it has got; Escape stops it where it is, with the game shown there,
// and only a second Escape stops watching.
TEST_F(WatchFixture, ASeekShowsHowFarItHasGotAndEscapeStopsItWhereItIs) {
    Watch();
    TickCost cost(*host);
    session->ListenToTicks(cost);
    host->KeyAt(1100, KeyPageUp);  // a minute on: 2400 ticks at 20 a pass
    host->KeyAt(1300, KeyEscape);
    host->KeyAt(2000, KeyEscape);
    const std::string seeking = "Seeking \x85 ";
    std::vector<int> shares;
    int32_t stoppedAt = 0;
    uint64_t stoppedHash = 0;
    host->OnPresent = [&] {
        // The picture is not drawn afresh while a seek goes on: the newest box is on top.
        bool seekShown = false;
        int share = 0;
        for (const std::string& text : picture.Texts) {
            if (text.rfind(seeking, 0) == 0) {
                share = std::atoi(text.c_str() + seeking.size());
                seekShown = true;
            }
        }
        if (seekShown)
            shares.push_back(share);
        if (host->Now > 1300 && stoppedAt == 0 && !seekShown && !shares.empty()) {
            stoppedAt = game().Tick;
            stoppedHash = StateHash(game());
        }
    };
    Run();
    ASSERT_GT(shares.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_LT(shares.back(), 100);
    EXPECT_GT(stoppedAt, 100);
    EXPECT_LT(stoppedAt, 2000);
    EXPECT_EQ(StraightHashes(record, {stoppedAt})[stoppedAt], stoppedHash);
    EXPECT_EQ(session->Ended(), SessionEnd::Stopped);
    EXPECT_LT(game().Tick, stoppedAt + 40);  // watched on from there at the game's pace
}

}  // namespace
