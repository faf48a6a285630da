// The end screen's graphs: credits, army and tech level of each player over the game, a line in
// each player's colour on a grid of round figures, with marks of the game time beneath.
#include <algorithm>
#include <array>

#include "app/EndScreenDrawing.h"
#include "app/GameStatistics.h"
#include "shell/Game.h"

namespace end_screen {

namespace {

constexpr int32_t GraphGap = 24;
constexpr int32_t LabelWidth = 30;  // left of the plot, for the figures of its grid
constexpr int32_t MaxGridLines = 4;
constexpr int32_t MaxTimeMarks = 4;

enum class Measure : uint8_t { Credits, Army, TechLevel };

struct Graph {
    Measure What;
    const char* Title;
};

constexpr std::array<Graph, 3> Graphs = {{
    {Measure::Credits, "Credits"},
    {Measure::Army, "Army (units alive)"},
    {Measure::TechLevel, "Tech level"},
}};

int32_t ValueOf(Measure what, const PlayerSample& sample) {
    switch (what) {
        case Measure::Credits:
            return FloorLong(sample.Credits);
        case Measure::Army:
            return sample.Units();
        case Measure::TechLevel:
            break;
    }
    return sample.TechLevel;
}

// The smallest of 1, 2 and 5 times a power of ten that covers `top` in at most `lines` steps.
int32_t GridStep(int32_t top, int32_t lines) {
    for (int32_t power = 1;; power *= 10) {
        for (const int32_t step : {power, 2 * power, 5 * power}) {
            if (int64_t{step} * lines >= top)
                return step;
        }
        if (power > INT32_MAX / 50)
            return INT32_MAX / lines;
    }
}

// Seconds between the time marks: a round time that leaves at most MaxTimeMarks after zero.
int32_t TimeStep(int32_t seconds) {
    constexpr int32_t Steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200};
    for (const int32_t step : Steps) {
        if (seconds <= step * MaxTimeMarks)
            return step;
    }
    return (seconds / MaxTimeMarks / 3600 + 1) * 3600;
}

// Where the plot of one graph lies.
struct Plot {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t StartTick = 0, Ticks = 1;  // the span of time across it
    int32_t High = 1;                  // the value at its top

    int32_t X(int32_t tick) const {
        return Left + static_cast<int32_t>(int64_t{tick - StartTick} * (Right - Left) / Ticks);
    }
    int32_t Y(int32_t value) const {
        const int32_t v = std::clamp(value, 0, High);
        return Bottom - static_cast<int32_t>(int64_t{v} * (Bottom - Top) / High);
    }
};

// One player's line: a point for every sample, then one for the game as it stands. Tech
// levels change in steps, so their line keeps its height until the next sample.
void DrawLine(Canvas& canvas, const Plot& plot, Measure what, const Game& g,
              const GameStatistics& stats, uint8_t player, int32_t lift) {
    const uint32_t colour = PlayerColour(g, player);
    int32_t x = plot.X(stats.SampleTick(0));
    int32_t y = plot.Y(ValueOf(what, stats.Sample(0, player))) - lift;
    const auto to = [&](int32_t tick, int32_t value) {
        const int32_t nextX = plot.X(tick), nextY = plot.Y(value) - lift;
        if (what == Measure::TechLevel) {
            canvas.Line(x, y, nextX, y, colour, 2);
            canvas.Line(nextX, y, nextX, nextY, colour, 2);
        } else {
            canvas.Line(x, y, nextX, nextY, colour, 2);
        }
        x = nextX;
        y = nextY;
    };
    for (int32_t k = 1; k < stats.SampleCount(); ++k)
        to(stats.SampleTick(k), ValueOf(what, stats.Sample(k, player)));
    if (stats.LastTick() > stats.SampleTick(stats.SampleCount() - 1))
        to(stats.LastTick(), ValueOf(what, stats.Now(g, player)));
}

void DrawGraph(Canvas& canvas, const Graph& graph, int32_t left, int32_t right, const Game& g,
               const GameStatistics& stats) {
    canvas.Text(left, GraphsTop, graph.Title, Style(8, true, HeadingColour));
    Plot plot;
    plot.Left = left + LabelWidth;
    plot.Right = right;
    plot.Top = GraphsTop + 22;
    plot.Bottom = GraphsBottom - 16;
    plot.StartTick = stats.StartTick();
    plot.Ticks = std::max(stats.LastTick() - stats.StartTick(), 1);

    int32_t highest = 0;
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p) {
        if (!stats.TookPart(p))
            continue;
        for (int32_t k = 0; k < stats.SampleCount(); ++k)
            highest = std::max(highest, ValueOf(graph.What, stats.Sample(k, p)));
        highest = std::max(highest, ValueOf(graph.What, stats.Now(g, p)));
    }
    const bool tech = graph.What == Measure::TechLevel;  // 1 to 10, always on the same scale
    const int32_t step = tech ? 5 : GridStep(std::max(highest, 1), MaxGridLines);
    plot.High = tech ? 10 : (std::max(highest, 1) + step - 1) / step * step;

    const TextStyle figure = Style(7, false, HeadingColour, TextAlignX::Right);
    for (int32_t value = 0; value <= plot.High; value += step) {
        const int32_t y = plot.Y(value);
        canvas.FillBox(plot.Left, y, plot.Right, y + 1, value == 0 ? RuleColour : GridColour);
        canvas.Text(plot.Left - 4, y - 6, NumberText(value), figure);
    }
    canvas.FillBox(plot.Left, plot.Top, plot.Left + 1, plot.Bottom + 1, RuleColour);

    const int32_t seconds = plot.Ticks / GameStatistics::TicksPerSecond;
    const int32_t every = TimeStep(std::max(seconds, 1));
    const TextStyle mark = Style(7, false, HeadingColour, TextAlignX::Centre);
    for (int32_t s = 0; s <= seconds; s += every) {
        const int32_t x = plot.X(plot.StartTick + s * GameStatistics::TicksPerSecond);
        canvas.FillBox(x, plot.Bottom + 1, x + 1, plot.Bottom + 4, RuleColour);
        canvas.Text(x, plot.Bottom + 5, TimeText(s * GameStatistics::TicksPerSecond).View(), mark);
    }

    // The human player's line goes on top; equal figures lie side by side, not hidden.
    for (uint8_t p = GameStatistics::MaxPlayers; p >= 1; --p) {
        if (stats.TookPart(p))
            DrawLine(canvas, plot, graph.What, g, stats, p, 2 * (2 - p));
    }
}

}  // namespace

void DrawGraphs(Canvas& canvas, const Game& g, const GameStatistics& stats) {
    constexpr int32_t Left = PanelLeft + 16, Right = PanelRight - 16;
    constexpr int32_t Width = (Right - Left - 2 * GraphGap) / 3;
    for (size_t n = 0; n < Graphs.size(); ++n) {
        const int32_t left = Left + static_cast<int32_t>(n) * (Width + GraphGap);
        DrawGraph(canvas, Graphs[n], left, left + Width, g, stats);
    }
}

}  // namespace end_screen
