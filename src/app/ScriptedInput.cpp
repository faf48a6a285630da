#include "app/ScriptedInput.h"

#include <algorithm>

ScriptedInput::ScriptedInput(const InputScript& script, const int32_t& tick)
    : script_(script), tick_(tick) {}

void ScriptedInput::CatchUp() {
    while (next_ < script_.Events.size() && script_.Events[next_].Tick <= tick_) {
        const ScriptEvent& event = script_.Events[next_++];
        switch (event.Kind) {
            case ScriptEventKind::Key:
                keys_[event.Code] = event.Down ? DownBit : 0;
                break;
            case ScriptEventKind::Button:
                if (event.Code < buttons_.size())
                    buttons_[event.Code] = event.Down ? DownBit : 0;
                break;
            case ScriptEventKind::Mouse:
                dx_ = std::clamp<int64_t>(dx_ + event.DX, INT32_MIN, INT32_MAX);
                dy_ = std::clamp<int64_t>(dy_ + event.DY, INT32_MIN, INT32_MAX);
                break;
        }
    }
}

bool ScriptedInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    CatchUp();
    keys = keys_;
    return true;
}

bool ScriptedInput::ReadMouse(MouseReading& mouse) {
    CatchUp();
    mouse = MouseReading{};
    mouse.DX = static_cast<int32_t>(dx_);
    mouse.DY = static_cast<int32_t>(dy_);
    mouse.Buttons = buttons_;
    dx_ = dy_ = 0;
    return true;
}
