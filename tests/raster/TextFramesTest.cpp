// Frames full of text, compared pixel for pixel with pictures kept in tests/raster/frames/: the
// game's own frames after a few scripted moves (help typing out, unit information, the status
// bar, badges, the construction label, the game's messages), and every character of the code
// page in each style and size the game writes in.
//
// QF_REGENERATE_FRAMES=1 writes the pictures instead of comparing; only a change meant to move
// text pixels may do that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PngFile.h"
#include "TestFiles.h"
#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"
#include "text/TextDisplay.h"
#include "units/Units.h"

namespace {

using Picture = PixelCanvas;

std::filesystem::path FramePath(const std::string& name) {
    return std::filesystem::path(QF_SOURCE_DIR) / "tests" / "raster" / "frames" / (name + ".png");
}

// Compares the picture with the kept one, or keeps it when asked to.
void ExpectKeptFrame(Picture& picture, const std::string& name) {
    const std::filesystem::path kept = FramePath(name);
    const char* regenerate = std::getenv("QF_REGENERATE_FRAMES");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        ASSERT_TRUE(picture.WritePng(kept.string())) << kept;
        return;
    }
    PngPicture expected;
    std::string error;
    ASSERT_TRUE(ReadPng(kept.string(), expected, error)) << error;
    ASSERT_EQ(expected.Width, Picture::Width);
    ASSERT_EQ(expected.Height, Picture::Height);
    int32_t differ = 0;
    std::string first;
    for (int32_t y = 0; y < Picture::Height; ++y)
        for (int32_t x = 0; x < Picture::Width; ++x)
            if (picture.PixelAt(x, y) != expected.At(x, y)) {
                if (differ++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
    if (differ > 0) {
        const std::filesystem::path drawn = TempFile(name + ".png");
        picture.WritePng(drawn.string());
        ADD_FAILURE() << name << ": " << differ << " pixels differ, the first at " << first
                      << "; the frame drawn is in " << drawn;
    }
}

// The game started with the script at the controls, played to the end of tick `ticks`; `before`
// runs just ahead of the last tick, whose frame stays in the picture.
struct ScriptedFrame {
    const char* Name;
    const char* Script;
    int32_t Ticks;
    void (*Before)(Game& g);
};

void PlayFrame(const ScriptedFrame& frame) {
    auto picture = std::make_unique<Picture>();
    auto g = std::make_unique<Game>();
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(frame.Script, frame.Name, script, error)) << error;
    ScriptedInput devices(script, g->Tick);
    g->Surface = picture.get();
    g->Devices = &devices;
    StartUp(*g);
    for (int32_t i = 1; i < frame.Ticks; ++i)
        RunTick(*g);
    if (frame.Before != nullptr)
        frame.Before(*g);
    RunTick(*g);
    ExpectKeptFrame(*picture, frame.Name);
}

// Messages of every size the game posts, in each of its alignments, bold and not, fading, and
// cut off at each edge of the picture; the defeat of a computer player among them.
void PostMessages(Game& g) {
    struct Posted {
        const char* Text;
        int16_t X, Y, Size;
        int32_t Colour;
        uint8_t Flags;
    };
    const Posted posted[] = {
        {"Plain seven", 20, 100, 7, 0xFFFFFF, 0},
        {"Bold eight", 20, 120, 8, 0x00FFFF, 1},
        {"Italic ten", 20, 140, 10, 0xFF00FF, 2},
        {"Bold italic twelve", 20, 165, 12, 0x20FF20, 3},
        {"Right of 400", 400, 200, 10, 0xFFFF00, 4},
        {"Bold right", 400, 220, 12, 0x2020FF, 5},
        {"Bottom left", 400, 260, 8, 0xFFFFFF, 8},
        {"Bottom right", 400, 260, 8, 0xC0C0C0, 12},
        {"Centred at 400", 400, 280, 12, 0xFFFFFF, 16},
        {"Centred, bold", 401, 300, 10, 0x80FF80, 17},
        {"Cut at the left edge", -30, 340, 10, 0xFFFFFF, 0},
        {"Cut at the right edge", 760, 360, 12, 0xFFFFFF, 1},
        {"Cut at the bottom edge", 300, 592, 12, 0xFFFFFF, 0},
        {"Cut at the top edge", 300, -6, 12, 0xFFFFFF, 0},
        {"Accents: \xC9t\xE9 \xE0 l'\xEEle, \xA3"
         "5 \x80"
         "3 \xAB\xBB\x96\x97",
         20, 420, 10, 0xFFFFFF, 0},
    };
    for (const Posted& p : posted)
        PostMessage(g, p.Text, 100, p.X, p.Y, p.Size, p.Colour, 0.0f, 0, 0, p.Flags);
    // Half faded, and its shadow with it.
    PostMessage(g, "Fading", 100, 600, 450, 12, 0xFFFFFF, 0.5f, 0, 0, TextBold);
    DestroyUnit(g, g.Players[2].CoreUnit);
}

TEST(TextFrames, TheGamesTextsStayOnTheirPixels) {
    const ScriptedFrame frames[] = {
        // Four tech levels up, tanks and hovercraft queued, the Core selected (its construction
        // label), research started, and the cursor on the Plasma Tank's button typing its help.
        {"production",
         "1 key LeftCtrl down\n2 key L down\n3 key L up\n4 key L down\n5 key L up\n"
         "6 key L down\n7 key L up\n8 key LeftCtrl up\n"
         "10 key LeftAlt down\n11 key Digit3 down\n12 key Digit3 up\n13 key Digit3 down\n"
         "14 key Digit3 up\n15 key Digit3 down\n16 key Digit3 up\n17 key Digit4 down\n"
         "18 key Digit4 up\n19 key Digit8 down\n20 key Digit8 up\n21 key LeftAlt up\n"
         "25 mouse 500 280\n27 button 0 down\n28 button 0 up\n"
         "30 mouse 260 -265\n32 button 0 down\n33 button 0 up\n40 mouse -697 0\n",
         63, nullptr},
        // The Core selected, X held ("Divergence Distance:"), a meteor called (its warning and
        // its marker), and the cursor on the Core (its information lines).
        {"information",
         "2 mouse 500 280\n4 button 0 down\n5 button 0 up\n12 key X down\n20 key Enter down\n"
         "21 key Enter up\n30 mouse 2 -2\n",
         38, nullptr},
        // The camera following the Core ("Tracking On") and messages of every kind.
        {"messages", "2 mouse 500 280\n4 button 0 down\n5 button 0 up\n8 key T down\n9 key T up\n",
         12, PostMessages},
    };
    for (const ScriptedFrame& frame : frames) {
        SCOPED_TRACE(frame.Name);
        PlayFrame(frame);
    }
}

// Every byte from the blank to 0xFF, 32 to a line, in the four styles, aligned left, right and
// centred, hanging from their point or standing on it.
TEST(TextFrames, EveryCharacterInEveryStyleAndSize) {
    for (const uint8_t size : {7, 8, 10, 12}) {
        SCOPED_TRACE(int(size));
        auto picture = std::make_unique<Picture>();
        picture->FillBox(0, 0, Picture::Width, Picture::Height, 0x2A4011);
        const int32_t step = size * 5 / 3 + 1;  // a little more than the font's line
        int32_t y = 4;
        for (int style = 0; style < 4; ++style) {
            for (int line = 0; line < 7; ++line) {
                std::string text;
                for (int b = 32 + 32 * line; b < 64 + 32 * line; ++b)
                    if (b != 0x7F)  // the font has no glyph for it
                        text += static_cast<char>(b);
                TextStyle s;
                s.Colour = 0xFFFFFF - 0x202020 * static_cast<uint32_t>(style);
                s.PointSize = size;
                s.Bold = (style & 1) != 0;
                s.Italic = (style & 2) != 0;
                s.AlignX = static_cast<TextAlignX>(line % 3);
                s.AlignY = line % 2 == 0 ? TextAlignY::Top : TextAlignY::Bottom;
                const int32_t x = line % 3 == 0 ? 4 : (line % 3 == 1 ? 796 : 400);
                picture->Text(x, line % 2 == 0 ? y : y + step - 1, text, s);
                y += step;
            }
        }
        ExpectKeptFrame(*picture, "characters-" + std::to_string(size));
    }
}

}  // namespace
