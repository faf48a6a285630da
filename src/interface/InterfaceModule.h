// The hover and status panels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// Longest hover or help line kept without allocating during play.
constexpr size_t HoverLineCapacity = 128;

struct InterfaceState {
    InterfaceState() {
        for (std::string& line : InfoLines)
            line.reserve(HoverLineCapacity);
        for (std::string& line : HelpLines)
            line.reserve(HoverLineCapacity);
    }

    std::array<std::string, 3> InfoLines{};  // the unit under the cursor; empty when none
    std::array<std::string, 3> HelpLines{};  // the button under the cursor; empty when none
    uint8_t HelpTicks = 0;                   // ticks the cursor has stayed over buttons, 0..100
};

// Fills the hover texts of the unit and the button under the cursor; counts HelpTicks; clears
// HoverButtonFlag for the frame to set again.
void BuildInfoLines(Game& g);
// The human player's credits, research and construction progress at the top right.
void DrawStatusBar(Game& g);
