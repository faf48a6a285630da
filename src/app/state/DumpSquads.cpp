// The squads in use, with their names and member lists.
#include "app/StateParts.h"
#include "shell/Game.h"

// Walks players and squad numbers from 1, leaving out index 0 of both, and skips squads without
// members. Player and Number identify a squad, since its place in the array depends on how many
// were skipped.
void DumpSquads(const Game& g, DumpJson& json) {
    DumpJson squads = DumpJson::array();
    for (size_t p = 1; p < g.Squads.size(); ++p) {
        for (size_t n = 1; n < g.Squads[p].size(); ++n) {
            const Squad& s = g.Squads[p][n];
            if (s.MemberCount <= 0)
                continue;
            DumpJson members = DumpJson::array();
            // Only the first MemberCount entries are shown; the count must not exceed the length
            // of Members.
            for (int16_t i = 0; i < s.MemberCount; ++i)
                members.push_back(s.Members[static_cast<size_t>(i)]);
            squads.push_back(
                {{"Player", p}, {"Number", n}, {"Name", s.Name}, {"Members", std::move(members)}});
        }
    }
    json["Squads"] = std::move(squads);
}

// Hashes the whole Members table before its count, leftover entries included.
void HashSquads(const Game& g, Fnv1a& hash) {
    for (const auto& player : g.Squads) {
        for (const Squad& s : player) {
            for (int16_t m : s.Members)
                hash.I16(m);
            hash.I16(s.MemberCount);
            hash.Text(s.Name);
        }
    }
}
