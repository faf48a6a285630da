// The key map, checked in its fixed order every tick.
#include "interface/Input.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr int16_t ArrowScroll = 10;  // per tick held: view pixels across, world units down
constexpr float MeteorField = 2000;  // meteors fall on a random point of this square

bool Held(const Game& g, uint8_t key) {
    return g.Keys[key];
}

bool Pressed(const Game& g, uint8_t key) {
    return g.Keys[key] && !g.PrevKeys[key];
}

// T: follow a random selected unit, or stop following. With nothing selected there is nothing
// to follow, so tracking stays off.
void ToggleTracking(Game& g) {
    g.TrackingOn = !g.TrackingOn;
    g.TrackedUnit = PickOwnUnit(g, g.HumanPlayer, true);
    if (g.TrackedUnit == 0)
        g.TrackingOn = false;
}

// Digit n: Ctrl joins the selection to squad n, Shift selects squad n, Alt orders unit type n.
void DigitKeys(Game& g) {
    const uint8_t human = g.HumanPlayer;
    for (uint8_t n = 1; n <= 10; ++n) {
        const uint8_t key = DigitKey(n);  // the 0 key is squad 10
        if (!Held(g, key))
            continue;
        const bool fresh = !g.PrevKeys[key];
        if (Held(g, KeyLeftCtrl) && fresh)
            AssignToSquad(g, human, n);
        if (Held(g, KeyLeftShift))
            SelectSquad(g, human, n, false);
        if (Held(g, KeyLeftAlt) && fresh)
            OrderUnit(g, human, n);
    }
}

}  // namespace

void HandleKeys(Game& g) {
    const uint8_t human = g.HumanPlayer;
    if (Held(g, KeyF4) && Held(g, KeyLeftAlt)) {
        QuitGame(g);
        return;
    }
    if (Held(g, KeyEscape)) {
        QuitGame(g);
        return;
    }
    if (Held(g, KeyLeft))
        g.ScrollDX = static_cast<int16_t>(g.ScrollDX - ArrowScroll);
    if (Held(g, KeyRight))
        g.ScrollDX = static_cast<int16_t>(g.ScrollDX + ArrowScroll);
    if (Held(g, KeyUp))
        g.ScrollDY = static_cast<int16_t>(g.ScrollDY - ArrowScroll);
    if (Held(g, KeyDown))
        g.ScrollDY = static_cast<int16_t>(g.ScrollDY + ArrowScroll);
    if (Held(g, KeyDelete))
        SelfDestructSelection(g, human);
    if (Held(g, KeyH))
        IssueCommand(g, human, CommandHunt);
    if (Held(g, KeyW))
        SelectHarvesters(g, human);
    if (Held(g, KeyX) || g.PrevKeys[KeyX])
        HandleScatterKey(g);
    if (Held(g, KeyD))
        DeploySelected(g, human);
    if (Pressed(g, KeyT))
        ToggleTracking(g);
    if (Held(g, KeyA) && Held(g, KeyLeftCtrl))
        SelectEvery(g, human, 1, false);
    if (Held(g, KeyC))
        IssueCommand(g, human, CommandCloak);

    // The meteor's point is drawn every tick, whether or not Enter is held.
    const float x = NextRandom(g) * MeteorField;
    const float y = NextRandom(g) * MeteorField;
    SetWorkPoint(g, x, y, 0);
    if (Held(g, KeyEnter))
        MeteorStrike(g, g.WorkPoint);

    DigitKeys(g);

    if (Pressed(g, KeyBackspace)) {
        if (Held(g, KeyLeftShift))
            ClearQueue(g, human);
        else
            CancelConstruction(g, human);
    }
    if (Held(g, KeyV) && g.Players[human].SelectionFlags != 0)
        PostMessage(g, "Right-Drag to select Area For Wild Weasel Mission:", 1, 800, 600, 7,
                    0xFFFFFF, 0, 0, 0, TextRight | TextBottom);
    if (Pressed(g, KeyL) && Held(g, KeyLeftCtrl)) {
        Player& p = g.Players[human];
        p.TechLevel = static_cast<int16_t>(p.TechLevel + 1);
        if (p.TechLevel > TopTechLevel)
            p.TechLevel = TopTechLevel;
    }
}
