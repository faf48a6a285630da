// A player at the controls: the interface laid out, a fake keyboard and mouse, and ticks that run
// the input step and then the frame's hover tests, as the game does each tick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "WorldFixture.h"
#include "interface/FakeInputDevices.h"
#include "shell/Game.h"

namespace interface_test {

class InterfaceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        InitTechTree(*g);
        InitCounters(*g);
        InitButtons(*g);
        g->Devices = &devices;
        InitInput(*g);
        for (uint8_t p = 1; p <= 3; ++p)
            g->Players[p].TechLevel = 1;
    }

    // One tick of the player's input, as the game runs it: the messages age, the research step
    // refreshes the buttons, the input step, then the frame, whose hover tests the next tick
    // reads. Mouse motion lasts one tick.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            AgeMessages(*g);
            RefreshButtons(*g);
            RefreshCommandButtons(*g);
            InputStep(*g);
            DrawFrame(*g);
            devices.Mouse.DX = 0;
            devices.Mouse.DY = 0;
        }
    }

    // Moves the cursor to a view point in one tick.
    void MoveTo(float x, float y) {
        devices.Mouse.DX = static_cast<int32_t>(std::lround(x - g->CursorX));
        devices.Mouse.DY = static_cast<int32_t>(std::lround(y - g->CursorY));
        Tick();
    }

    void Hold(MouseButtonIndex b) { devices.Mouse.Buttons[b] = DownBit; }
    void Let(MouseButtonIndex b) { devices.Mouse.Buttons[b] = 0; }

    // Presses, keeps the button held on `held` ticks in all, and releases on the tick after.
    void Click(MouseButtonIndex b, int held = 1) {
        Hold(b);
        Tick(held);
        Let(b);
        Tick();
    }

    void PressKey(uint8_t code) { devices.Keys[code] = DownBit; }
    void LiftKey(uint8_t code) { devices.Keys[code] = 0; }

    // A key tapped with modifiers: down for one tick, then everything up for one tick.
    void Tap(uint8_t code, uint8_t modifier = 0) {
        if (modifier != 0)
            PressKey(modifier);
        PressKey(code);
        Tick();
        LiftKey(code);
        if (modifier != 0)
            LiftKey(modifier);
        Tick();
    }

    int16_t Place(uint8_t type, float x, float y, float z, uint8_t owner, bool selected = false) {
        const int16_t u = CreateUnit(*g, type, Vector3{x, y, z}, owner);
        g->Units[u].Selected = selected;
        return u;
    }

    // The view point of a ground point, with the camera where it is now.
    float ViewX(float worldX) const { return worldX - static_cast<float>(g->CameraX); }
    float ViewY(float worldY) const {
        return (worldY - static_cast<float>(g->CameraY)) * g->VerticalScale;
    }

    std::unique_ptr<Game> g = MakeWorld();
    FakeInputDevices devices;
};

}  // namespace interface_test
