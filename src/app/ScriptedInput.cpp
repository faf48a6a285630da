/*
 * Turns a script's events into held keys, buttons and motion whenever the keyboard or mouse is
 * read, both reads sharing one position so that each event is played once.
 */
#include "app/ScriptedInput.h"

ScriptedInput::ScriptedInput(const InputScript& script, const int32_t& tick)
    : script_(script), tick_(tick) {}

void ScriptedInput::CatchUp() {
    // Stops at the first event still to come, so the script must be in tick order.
    while (next_ < script_.Events.size() && script_.Events[next_].Tick <= tick_) {
        const ScriptEvent& event = script_.Events[next_++];
        switch (event.Kind) {
            case ScriptEventKind::Key:
                held_.KeyChanged(event.Code, event.Down);
                break;
            case ScriptEventKind::Button:
                held_.ButtonChanged(event.Code, event.Down);
                break;
            case ScriptEventKind::Mouse:
                held_.Moved(event.DX, event.DY);
                break;
        }
    }
}

bool ScriptedInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    CatchUp();
    return held_.ReadKeyboard(keys);
}

bool ScriptedInput::ReadMouse(MouseReading& mouse) {
    CatchUp();
    return held_.ReadMouse(mouse);
}
