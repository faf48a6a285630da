// The input devices: the key and mouse tables filled from the InputDevices seam each tick.
//
// A device that cannot be acquired or read leaves its state as it was: held keys and buttons
// stay held, nothing is pressed or released twice, and the mouse reports no motion. It is tried
// again on the next poll.
#include "interface/DirectX.h"

#include "shell/Game.h"

void InitInput(Game& g) {
    if (g.Devices != nullptr) {
        g.KeyboardAcquired = g.Devices->AcquireKeyboard();
        g.Devices->AcquireMouse();
    }
    PinSystemCursor(g);
}

void PollMouse(Game& g) {
    g.PrevMouseButtons = g.MouseButtons;
    // The mouse is acquired again on every poll; a failed acquire or read counts as a device
    // that reports nothing new.
    MouseReading reading;
    const bool read =
        g.Devices != nullptr && g.Devices->AcquireMouse() && g.Devices->ReadMouse(reading);
    if (read) {
        g.MouseState = reading;
        g.MouseDX = static_cast<float>(g.MouseState.DX);
        g.MouseDY = static_cast<float>(g.MouseState.DY);
        for (size_t i = 0; i < g.MouseButtons.size(); ++i)
            g.MouseButtons[i] = g.MouseState.Buttons[i] != 0;
    } else {
        g.MouseDX = 0;
        g.MouseDY = 0;
    }
    // The middle button turns mouse motion into scrolling, so the cursor stands still.
    if (!g.MouseButtons[MouseMiddle]) {
        g.CursorX = g.CursorX + g.MouseDX;
        g.CursorY = g.CursorY + g.MouseDY;
    }
    PinSystemCursor(g);
}

void PollKeyboard(Game& g) {
    // The keyboard stays acquired between polls; after a failure it is acquired again.
    bool read = false;
    if (g.Devices != nullptr) {
        if (!g.KeyboardAcquired)
            g.KeyboardAcquired = g.Devices->AcquireKeyboard();
        std::array<uint8_t, 256> reading{};
        if (g.KeyboardAcquired)
            read = g.Devices->ReadKeyboard(reading);
        if (read)
            g.KeyboardBuffer = reading;
        else
            g.KeyboardAcquired = false;
    }
    for (size_t i = 1; i < g.Keys.size(); ++i) {
        g.PrevKeys[i] = g.Keys[i];
        if (read)
            g.Keys[i] = g.KeyboardBuffer[i] != 0;
    }
}

void PinSystemCursor(Game& g) {
    if (g.Devices != nullptr)
        g.Devices->PinSystemCursor();
}

void ReleaseInput(Game& g) {
    if (g.Devices != nullptr)
        g.Devices->ReleaseKeyboard();
    g.KeyboardAcquired = false;
}
