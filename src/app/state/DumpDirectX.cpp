// The input devices' tables: what the keyboard and the mouse last reported.
#include "app/StateParts.h"
#include "shell/Game.h"

void HashDirectX(const Game& g, Fnv1a& hash) {
    hash.Bools(g.Keys);
    hash.Bools(g.PrevKeys);
    hash.Bytes(g.KeyboardBuffer);
    hash.I32(g.MouseState.DX);
    hash.I32(g.MouseState.DY);
    hash.I32(g.MouseState.DZ);
    hash.Bytes(g.MouseState.Buttons);
    hash.Bool(g.KeyboardAcquired);
}
