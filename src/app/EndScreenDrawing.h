// What the end screen's parts share: its frame on the picture, its colours, texts put together
// without allocating, and text measured and written in the game's fonts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "math/Numeric.h"
#include "seam/Canvas.h"

class GameStatistics;
struct Game;

namespace end_screen {

// Colours as the game writes them, 0x00BBGGRR.
constexpr uint32_t PanelColour = 0x241A12;
constexpr uint32_t FrameColour = 0x80B9D4;
constexpr uint32_t HeadingColour = 0xB4B4B4;
constexpr uint32_t TextColour = 0xE6E6E6;
constexpr uint32_t RuleColour = 0x5A4A3C;
constexpr uint32_t GridColour = 0x3C3024;
constexpr uint32_t VictoryColour = 0x40D0FF;
constexpr uint32_t DefeatColour = 0x5050FF;

// The panel over the picture, and the parts' places in it, in view pixels.
constexpr int32_t PanelLeft = 24, PanelTop = 16, PanelRight = 776, PanelBottom = 584;
constexpr int32_t TitleTop = 26;
constexpr int32_t GraphsTop = 272, GraphsBottom = 552;

// A line of text put together in place: nothing is allocated. What does not fit is left out.
class Label {
  public:
    Label& operator<<(std::string_view text) {
        for (const char c : text) {
            if (size_ < chars_.size())
                chars_[size_++] = c;
        }
        return *this;
    }
    // A whole number as the game writes it, plain.
    Label& operator<<(int32_t n) { return *this << std::string_view(NumberText(n)); }
    std::string_view View() const { return std::string_view(chars_.data(), size_); }

  private:
    std::array<char, 160> chars_{};
    size_t size_ = 0;
};

// A time of play, m:ss or h:mm:ss, from a number of ticks.
Label TimeText(int32_t ticks);

TextStyle Style(uint8_t pointSize, bool bold, uint32_t colour, TextAlignX align = TextAlignX::Left);
// Pixels across `text` in the style's font.
int32_t WidthOf(std::string_view text, const TextStyle& style);

// The title's text in the largest baked font, blown up three times with its slopes smoothed:
// big, and still the game's letters.
void DrawLargeText(Canvas& canvas, int32_t centreX, int32_t top, std::string_view text,
                   uint32_t colour);

// The colour a player's figures are written and drawn in: the light shade of its palette.
uint32_t PlayerColour(const Game& g, uint8_t player);

// The three graphs along the bottom of the panel.
void DrawGraphs(Canvas& canvas, const Game& g, const GameStatistics& stats);

}  // namespace end_screen
