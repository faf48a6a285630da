// The quark pieces on the battlefield.
#include "app/StateParts.h"
#include "shell/Game.h"

// Skips inactive pieces but keeps the slot number as Index, so with slots 0 and 3 active the
// records read 0 and 3, not 0 and 1.
void DumpQuarkPieces(const Game& g, DumpJson& json) {
    DumpJson pieces = DumpJson::array();
    for (size_t i = 0; i < g.QuarkPieces.size(); ++i) {
        const QuarkPiece& p = g.QuarkPieces[i];
        if (!p.Active)
            continue;
        pieces.push_back({{"Index", i},
                          {"Position", DumpVector(p.Position)},
                          {"Velocity", DumpVector(p.Velocity)},
                          {"Amount", p.Amount}});
    }
    json["QuarkPieces"] = std::move(pieces);
}

// Takes inactive slots too, so the position a piece leaves behind still counts.
void HashQuarkPieces(const Game& g, Fnv1a& hash) {
    for (const QuarkPiece& p : g.QuarkPieces) {
        hash.Bool(p.Active);
        hash.Vector(p.Position);
        hash.Vector(p.Velocity);
        hash.I16(p.Amount);
    }
}
