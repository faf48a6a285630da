// The mouse and keyboard handling: cursor, buttons, the press in progress, hover results and
// scrolling.
#include "app/StateParts.h"
#include "shell/Game.h"

// Puts the cursor position and the screen shake into the dump. It is a small part of what
// HashInput covers, so two dumps can agree here while the hashes differ, for instance by HeldTicks
// alone.
void DumpInput(const Game& g, DumpJson& json) {
    json["CursorX"] = DumpFloat(g.CursorX);
    json["CursorY"] = DumpFloat(g.CursorY);
    json["ScreenShake"] = g.ScreenShake;
}

// Feeds 26 fields in the same order as FieldList<InputState>. The hash depends on order and width,
// so moving a line or changing I16 to I32 changes the result for an unchanged game.
void HashInput(const Game& g, Fnv1a& hash) {
    hash.F32(g.CursorX);
    hash.F32(g.CursorY);
    hash.F32(g.MouseDX);
    hash.F32(g.MouseDY);
    hash.Bools(g.MouseButtons);
    hash.Bools(g.PrevMouseButtons);
    hash.F32(g.DivergenceDistance);
    hash.Byte(g.ScreenShake);
    hash.Byte(g.ButtonDown);
    hash.I16(g.HeldTicks);
    hash.I16(g.DownX);
    hash.I16(g.DownY);
    hash.I16(g.DragX);
    hash.I16(g.DragY);
    hash.I16(g.DragRadius);
    hash.Bool(g.HoverUnitFlag);
    hash.I16(g.HoverUnit);
    hash.Bool(g.HoverButtonFlag);
    hash.Byte(g.HoverButton);
    hash.Byte(g.PressedButton);
    hash.I16(g.ScrollDX);
    hash.I16(g.ScrollDY);
    hash.Bool(g.TrackingOn);
    hash.I16(g.TrackedUnit);
    hash.I16(g.ShownScrollDX);
    hash.I16(g.ShownScrollDY);
}
