// Timed on-screen messages and the generated squad names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"

struct Game;

// Longest text a message or a generated name holds without allocating during play.
constexpr size_t MessageTextCapacity = 128;

// One timed text on the view.
struct Message {
    Message() { Text.reserve(MessageTextCapacity); }

    bool Active = false;
    uint8_t Size = 0;  // points
    std::string Text;
    int16_t Life = 0;      // ticks left
    int32_t Colour = 0;    // 0x00BBGGRR
    float Alpha = 0;       // 1 at posting, mixed into the ground colour as it falls
    float Fade = 0;        // per tick
    float X = 0, Y = 0;    // view pixels
    float VX = 0, VY = 0;  // drift per tick
    uint8_t Flags = 0;     // the text flags of DrawText; TextRight also fixes it to the screen
};

constexpr uint8_t MaxWords = 25;  // Words 1..MaxWords of a word list

// Words for squad names; slot 0 unused.
struct WordList {
    uint8_t Count = 0;  // words drawn from
    std::array<std::string, MaxWords + 1> Words{};
};

// Messages 0..MaxMessages - 1 are taken lowest first; MaxMessages is the overflow slot, never
// searched.
constexpr uint8_t MaxMessages = 30;
constexpr uint8_t MaxWordLists = 10;  // WordLists 1..MaxWordLists; 7..10 stay empty

struct TextDisplayState {
    TextDisplayState() { LabelText.reserve(MessageTextCapacity); }

    std::array<Message, MaxMessages + 1> Messages{};
    std::array<WordList, MaxWordLists + 1> WordLists{};
    std::string LabelText;  // scratch for the construction label
};

uint8_t FindFreeMessage(Game& g);
void PostMessage(Game& g, std::string_view text, int16_t life, int16_t x, int16_t y, int16_t size,
                 int32_t colour, float fade, float vx, float vy, uint8_t flags);
void AgeMessages(Game& g);

void InitWordLists(Game& g);
// Expands the codes of a squad name template into result (cleared first). Pass a string reserved
// beforehand and nothing is allocated.
void ExpandTemplate(Game& g, std::string_view templ, std::string& result);
// "st", "nd", "rd" or "th" for a number text (which may carry a leading blank).
std::string_view OrdinalSuffix(std::string_view number);
// The line next to the human player's core, placed at WorkPoint.
void DrawConstructionLabel(Game& g);
