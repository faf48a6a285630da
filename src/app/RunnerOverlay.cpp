/*
 * Draws the runner's notices and progress bars straight onto a canvas, in fixed 800 by 600
 * coordinates. Nothing is kept between calls: the caller decides what shows and when, and passes
 * in the texts, ticks and fading. Each function paints its background first, then any frame, then
 * the text, because later drawing covers earlier. The centred notices have their own heights on
 * the screen, so that several can show at once.
 */
#include "app/RunnerOverlay.h"

#include <algorithm>
#include <cstdio>

#include "render/GraphicWorks.h"
#include "seam/Canvas.h"

namespace {

// The positions below are worked out from this size, so a view of another size would leave them
// off centre or off the edge.
constexpr int32_t ViewWidth = 800;
constexpr int32_t ViewHeight = 600;
constexpr int32_t BarHeight = 14;  // pixels, along the bottom edge

// Colours as the game writes them, 0x00BBGGRR.
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t BarTrack = 0x302820;
// Blue is the high byte: this is red 0x2E, green 0x6A, blue 0x9C, a medium blue.
constexpr uint32_t BarDone = 0x9C6A2E;
constexpr uint32_t NoticeFrame = 0x80B9D4;
constexpr uint32_t TroubleFill = 0x10105A;   // a dark red
constexpr uint32_t TroubleFrame = 0x4040F0;  // a bright one

// Mixes a colour towards the bar's fade colour by its strength. The bar is faded by recolouring
// it, so it has to be drawn again for each step of the fade.
uint32_t Faded(uint32_t colour, const ProgressBar& bar) {
    return static_cast<uint32_t>(MixColour(static_cast<int32_t>(colour),
                                           static_cast<int32_t>(bar.FadeColour), bar.Strength));
}

// A line, or two, in a framed black box, centred at (x, y).
void DrawNotice(Canvas& canvas, int32_t x, int32_t y, int32_t halfWidth, const char* text,
                const char* second = nullptr) {
    // The box is 48 pixels high for one line and 60 for two; the first line moves up from y - 9 to
    // y - 18 to make room for the second.
    const int32_t halfHeight = second == nullptr ? 24 : 30;
    canvas.FillBox(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, Black);
    canvas.FrameBox(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, NoticeFrame, 1);
    TextStyle style;
    style.Colour = White;
    style.PointSize = 12;
    style.Bold = true;
    style.AlignX = TextAlignX::Centre;
    canvas.Text(x, second == nullptr ? y - 9 : y - 18, text, style);
    if (second == nullptr)
        return;
    style.PointSize = 10;
    style.Bold = false;
    canvas.Text(x, y + 4, second, style);
}

}  // namespace

void DrawPauseNotice(Canvas& canvas) {
    // Two lines centred at y 300 fill 270 to 330. The notices above and below are placed around
    // that span, so a taller box here would run into them.
    DrawNotice(canvas, ViewWidth / 2, ViewHeight / 2, 170, "Paused - press P to resume",
               "N starts a new game");
}

void DrawPictureNotice(Canvas& canvas, const char* text) {
    // Centred at 244, its single line fills 220 to 268, which leaves two pixels above the pause
    // notice.
    DrawNotice(canvas, ViewWidth / 2, ViewHeight / 2 - 56, 260, text);
}

void DrawWindowNote(Canvas& canvas, const char* text, const char* second) {
    // Centred at 160, it ends at 190 at the lowest, clear of the picture notice that starts at
    // 220.
    DrawNotice(canvas, ViewWidth / 2, ViewHeight / 2 - 140, 300, text, second);
}

void DrawSoundNotice(Canvas& canvas, bool muted) {
    // Centred at 356, it fills 332 to 380, two pixels below the pause notice.
    DrawNotice(canvas, ViewWidth / 2, ViewHeight / 2 + 56, 110,
               muted ? "Sound off - M turns it on" : "Sound on");
}

void DrawKeyHint(Canvas& canvas, const char* text) {
    constexpr int32_t HalfWidth = 90, Top = ViewHeight - 22, Bottom = ViewHeight - 4;
    canvas.FillBox(ViewWidth / 2 - HalfWidth, Top, ViewWidth / 2 + HalfWidth, Bottom, Black);
    canvas.FrameBox(ViewWidth / 2 - HalfWidth, Top, ViewWidth / 2 + HalfWidth, Bottom, NoticeFrame,
                    1);
    TextStyle style;
    style.Colour = White;
    style.PointSize = 8;
    style.AlignX = TextAlignX::Centre;
    canvas.Text(ViewWidth / 2, Top + 3, text, style);
}

void DrawProgressBar(Canvas& canvas, const ProgressBar& bar) {
    constexpr int32_t Top = ViewHeight - BarHeight;
    // A record with no ticks counts as one tick long, which avoids dividing by zero and keeps the
    // clamp's bounds in order.
    const int32_t last = std::max(bar.LastTick, 1);
    // Tick 300 of 1200 gives 800 * 300 / 1200 = 200 pixels. The product is taken in 64 bits
    // because 800 times the tick passes the 32-bit range after about 2.68 million ticks.
    const int32_t done =
        static_cast<int32_t>(int64_t{ViewWidth} * std::clamp(bar.Tick, 0, last) / last);
    // The two boxes meet at the same x and together span the whole width, so the previous bar is
    // fully covered.
    canvas.FillBox(0, Top, done, ViewHeight, Faded(BarDone, bar));
    canvas.FillBox(done, Top, ViewWidth, ViewHeight, Faded(BarTrack, bar));

    TextStyle style;
    style.Colour = Faded(White, bar);
    style.PointSize = 8;
    char text[48];
    // The text gives the ticks as they were passed in, not clamped as the bar is.
    std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(bar.Tick),
                  static_cast<int>(bar.LastTick));
    canvas.Text(6, Top + 1, text, style);
    style.AlignX = TextAlignX::Right;
    canvas.Text(ViewWidth - 6, Top + 1, bar.Speed, style);
    if (bar.Paused) {
        style.AlignX = TextAlignX::Centre;
        canvas.Text(ViewWidth / 2, Top + 1, "paused", style);
    }
}

void DrawLoadProgress(Canvas& canvas, const char* what, int32_t percent, bool alone) {
    constexpr int32_t HalfWidth = 200, Top = ViewHeight / 2 - 40, Bottom = ViewHeight / 2 + 40;
    constexpr int32_t X = ViewWidth / 2;
    // Keeps the filled part inside its track whatever share the caller works out.
    const int32_t done = std::clamp(percent, 0, 100);
    if (alone)
        canvas.FillBox(0, 0, ViewWidth, ViewHeight, Black);
    canvas.FillBox(X - HalfWidth, Top, X + HalfWidth, Bottom, Black);
    canvas.FrameBox(X - HalfWidth, Top, X + HalfWidth, Bottom, NoticeFrame, 1);
    TextStyle style;
    style.Colour = White;
    style.PointSize = 12;
    style.Bold = true;
    style.AlignX = TextAlignX::Centre;
    char line[96];
    // 0x85 is the ellipsis in the font's code page.
    std::snprintf(line, sizeof line, "%s \x85 %d %%", what, static_cast<int>(done));
    canvas.Text(X, Top + 10, line, style);
    constexpr int32_t BarLeft = X - HalfWidth + 20, BarRight = X + HalfWidth - 20;
    // The track runs from 220 to 580, so 45 % fills 360 * 45 / 100 = 162 pixels, up to x 382.
    const int32_t filled = BarLeft + (BarRight - BarLeft) * done / 100;
    canvas.FillBox(BarLeft, Top + 36, filled, Top + 48, BarDone);
    canvas.FillBox(filled, Top + 36, BarRight, Top + 48, BarTrack);
    style.Bold = false;
    style.PointSize = 8;
    canvas.Text(X, Top + 58, "Escape cancels", style);
}

// The box ends at y 104, above the window note, so both can be read together.
void DrawSaveNotice(Canvas& canvas, const char* first, const char* second, bool alarm) {
    constexpr int32_t HalfWidth = 300, Top = 64, Bottom = 104;
    constexpr int32_t X = ViewWidth / 2;
    canvas.FillBox(X - HalfWidth, Top, X + HalfWidth, Bottom, alarm ? TroubleFill : Black);
    canvas.FrameBox(X - HalfWidth, Top, X + HalfWidth, Bottom, alarm ? TroubleFrame : NoticeFrame,
                    1);
    TextStyle style;
    style.Colour = White;
    style.PointSize = 10;
    style.Bold = true;
    style.AlignX = TextAlignX::Centre;
    canvas.Text(X, Top + 5, first, style);
    style.Bold = false;
    canvas.Text(X, Top + 22, second, style);
}
