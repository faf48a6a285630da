/*
 * Paints the summary of a game onto a canvas and judges whether the game is won, lost or still
 * open. DrawEndScreen lays down the panel first and then the title, the table, the destroyed-by
 * rows and the graphs, so the order of its calls is the order of the layers. Nothing is kept
 * between draws: each figure is read afresh from Game and GameStatistics. Players are numbered
 * from 1, and those who took no part are passed over in the title, the table and the outcome
 * alike. The helpers in end_screen also serve the graphs.
 */
#include "app/EndScreen.h"

#include <algorithm>
#include <array>

#include "app/EndScreenDrawing.h"
#include "app/GameStatistics.h"
#include "math/Numeric.h"
#include "raster/Glyphs.h"
#include "shell/Game.h"

namespace end_screen {

Label TimeText(int32_t ticks) {
    const int32_t seconds = ticks / GameStatistics::TicksPerSecond;
    const int32_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    Label text;
    // Minutes get a leading zero only when hours stand before them, while seconds are padded at
    // any length: 65 seconds give "1:05" and 3725 give "1:02:05".
    if (hours > 0)
        text << hours << ":" << (minutes < 10 ? "0" : "");
    text << minutes << ":" << (rest < 10 ? "0" : "") << rest;
    return text;
}

TextStyle Style(uint8_t pointSize, bool bold, uint32_t colour, TextAlignX align) {
    TextStyle style;
    style.PointSize = pointSize;
    style.Bold = bold;
    style.Colour = colour;
    style.AlignX = align;
    return style;
}

int32_t WidthOf(std::string_view text, const TextStyle& style) {
    return static_cast<int32_t>(
        TextWidth(FontFor(style.PointSize, style.Bold, style.Italic), text));
}

uint32_t PlayerColour(const Game& g, uint8_t player) {
    return static_cast<uint32_t>(g.Players[player].Palette[1]);
}

// Enlarge's rule yields exactly nine pixels for one, so this cannot change without a new rule
// there.
constexpr int32_t TitleScale = 3;

namespace {

// A glyph's bitmap blown up three times, with the steps of its slopes and curves filled in as a
// hand would draw them larger (each pixel becomes nine, taking a neighbour's colour where two of
// its neighbours meet along an edge and the others do not), rather than as square blocks.
struct LargeGlyph {
    static constexpr int32_t MaxWidth = 32 * TitleScale;
    static constexpr int32_t MaxHeight = 64 * TitleScale;
    int32_t Width = 0;
    int32_t Height = 0;
    // Indexed by row, then column. Only the first Height rows and Width columns belong to the
    // current glyph; what lies beyond may be left over from an earlier one, since Enlarge clears
    // nothing.
    std::array<std::array<bool, MaxWidth>, MaxHeight> Set{};
};

void Enlarge(const BakedFont& font, const Glyph& glyph, LargeGlyph& large) {
    // A glyph taller than 64 rows loses its lowest ones. The width is not cut, so a glyph must be
    // at most 32 pixels wide to fit Set.
    const int32_t h = std::min<int32_t>(glyph.Height, LargeGlyph::MaxHeight / TitleScale);
    large.Width = glyph.Width * TitleScale;
    large.Height = h * TitleScale;
    // Reads one source pixel, bit 0 of a row being the leftmost. Anything outside the bitmap
    // counts as unset, so the pixels along its border need no cases of their own.
    const auto at = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < glyph.Width && y < h &&
               (font.Rows[glyph.FirstRow + y] >> x & 1u) != 0;
    };
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < glyph.Width; ++x) {
            const bool a = at(x - 1, y - 1), b = at(x, y - 1), c = at(x + 1, y - 1);
            const bool d = at(x - 1, y), e = at(x, y), f = at(x + 1, y);
            const bool g = at(x - 1, y + 1), hh = at(x, y + 1), i = at(x + 1, y + 1);
            // Each flag names a corner of pixel e by the two neighbours that meet there. It holds
            // when those two are alike and each differs from the neighbour opposite the other,
            // which marks the step of a slope; straight edges and lone pixels set no flag that
            // changes them.
            const bool db = d == b && d != hh && b != f, bf = b == f && b != d && f != hh;
            const bool dh = d == hh && d != b && hh != f, hf = hh == f && d != hh && b != f;
            // Listed row by row, with the centre always e. A corner takes its neighbour's value on
            // its flag alone, but a side pixel also needs e to differ from a far diagonal. With e
            // unset, d and b set, f and hh unset, the top left pixel is filled, and the top middle
            // one only if c is set too.
            const std::array<bool, 9> block = {
                db ? d : e, (db && e != c) || (bf && e != a) ? b : e,
                bf ? f : e, (db && e != g) || (dh && e != a) ? d : e,
                e,          (bf && e != i) || (hf && e != c) ? f : e,
                dh ? d : e, (dh && e != i) || (hf && e != g) ? hh : e,
                hf ? f : e,
            };
            // n / 3 is the row within the block and n % 3 the column, so n = 5 lands in the middle
            // row at the right.
            for (int32_t n = 0; n < 9; ++n)
                large.Set[static_cast<size_t>(y * TitleScale + n / 3)]
                         [static_cast<size_t>(x * TitleScale + n % 3)] =
                    block[static_cast<size_t>(n)];
        }
    }
}

}  // namespace

void DrawLargeText(Canvas& canvas, int32_t centreX, int32_t top, std::string_view text,
                   uint32_t colour) {
    const BakedFont& font = FontFor(12, true, false);
    // Half the enlarged width lies left of the centre: a text 50 pixels wide at normal size
    // becomes 150, and with centreX at 400 the pen starts at 325.
    int64_t pen = centreX - TextWidth(font, text) * TitleScale / 2;
    // The top of the text is turned into a baseline, because each glyph's Top is measured upwards
    // from there.
    const int64_t baseline = top + int64_t{font.Ascent} * TitleScale;
    LargeGlyph large;
    // Taken as unsigned, so a byte above 127 does not become a negative index into the glyph
    // table.
    for (const unsigned char c : text) {
        const Glyph& glyph = (*font.Glyphs)[c];
        Enlarge(font, glyph, large);
        const int64_t left = pen + int64_t{glyph.Left} * TitleScale;
        for (int32_t r = 0; r < large.Height; ++r) {
            const int64_t y = baseline - int64_t{glyph.Top} * TitleScale + r;
            const auto& row = large.Set[static_cast<size_t>(r)];
            // Each run of set pixels in a row is one line of a box.
            for (int32_t x = 0; x < large.Width;) {
                if (!row[static_cast<size_t>(x)]) {
                    ++x;
                    continue;
                }
                // Finds the end of the run, one past its last set pixel, which serves as the box's
                // far edge and as the place where the search goes on.
                int32_t end = x;
                while (end < large.Width && row[static_cast<size_t>(end)])
                    ++end;
                canvas.FillBox(static_cast<int32_t>(left + x), static_cast<int32_t>(y),
                               static_cast<int32_t>(left + end), static_cast<int32_t>(y + 1),
                               colour);
                x = end;
            }
        }
        // The advance counts even when a glyph has no pixels to draw, as with a space.
        pen += glyph.Advance * TitleScale;
    }
}

}  // namespace end_screen

using namespace end_screen;

namespace {

// The parts are stacked by fixed positions. Table rows start at 96 + 28 + 5 = 129, so three rows
// of 17 end at 180, and a fourth would reach past DestroyedTop.
constexpr int32_t SubtitleTop = 72;
constexpr int32_t TableTop = 96;
constexpr int32_t RowHeight = 17;
constexpr int32_t DestroyedTop = 194;
constexpr int32_t NameLeft = PanelLeft + 16;
constexpr int32_t NameWidth = 88;
constexpr int32_t TableRight = PanelRight - 16;
constexpr int32_t FigureWidth = 30;

// "Victory", "Defeat", or "Summary" for a game not yet decided; under it the game time and who
// was defeated when.
void DrawTitle(Canvas& canvas, const Game& g, const GameStatistics& stats) {
    const GameOutcome outcome = OutcomeOf(g, stats);
    const char* title = outcome == GameOutcome::Victory  ? "Victory"
                        : outcome == GameOutcome::Defeat ? "Defeat"
                                                         : "Summary";
    const uint32_t colour = outcome == GameOutcome::Victory  ? VictoryColour
                            : outcome == GameOutcome::Defeat ? DefeatColour
                                                             : TextColour;
    // 400 is the middle of the panel, halfway between 24 and 776.
    DrawLargeText(canvas, 400, TitleTop, title, colour);

    Label line;
    // Times are counted from StartTick, not from tick zero: a start at 500 and a defeat at 1500
    // are written as 1000 ticks of play.
    line << "Game time " << TimeText(stats.LastTick() - stats.StartTick()).View();
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p) {
        // A DefeatedAt of zero stands for a player not defeated.
        if (stats.TookPart(p) && stats.DefeatedAt(p) != 0)
            line << " - " << std::string_view(g.Players[p].Name) << " defeated at "
                 << TimeText(stats.DefeatedAt(p) - stats.StartTick()).View();
    }
    canvas.Text(400, SubtitleTop, line.View(), Style(10, false, HeadingColour, TextAlignX::Centre));
}

// The columns of the table: a heading over a group of them, their own heading, and the figure.
struct Column {
    // Empty for a column that belongs to the group begun further left.
    const char* Group;
    const char* Heading;
    // A plain function pointer, so the lambdas can capture nothing and get all they need as
    // arguments.
    int32_t (*Figure)(const Game& g, const GameStatistics& stats, uint8_t player);
};

// The order here is the order on the screen, and DrawTable takes its column count from the array.
// The declared size must match the entries: one too few would still compile and leave null
// pointers for DrawTable to follow.
const std::array<Column, 12> Columns = {{
    {"Credits", "Held",
     [](const Game& g, const GameStatistics&, uint8_t p) {
         // The credits graph rounds with FloorLong as well, so the table and the end of the line
         // agree.
         return FloorLong(g.Players[p].Credits);
     }},
    {"", "Earned",
     [](const Game&, const GameStatistics& s, uint8_t p) { return s.Totals(p).Earned; }},
    {"", "Spent",
     [](const Game&, const GameStatistics& s, uint8_t p) { return RoundLong(s.Totals(p).Spent); }},
    {"", "Quarks",
     [](const Game&, const GameStatistics& s, uint8_t p) { return s.Totals(p).Harvested; }},
    {"Units", "Built",
     [](const Game&, const GameStatistics& s, uint8_t p) { return s.Totals(p).Built; }},
    {"", "Lost", [](const Game&, const GameStatistics& s, uint8_t p) { return s.Totals(p).Lost; }},
    {"", "Destroyed",
     [](const Game&, const GameStatistics& s, uint8_t p) { return s.Totals(p).Destroyed; }},
    {"Tech", "level",
     [](const Game& g, const GameStatistics&, uint8_t p) {
         return int32_t{g.Players[p].TechLevel};
     }},
    {"Alive now", "Fighting",
     [](const Game& g, const GameStatistics& s, uint8_t p) {
         return int32_t{s.Now(g, p).Alive[FightingUnit]};
     }},
    {"", "Harvesters",
     [](const Game& g, const GameStatistics& s, uint8_t p) {
         return int32_t{s.Now(g, p).Alive[HarvesterUnit]};
     }},
    {"", "Aircraft",
     [](const Game& g, const GameStatistics& s, uint8_t p) {
         return int32_t{s.Now(g, p).Alive[AircraftUnit]};
     }},
    {"", "Structures",
     [](const Game& g, const GameStatistics& s, uint8_t p) {
         return int32_t{s.Now(g, p).Alive[StructureUnit]};
     }},
}};

// Works in two passes, first measuring the columns, then placing them. The right edges found for
// the headings are kept in rights and used again for each player's figures, which therefore line
// up beneath.
void DrawTable(Canvas& canvas, const Game& g, const GameStatistics& stats) {
    const TextStyle group = Style(8, true, HeadingColour);
    const TextStyle heading = Style(8, false, HeadingColour, TextAlignX::Right);
    // Each column as wide as its heading, or as five digits, and the room left shared out
    // between them.
    std::array<int32_t, Columns.size()> widths{};
    int32_t room = TableRight - (NameLeft + NameWidth);
    for (size_t n = 0; n < Columns.size(); ++n) {
        widths[n] = std::max(WidthOf(Columns[n].Heading, heading), FigureWidth);
        room -= widths[n];
    }
    // With all twelve columns at 30 pixels, 632 - 360 = 272 is left and the gap is 22. The cast
    // keeps the division signed, so that headings too wide for the room give a negative number,
    // which becomes 2, and not a huge unsigned one.
    const int32_t gap = std::max<int32_t>(room / static_cast<int32_t>(Columns.size()), 2);
    std::array<int32_t, Columns.size()> rights{};
    int32_t left = NameLeft + NameWidth;
    for (size_t n = 0; n < Columns.size(); ++n) {
        const Column& column = Columns[n];
        rights[n] = left + gap + widths[n];
        // The group's name starts at its first column's left edge and may run on over the
        // following columns, whose own group is empty.
        if (column.Group[0] != '\0')
            canvas.Text(rights[n] - widths[n], TableTop, column.Group, group);
        canvas.Text(rights[n], TableTop + 13, column.Heading, heading);
        left = rights[n];
    }
    const int32_t rule = TableTop + 28;
    canvas.FillBox(NameLeft, rule, TableRight, rule + 1, RuleColour);

    int32_t y = rule + 5;
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p) {
        // Skipped before y moves on, so an absent player leaves no empty row.
        if (!stats.TookPart(p))
            continue;
        const uint32_t colour = PlayerColour(g, p);
        canvas.Text(NameLeft, y, g.Players[p].Name, Style(10, true, colour));
        const TextStyle figure = Style(10, false, colour, TextAlignX::Right);
        for (size_t n = 0; n < Columns.size(); ++n)
            canvas.Text(rights[n], y, NumberText(Columns[n].Figure(g, stats, p)), figure);
        y += RowHeight;
    }
}

// Whose units destroyed whose: a row for each player's units, and one for losses the state
// names no one for (self-destruction, a crash, a hard landing); a column for each player.
void DrawDestroyed(Canvas& canvas, const Game& g, const GameStatistics& stats, int32_t top) {
    constexpr int32_t ColumnWidth = 96;
    // The left edge of the first column. Both loops below add ColumnWidth before they write, so
    // the first figures end at 160 + 96 = 256.
    const int32_t first = NameLeft + 120;
    canvas.Text(NameLeft, top, "Units destroyed", Style(8, true, HeadingColour));
    int32_t right = first;
    for (uint8_t whose = 1; whose <= GameStatistics::MaxPlayers; ++whose) {
        if (!stats.TookPart(whose))
            continue;
        right += ColumnWidth;
        Label heading;
        heading << "of " << std::string_view(g.Players[whose].Name);
        canvas.Text(right, top, heading.View(),
                    Style(8, false, PlayerColour(g, whose), TextAlignX::Right));
    }
    // Rows are 13 apart from 209 on, so four of them end at 261, above the graphs at 272.
    int32_t y = top + 15;
    for (uint8_t row = 1; row <= GameStatistics::MaxPlayers + 1; ++row) {
        // The players first, then the losses of no one's doing.
        const uint8_t by = row <= GameStatistics::MaxPlayers ? row : GameStatistics::UnknownPlayer;
        // UnknownPlayer is no index into Players and is not put to TookPart, so each use of by
        // below asks this first.
        const bool unknown = by == GameStatistics::UnknownPlayer;
        if (!unknown && !stats.TookPart(by))
            continue;
        const uint32_t colour = unknown ? HeadingColour : PlayerColour(g, by);
        Label name;
        name << "by " << (unknown ? std::string_view("other causes") : g.Players[by].Name);
        canvas.Text(NameLeft, y, name.View(), Style(8, !unknown, colour));
        right = first;
        for (uint8_t whose = 1; whose <= GameStatistics::MaxPlayers; ++whose) {
            // Must skip the same players as the heading loop, or figures would stand under the
            // wrong name.
            if (!stats.TookPart(whose))
                continue;
            right += ColumnWidth;
            canvas.Text(right, y, NumberText(stats.DestroyedBy(by, whose)),
                        Style(8, false, colour, TextAlignX::Right));
        }
        y += 13;
    }
}

}  // namespace

// The human player's own defeat is asked first and outweighs everything else, even if all
// opponents are out too. One opponent still in the game is then enough to leave it undecided.
GameOutcome OutcomeOf(const Game& g, const GameStatistics& stats) {
    if (!g.Players[g.HumanPlayer].InGame)
        return GameOutcome::Defeat;
    // Stays false when no opponent took part, so a game played alone is undecided and not won at
    // once.
    bool anyone = false;
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p) {
        if (p == g.HumanPlayer || !stats.TookPart(p))
            continue;
        if (g.Players[p].InGame)
            return GameOutcome::Undecided;
        anyone = true;
    }
    return anyone ? GameOutcome::Victory : GameOutcome::Undecided;
}

void DrawEndScreen(Canvas& canvas, const Game& g, const GameStatistics& stats,
                   std::string_view keys) {
    canvas.FillBox(PanelLeft, PanelTop, PanelRight, PanelBottom, PanelColour);
    canvas.FrameBox(PanelLeft, PanelTop, PanelRight, PanelBottom, FrameColour, 1);
    DrawTitle(canvas, g, stats);
    DrawTable(canvas, g, stats);
    DrawDestroyed(canvas, g, stats, DestroyedTop);
    DrawGraphs(canvas, g, stats);
    // Written at 584 - 20 = 564, just below the graphs, which end at 552.
    if (!keys.empty())
        canvas.Text(400, PanelBottom - 20, keys, Style(8, true, TextColour, TextAlignX::Centre));
}
