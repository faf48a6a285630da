/*
 * Checks how a game's outcome is judged and how the end screen shows it. One table of endings
 * feeds both the outcome test and the title test: each row runs on a game of its own, which is
 * then judged or drawn. Titles are compared pixel by pixel on a PixelCanvas, because they leave no
 * text call to look for, while the table of figures is read back from the text calls a
 * RecordingCanvas keeps. That last test has the statistics take in the final destruction before it
 * draws, and takes its expected figures from the same game and statistics.
 */
#include "app/EndScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EndScreenDrawing.h"
#include "app/GameStatistics.h"
#include "app/WatchedGame.h"
#include "interface/FakeInputDevices.h"
#include "math/Numeric.h"
#include "raster/Glyphs.h"
#include "raster/PixelCanvas.h"
#include "render/RecordingCanvas.h"
#include "shell/Game.h"

namespace {

// A row's function changes a game that has just opened, and the result is what gets judged. Where
// the title is null, ShowsVictoryOrDefeat skips the row and the colour is not used.
struct Ending {
    const char* what;
    std::function<void(WatchedGame&)> how;
    GameOutcome outcome;
    const char* title;  // nullptr: the title of a game not decided
    uint32_t colour;
};

const Ending Endings[] = {
    {"the opening", [](WatchedGame&) {}, GameOutcome::Undecided, nullptr, 0},
    {"one computer player defeated", [](WatchedGame& w) { w.DestroyCore(Computer1); },
     GameOutcome::Undecided, nullptr, 0},
    {"both computer players defeated",
     [](WatchedGame& w) {
         w.DestroyCore(Computer1);
         w.DestroyCore(Computer2);
     },
     GameOutcome::Victory, "Victory", end_screen::VictoryColour},
    {"the human player defeated", [](WatchedGame& w) { w.DestroyCore(Kelvorn); },
     GameOutcome::Defeat, "Defeat", end_screen::DefeatColour},
    {"everyone defeated, the human player among them",
     [](WatchedGame& w) {
         // The first two calls alone make a victory, as the row for both computer players shows;
         // losing the human player's Core as well must turn it into a defeat.
         w.DestroyCore(Computer1);
         w.DestroyCore(Computer2);
         w.DestroyCore(Kelvorn);
     },
     GameOutcome::Defeat, "Defeat", end_screen::DefeatColour},
};

TEST(EndScreen, TheOutcomeOfAGame) {
    for (const Ending& e : Endings) {
        WatchedGame w;
        e.how(w);
        EXPECT_EQ(OutcomeOf(*w.g, *w.stats), e.outcome) << e.what;
    }
}

// The title is drawn in blocks, not as text: its pixels are those of the word alone.
TEST(EndScreen, ShowsVictoryOrDefeat) {
    // Only rows 0 to 69 are compared, so anything lower on the screen in the title's colour does
    // not count as a difference.
    constexpr int32_t TitleBottom = 70;
    for (const Ending& e : Endings) {
        if (e.title == nullptr)
            continue;
        WatchedGame w;
        e.how(w);
        auto screen = std::make_unique<PixelCanvas>();
        DrawEndScreen(*screen, *w.g, *w.stats, "");
        auto word = std::make_unique<PixelCanvas>();
        end_screen::DrawLargeText(*word, 400, end_screen::TitleTop, e.title, e.colour);
        // With differ alone, two canvases without any title would agree and pass; the floor on lit
        // rules that out.
        int32_t lit = 0, differ = 0;
        for (int32_t y = 0; y < TitleBottom; ++y) {
            for (int32_t x = 0; x < PixelCanvas::Width; ++x) {
                const bool inWord = word->PixelAt(x, y) == e.colour;
                lit += inWord ? 1 : 0;
                differ += inWord != (screen->PixelAt(x, y) == e.colour) ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 500) << e.what;
        EXPECT_EQ(differ, 0) << e.what;
    }
}

// The title is the bold 12-point text three times as large: each of its pixels is the middle of
// a three by three square of the same colour, and a slope's steps are filled in, so that the
// word is lit beyond those squares only where two of them meet corner to corner.
TEST(EndScreen, TheTitleIsTheGameTextThreeTimesAsLargeWithItsStepsFilledIn) {
    const BakedFont& font = FontFor(12, true, false);
    constexpr uint32_t Lit = 0x00FFFFFF;
    for (const char* word : {"Victory", "Defeat", "Summary", "/"}) {
        SCOPED_TRACE(word);
        auto large = std::make_unique<PixelCanvas>();
        end_screen::DrawLargeText(*large, 400, end_screen::TitleTop, word, Lit);
        // Where the squares of a word blown up in blocks would stand, and which are lit.
        auto blocks = std::make_unique<PixelCanvas>();
        // Half the enlarged width to the left of 400 centres the word: a text 50 wide is 150 when
        // enlarged, so the pen starts at 325.
        int64_t pen = 400 - TextWidth(font, word) * 3 / 2;
        const int64_t baseline = end_screen::TitleTop + int64_t{font.Ascent} * 3;
        int32_t middlesWrong = 0;
        // Read as unsigned, a character can never become a negative index into the glyph table.
        for (const unsigned char c : std::string(word)) {
            const Glyph& glyph = (*font.Glyphs)[c];
            for (int32_t r = 0; r < glyph.Height; ++r) {
                for (int32_t x = 0; x < glyph.Width; ++x) {
                    // The shift is done before the mask, so this tests bit x, counted from the
                    // lowest, for the pixel x columns from the glyph's left edge.
                    const bool set = (font.Rows[glyph.FirstRow + r] >> x & 1u) != 0;
                    // With Left 1 and x 2 the square covers pen + 9 to pen + 11, and its middle is
                    // pen + 10. Top is counted upwards from the baseline: with Top 9, row 0 starts
                    // 27 pixels above it.
                    const int32_t left = static_cast<int32_t>(pen + (glyph.Left + x) * 3);
                    const int32_t top = static_cast<int32_t>(baseline + (r - glyph.Top) * 3);
                    if (set)
                        blocks->FillBox(left, top, left + 3, top + 3, Lit);
                    // Counts errors both ways: a set pixel whose middle is dark, and a clear one
                    // whose middle the smoothing has lit.
                    middlesWrong += (large->PixelAt(left + 1, top + 1) == Lit) != set ? 1 : 0;
                }
            }
            pen += glyph.Advance * 3;
        }
        EXPECT_EQ(middlesWrong, 0);
        int32_t filled = 0, lost = 0;
        for (int32_t y = 0; y < PixelCanvas::Height; ++y) {
            for (int32_t x = 0; x < PixelCanvas::Width; ++x) {
                const bool inBlocks = blocks->PixelAt(x, y) == Lit;
                const bool inLarge = large->PixelAt(x, y) == Lit;
                // Compared over the whole canvas. As the middles were checked above, a lost pixel
                // can only lie on the rim of its square.
                filled += inLarge && !inBlocks ? 1 : 0;
                lost += inBlocks && !inLarge ? 1 : 0;
            }
        }
        // Every word here has slopes or curves: their steps are smoothed both ways.
        EXPECT_GT(filled, 0);
        EXPECT_GT(lost, 0);
    }
}

TEST(EndScreen, GameTimes) {
    struct Row {
        int32_t ticks;
        const char* text;
    };
    // A second is 40 ticks and a part of one is dropped, so 39 ticks still read 0:00. 754 seconds
    // are 12 * 60 + 34, and hours appear from 3600 seconds on.
    const Row rows[] = {{0, "0:00"},
                        {39, "0:00"},
                        {40, "0:01"},
                        {40 * 59, "0:59"},
                        {40 * 60, "1:00"},
                        {40 * 754, "12:34"},
                        {40 * 3600, "1:00:00"},
                        {40 * 3661 + 39, "1:01:01"}};
    for (const Row& r : rows)
        EXPECT_EQ(end_screen::TimeText(r.ticks).View(), r.text) << r.ticks;
}

// Each player's row holds its figures, in its colour; whose units destroyed whose stands
// beneath.
TEST(EndScreen, TheTableHoldsEachPlayersFigures) {
    WatchedGame w;
    OrderUnit(*w.g, Kelvorn, PlasmaTank);
    for (int i = 0; i < 120; ++i) {
        RunTick(*w.g);
        w.stats->AfterTick(*w.g);
    }
    const int16_t core = w.g->Players[Computer2].CoreUnit;
    for (int16_t i = 1; i <= 300; ++i) {
        Unit& u = w.g->Units[i];
        if (u.Active != 0 && u.Owner == Kelvorn && u.UnitType == PlasmaTank) {
            // The tank is set attacking the Core before the damage is dealt, so that the state
            // shows whose doing the destruction was.
            u.Mode = ModeAttacking;
            u.Target = core;
            DamageUnit(*w.g, core, 30000, 0, 0, false, i);
        }
    }
    w.Seen();
    RecordingCanvas canvas;
    DrawEndScreen(canvas, *w.g, *w.stats, "N  new game");
    const auto texts = [&](uint32_t colour) {
        std::vector<std::string> found;
        for (const CanvasCall& c : canvas.Calls) {
            if (c.Kind == CallKind::Text && c.Colour == colour)
                found.push_back(c.Text);
        }
        return found;
    };
    const auto has = [](const std::vector<std::string>& found, const std::string& text) {
        return std::find(found.begin(), found.end(), text) != found.end();
    };
    const PlayerTotals& t = w.stats->Totals(Kelvorn);
    ASSERT_EQ(t.Built, 1);
    // Only the Core is hit, but Computer 2's three anti-air platforms fall with it.
    ASSERT_EQ(t.Destroyed, 4);
    const std::vector<std::string> kelvorn = texts(end_screen::PlayerColour(*w.g, Kelvorn));
    // Credits go through FloorLong but Spent through RoundLong; the screen must treat each the
    // same way, or a fraction would make the texts differ.
    for (const std::string& text :
         {std::string("Kelvorn"), std::string("by Kelvorn"),
          NumberText(FloorLong(w.g->Players[Kelvorn].Credits)), NumberText(RoundLong(t.Spent)),
          NumberText(t.Built), NumberText(t.Destroyed)})
        EXPECT_TRUE(has(kelvorn, text)) << text;
    EXPECT_TRUE(has(texts(end_screen::PlayerColour(*w.g, Computer2)), "of Computer 2"));
    EXPECT_TRUE(has(texts(end_screen::HeadingColour), "by other causes"));
    // The 120 ticks run above, at 40 a second, give 0:03 for both times.
    EXPECT_TRUE(
        has(texts(end_screen::HeadingColour), "Game time 0:03 - Computer 2 defeated at 0:03"));
    EXPECT_TRUE(has(texts(end_screen::TextColour), "N  new game"));
    // A row for each player who took part, its name first in bold.
    int32_t names = 0;
    // Computer 2 is defeated by now but keeps its row, so three names are expected.
    for (const CanvasCall& c : canvas.Calls)
        names += c.Kind == CallKind::Text && c.Style.PointSize == 10 && c.Style.Bold ? 1 : 0;
    EXPECT_EQ(names, 3);
}

}  // namespace
