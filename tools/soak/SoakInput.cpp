#include "soak/SoakInput.h"

#include <algorithm>
#include <cmath>

#include "math/Numeric.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr float ViewWidth = 800;
constexpr float ViewHeight = 600;

// Keys with no place in the key map: a player leans on them too.
constexpr KeyCode IdleKeys[] = {
    KeyQ,        KeyE,          KeyR,      KeyY,   KeyU,        KeyI,     KeyO,   KeyP,
    KeyS,        KeyF,          KeyG,      KeyJ,   KeyK,        KeyZ,     KeyB,   KeyN,
    KeyM,        KeyRightShift, KeySpace,  KeyTab, KeyF1,       KeyF2,    KeyF3,  KeyF5,
    KeyF6,       KeyF7,         KeyF8,     KeyF9,  KeyF10,      KeyF11,   KeyF12, KeyRightCtrl,
    KeyRightAlt, KeyHome,       KeyPageUp, KeyEnd, KeyPageDown, KeyInsert};

// Escape, F4 with Alt and the Exit Game button end the game; the soak keeps playing, so it never
// touches them.
bool EndsTheGame(const Button& b) {
    return b.Kind == ButtonSystem && b.Item == ExitGameButton;
}

}  // namespace

uint64_t SoakRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t SoakRandom::Below(int32_t n) {
    return static_cast<int32_t>(Next() % static_cast<uint64_t>(n));
}

SoakInput::SoakInput(const Game& g, uint64_t seed, InputScript* record)
    : g_(g), random_(seed), record_(record) {
    pending_.reserve(64);
}

bool SoakInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    Advance();
    return held_.ReadKeyboard(keys);
}

// A second read in the same tick reports no motion, as a real mouse would.
bool SoakInput::ReadMouse(MouseReading& mouse) {
    Advance();
    return held_.ReadMouse(mouse);
}

void SoakInput::Emit(const ScriptEvent& event) {
    switch (event.Kind) {
        case ScriptEventKind::Key:
            held_.KeyChanged(event.Code, event.Down);
            break;
        case ScriptEventKind::Button:
            held_.ButtonChanged(event.Code, event.Down);
            break;
        case ScriptEventKind::Mouse:
            dx_ += event.DX;
            dy_ += event.DY;
            break;
    }
    if (record_ != nullptr)
        record_->Events.push_back(event);
}

void SoakInput::Schedule(int32_t tick, ScriptEventKind kind, uint8_t code, bool down) {
    ScriptEvent event;
    event.Tick = tick;
    event.Kind = kind;
    event.Code = code;
    event.Down = down;
    pending_.push_back(Pending{tick, event});
}

void SoakInput::Advance() {
    const int32_t t = g_.Tick;
    if (t == lastTick_)
        return;
    lastTick_ = t;
    dx_ = dy_ = 0;

    // Releases and presses planned on earlier ticks come first, in the order they were planned.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].tick < t) {
            ScriptEvent event = pending_[i].event;
            event.Tick = t;
            Emit(event);
        } else {
            pending_[kept++] = pending_[i];
        }
    }
    pending_.resize(kept);

    KeyActions(t);
    MouseStep(t);
    // The mouse reports this tick's motion, and none the game left unread in the last.
    held_.DropMotion();
    held_.Moved(dx_, dy_);
    if (dx_ != 0 || dy_ != 0) {
        ScriptEvent motion;
        motion.Tick = t;
        motion.Kind = ScriptEventKind::Mouse;
        motion.DX = dx_;
        motion.DY = dy_;
        if (record_ != nullptr)
            record_->Events.push_back(motion);
    }
}

bool SoakInput::Tap(int32_t t, uint8_t key, int32_t hold) {
    if (!Free(t, key))
        return false;
    Schedule(t, ScriptEventKind::Key, key, true);
    Schedule(t + hold, ScriptEventKind::Key, key, false);
    keyBusyUntil_[key] = t + hold + 1;
    return true;
}

bool SoakInput::Chord(int32_t t, uint8_t modifier, uint8_t key, int32_t hold) {
    if (!Free(t, modifier) || !Free(t, key))
        return false;
    Schedule(t, ScriptEventKind::Key, modifier, true);
    Schedule(t + 1, ScriptEventKind::Key, key, true);
    Schedule(t + 1 + hold, ScriptEventKind::Key, key, false);
    Schedule(t + 2 + hold, ScriptEventKind::Key, modifier, false);
    keyBusyUntil_[key] = t + 2 + hold;
    keyBusyUntil_[modifier] = t + 3 + hold;
    return true;
}

// Each action comes now and then, at a rate a busy player might keep up; the held ones repeat
// every tick in the game, so they are kept short where that would wreck the army.
void SoakInput::KeyActions(int32_t t) {
    SoakRandom& r = random_;
    for (uint8_t arrow : {KeyLeft, KeyRight, KeyUp, KeyDown})
        if (r.OneIn(300))
            Tap(t, arrow, r.Between(3, 100));
    // Blowing up the own Core ends the game; a careful player rarely does it.
    const int16_t core = g_.Players[g_.HumanPlayer].CoreUnit;
    const bool coreSelected =
        core >= 1 && core <= MaxUnits && g_.Units[static_cast<size_t>(core)].Selected;
    if (r.OneIn(3000) && (!coreSelected || r.OneIn(20)))
        Tap(t, KeyDelete, 1);
    if (r.OneIn(500))
        Tap(t, KeyH, r.Between(1, 3));
    if (r.OneIn(900))
        Tap(t, KeyW, r.Between(1, 2));
    if (r.OneIn(800))
        Tap(t, KeyX, r.Between(2, 80));  // scatter: the radius grows while held
    if (r.OneIn(900))
        Tap(t, KeyD, r.Between(1, 2));
    if (r.OneIn(800))
        Tap(t, KeyT, r.Between(1, 4));
    if (r.OneIn(800))
        Tap(t, KeyC, r.Between(1, 3));
    if (r.OneIn(600))
        Chord(t, KeyLeftCtrl, KeyA, r.Between(1, 2));
    // Meteors bring quarks: the battlefield's economy lives on them as much as on the fields.
    if (r.OneIn(1000))
        Tap(t, KeyEnter, r.Between(1, 2));  // one meteor or two
    if (r.OneIn(8000))
        Tap(t, KeyEnter, r.Between(10, 80));  // a meteor storm
    if (r.OneIn(250)) {  // order a unit, often a Scavenger (type 1) to earn the credits
        const int32_t type = r.OneIn(3) ? 1 : r.Between(1, 10);
        Chord(t, KeyLeftAlt, DigitKey(type), r.Between(1, 3));
    }
    if (r.OneIn(700))
        Chord(t, KeyLeftCtrl, DigitKey(r.Between(1, 10)), r.Between(1, 3));  // join a squad
    if (r.OneIn(400))
        Chord(t, KeyLeftShift, DigitKey(r.Between(1, 10)), r.Between(1, 20));  // pick a squad
    if (r.OneIn(2000))
        Tap(t, KeyBackspace, 1);
    if (r.OneIn(3000))
        Chord(t, KeyLeftShift, KeyBackspace, 1);
    if (r.OneIn(2500))
        Chord(t, KeyLeftCtrl, KeyL, 1);  // research for free: unlocks the later types
    if (r.OneIn(300))
        Tap(t, IdleKeys[r.Below(static_cast<int32_t>(std::size(IdleKeys)))], r.Between(1, 30));
}

bool SoakInput::MoveTowards(float x, float y, int32_t speed) {
    const float cx = g_.CursorX + static_cast<float>(dx_);
    const float cy = g_.CursorY + static_cast<float>(dy_);
    const float ex = x - cx, ey = y - cy;
    const float far = std::max(std::fabs(ex), std::fabs(ey));
    if (far <= static_cast<float>(speed)) {
        dx_ += static_cast<int32_t>(std::lround(ex));
        dy_ += static_cast<int32_t>(std::lround(ey));
        return true;
    }
    const float step = static_cast<float>(speed) / far;
    dx_ += static_cast<int32_t>(std::lround(ex * step));
    dy_ += static_cast<int32_t>(std::lround(ey * step));
    return false;
}

bool SoakInput::UnitOnScreen(bool own, float& x, float& y) {
    for (int tries = 0; tries < 24; ++tries) {
        const Unit& u = g_.Units[static_cast<size_t>(random_.Between(1, MaxUnits))];
        if (u.Active == 0 || (u.Owner == g_.HumanPlayer) != own)
            continue;
        Vector3 view;
        if (!ProjectPoint(g_, RoundLong(u.Position.x), RoundLong(u.Position.y),
                          RoundLong(u.Position.z), view))
            continue;
        if (view.x < 2 || view.x > ViewWidth - 2 || view.y < 2 || view.y > ViewHeight - 2)
            continue;
        x = view.x;
        y = view.y;
        return true;
    }
    return false;
}

bool SoakInput::ButtonOnScreen(float& x, float& y) {
    for (int tries = 0; tries < 8; ++tries) {
        const Button& b = g_.Buttons[static_cast<size_t>(random_.Below(g_.ButtonCount + 1))];
        if (b.Width == 0 || EndsTheGame(b))
            continue;
        if (!b.Visible && !random_.OneIn(5))
            continue;
        x = static_cast<float>(b.X + random_.Between(1, b.Width - 1));
        y = static_cast<float>(b.Y + random_.Between(1, b.Height - 1));
        return true;
    }
    return false;
}

void SoakInput::StartGesture(int32_t t) {
    SoakRandom& r = random_;
    Gesture& e = gesture_;
    e = Gesture{};
    e.speed = r.Between(4, 60);
    e.x = static_cast<float>(r.Between(10, 790));
    e.y = static_cast<float>(r.Between(30, 540));
    e.phase = Phase::Move;
    e.ticksLeft = r.Between(1, 4);  // a short click
    const int32_t pick = r.Below(100);
    if (pick < 14) {  // left click on the ground, sometimes adding with Shift
        e.button = MouseLeft;
        if (r.OneIn(4))
            e.heldKey = KeyLeftShift;
    } else if (pick < 28) {  // left drag: area selection
        e.button = MouseLeft;
        e.drag = true;
        e.ticksLeft = r.Between(6, 60);
        if (r.OneIn(5))
            e.heldKey = KeyLeftShift;
    } else if (pick < 38) {  // left click on an own unit
        e.button = MouseLeft;
        UnitOnScreen(true, e.x, e.y);
    } else if (pick < 48) {  // right click on the ground: move there
        e.button = MouseRight;
    } else if (pick < 54) {  // right drag: move into a wider zone
        e.button = MouseRight;
        e.drag = true;
        e.ticksLeft = r.Between(6, 60);
    } else if (pick < 62) {  // right click on an enemy: attack it
        e.button = MouseRight;
        UnitOnScreen(false, e.x, e.y);
    } else if (pick < 76) {  // an interface button, mostly with the left button
        e.button = r.OneIn(5) ? MouseRight : MouseLeft;
        ButtonOnScreen(e.x, e.y);
        if (r.OneIn(6)) {  // released elsewhere: the button acts all the same
            e.drag = true;
            e.ticksLeft = r.Between(6, 20);
        }
    } else if (pick < 84) {  // middle drag: look at some unit or just look around
        e.button = MouseMiddle;
        e.phase = Phase::Scroll;
        e.ticksLeft = r.Between(5, 80);
        e.goalX = r.Between(-200, 3200);
        e.goalY = r.Between(-200, 3200);
        for (int tries = 0; tries < 16; ++tries) {
            const Unit& u = g_.Units[static_cast<size_t>(r.Between(1, MaxUnits))];
            if (u.Active != 0) {
                e.goalX = static_cast<int32_t>(u.Position.x) - 400;
                e.goalY = static_cast<int32_t>(u.Position.y) - 500;
                break;
            }
        }
        Schedule(t, ScriptEventKind::Button, MouseMiddle, true);
    } else if (pick < 89) {  // push against an edge: the view scrolls
        e.phase = Phase::Push;
        e.ticksLeft = r.Between(5, 60);
        const int32_t side = r.Below(4);
        e.pushX = side == 0 ? -r.Between(2, 30) : side == 1 ? r.Between(2, 30) : 0;
        e.pushY = side == 2 ? -r.Between(2, 30) : side == 3 ? r.Between(2, 30) : 0;
    } else if (pick < 96) {  // just moving the mouse about
        e.button = NoButton;
    } else {  // Wild Weasel: V held through a right drag
        e.button = MouseRight;
        e.drag = true;
        e.ticksLeft = r.Between(6, 40);
        e.heldKey = KeyV;
    }
    e.toX = static_cast<float>(r.Between(0, 800));
    e.toY = static_cast<float>(r.Between(0, 600));
    if (e.heldKey != 0) {
        if (Free(t, e.heldKey)) {
            Schedule(t, ScriptEventKind::Key, e.heldKey, true);
            keyBusyUntil_[e.heldKey] = INT32_MAX;
        } else {
            e.heldKey = 0;
        }
    }
}

void SoakInput::EndGesture(int32_t t) {
    Gesture& e = gesture_;
    if (e.button != NoButton && e.phase != Phase::Push && e.phase != Phase::Move)
        Schedule(t, ScriptEventKind::Button, e.button, false);
    if (e.heldKey != 0) {
        // Held a little past the release: the click reads the keys of the tick before.
        Schedule(t + 2, ScriptEventKind::Key, e.heldKey, false);
        keyBusyUntil_[e.heldKey] = t + 3;
    }
    e.phase = Phase::Idle;
    e.idleUntil = t + random_.Between(0, 40);
}

void SoakInput::MouseStep(int32_t t) {
    Gesture& e = gesture_;
    switch (e.phase) {
        case Phase::Idle:
            if (t >= e.idleUntil)
                StartGesture(t);
            break;
        case Phase::Move:
            if (MoveTowards(e.x, e.y, e.speed)) {
                if (e.button == NoButton) {
                    EndGesture(t);
                } else {
                    // The hover tests run in the frame, so the cursor rests a tick before the
                    // press lands on what is under it.
                    e.phase = Phase::Settle;
                }
            }
            break;
        case Phase::Settle:
            Schedule(t, ScriptEventKind::Button, e.button, true);
            e.phase = e.drag ? Phase::Drag : Phase::Hold;
            break;
        case Phase::Hold:
            if (--e.ticksLeft <= 0)
                EndGesture(t);
            break;
        case Phase::Drag:
            MoveTowards(e.toX, e.toY, std::max(2, e.speed / 4));
            if (--e.ticksLeft <= 0)
                EndGesture(t);
            break;
        case Phase::Scroll: {
            // The camera moves by 2.5 times the motion while the middle button is held.
            const int32_t wantX = (e.goalX - g_.CameraX) * 2 / 5;
            const int32_t wantY = (e.goalY - g_.CameraY) * 2 / 5;
            dx_ += std::clamp(wantX, -40, 40) + random_.Between(-3, 3);
            dy_ += std::clamp(wantY, -40, 40) + random_.Between(-3, 3);
            if (--e.ticksLeft <= 0)
                EndGesture(t);
            break;
        }
        case Phase::Push:
            dx_ += e.pushX;
            dy_ += e.pushY;
            if (--e.ticksLeft <= 0)
                EndGesture(t);
            break;
    }
}
