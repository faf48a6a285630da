/*
 * Checks how squad name templates are expanded: the word lists, the ordinal suffixes, the
 * two-character % codes, and how many random numbers each code uses up. The tests steer the
 * generator by working its step backwards: NextDrawIs stores the seed from which the next draw
 * comes out as a chosen fraction, so the word or number to expect is known in advance. Word lists
 * must be filled by InitWordLists before a template that names one is expanded. Comparing
 * RandomSeed before and after shows how many draws were made, which matters because the whole game
 * shares that one seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "shell/Game.h"
#include "text/TextDisplay.h"

namespace {

// One step of the generator is state * Multiplier + Increment, modulo 2^24, and a draw is the new
// state divided by 2^24.
constexpr uint32_t Multiplier = 1140671485u;
constexpr uint32_t Increment = 12820163u;
constexpr uint32_t Modulus = 1u << 24;

// The generator state that makes the next draw return exactly state / 2^24.
uint32_t SeedBefore(uint32_t state) {
    // An odd number is its own inverse modulo 8, so the starting value has 3 correct bits. Each
    // round doubles them (6, 12, 24, 48), so five rounds are more than enough for 32 bits.
    uint32_t inverse = Multiplier;  // Newton's iteration for the inverse of an odd number
    for (int i = 0; i < 5; i++)
        inverse *= 2u - Multiplier * inverse;
    // The subtraction may wrap below zero, which does no harm: 2^24 divides 2^32, so the remainder
    // is still right.
    return ((state - Increment) * inverse) % Modulus;
}

// Sets up the next draw to be r (a multiple of 2^-24).
void NextDrawIs(Game& g, double r) {
    // The cast cuts off any fraction, so a value such as 2.5 / 9 becomes the multiple of 2^-24
    // just below it.
    g.RandomSeed = SeedBefore(static_cast<uint32_t>(r * Modulus));
}

std::string Expand(Game& g, const std::string& templ) {
    std::string result;
    ExpandTemplate(g, templ, result);
    return result;
}

constexpr double Highest = 1.0 - 1.0 / Modulus;  // the largest draw the generator can give

}  // namespace

// The other tests lean on NextDrawIs, so it is checked by itself first. 0.25 is exact in single
// precision, which allows an exact comparison.
TEST(Designations, SeedHelperSteersTheNextDraw) {
    auto g = std::make_unique<Game>();
    NextDrawIs(*g, 0.25);
    EXPECT_EQ(NextRandom(*g), 0.25f);
}

TEST(Designations, WordListsHoldTheGamesWords) {
    auto g = std::make_unique<Game>();
    InitWordLists(*g);
    // Lists are numbered from 1, so the leading 0 only fills index 0.
    const uint8_t counts[] = {0, 6, 10, 7, 9, 6, 6, 0, 0, 0, 0};
    ASSERT_EQ(std::size(counts), g->WordLists.size());
    for (size_t list = 1; list <= MaxWordLists; list++)
        EXPECT_EQ(g->WordLists[list].Count, counts[list]) << list;
    // Words are compared letter for letter, and the blank at the end of "Thief " is part of the
    // word.
    EXPECT_EQ(g->WordLists[1].Words[3], "Batallion");
    EXPECT_EQ(g->WordLists[2].Words[6], "Ecclipse");
    EXPECT_EQ(g->WordLists[2].Words[10], "Segregator");
    EXPECT_EQ(g->WordLists[3].Words[3], "Thief ");
    EXPECT_EQ(g->WordLists[4].Words[9], "Moon");
    EXPECT_EQ(g->WordLists[5].Words[5], "Swords");
    // List 5 counts six words and its sixth is empty, so a draw can pick it and yield nothing. The
    // empty seventh word of list 6 lies beyond its count of 6 and cannot be picked.
    EXPECT_EQ(g->WordLists[5].Words[6], "");
    EXPECT_EQ(g->WordLists[6].Words[1], "Leopards");
    EXPECT_EQ(g->WordLists[6].Words[7], "");
    for (size_t list = 7; list <= MaxWordLists; list++)
        for (const std::string& word : g->WordLists[list].Words)
            EXPECT_TRUE(word.empty()) << list;
}

// The last digit picks the suffix unless the last two digits are 11, 12 or 13: 101 gives "st", 111
// gives "th" and 523 gives "rd". Numbers come with or without a leading blank, and an empty text
// gets no suffix.
TEST(Designations, OrdinalSuffixes) {
    const struct {
        const char* number;
        const char* suffix;
    } cases[] = {{" 1", "st"},   {" 2", "nd"},   {" 3", "rd"},   {" 4", "th"},   {" 11", "th"},
                 {" 12", "th"},  {" 13", "th"},  {" 21", "st"},  {" 22", "nd"},  {" 101", "st"},
                 {" 111", "th"}, {" 112", "th"}, {" 113", "th"}, {"1", "st"},    {"11", "th"},
                 {"12", "th"},   {"22", "nd"},   {"101", "st"},  {"113", "th"},  {" 10", "th"},
                 {" 100", "th"}, {" 9", "th"},   {" 523", "rd"}, {" 912", "th"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(OrdinalSuffix(c.number), c.suffix) << '"' << c.number << '"';
}

// A code turns a draw r into floor(r * n) + 1, where n is 9, 99 or 999 for a number, or the word
// count of a list. For "%M" at 2.5 / 9 that is floor(2.5) + 1 = 3, hence " 3rd". The added half
// puts r in the middle of its step, so the truncation in NextDrawIs cannot tip it into the one
// below.
TEST(Designations, SingleCodesTakeOneDrawEach) {
    const struct {
        const char* templ;
        double r;
        const char* result;
    } cases[] = {
        {"%m", 0.0, " 1"},
        {"%m", Highest, " 9"},
        {"%M", 2.5 / 9, " 3rd"},
        {"%n", 0.0, " 1"},
        {"%n", Highest, " 99"},
        {"%N", 41.5 / 99, " 42nd"},
        {"%N", 10.5 / 99, " 11th"},
        {"%o", Highest, " 999"},
        {"%O", 0.0, " 1st"},
        {"%O", 112.5 / 999, " 113th"},
        {"%O", 100.5 / 999, " 101st"},
        {"%1", 0.0, "Squad"},
        {"%1", Highest, "Lance"},
        {"%2", 0.55, "Ecclipse"},
        {"%3", 0.3, "Thief "},
        {"%5", 4.5 / 6, "Swords"},
        {"%5", 5.5 / 6, ""},  // the empty sixth word
        {"%6", Highest, "Minotaurs"},
        {"%7", 0.5, ""},  // empty list
        {"%9", 0.5, ""},
        {"Air Defense Battery %m", 6.5 / 9, "Air Defense Battery  7"},
    };
    for (const auto& c : cases) {
        auto g = std::make_unique<Game>();
        InitWordLists(*g);
        NextDrawIs(*g, c.r);
        // Kept so that the same draw can be played three times: by the checked expansion, by a
        // bare NextRandom, and by a second expansion.
        const uint32_t seed = g->RandomSeed;
        EXPECT_EQ(Expand(*g, c.templ), c.result) << c.templ << " at " << c.r;
        // Exactly one draw was made.
        g->RandomSeed = seed;
        NextRandom(*g);
        const uint32_t afterOne = g->RandomSeed;
        g->RandomSeed = seed;
        Expand(*g, c.templ);
        // Holds for the codes of empty lists too: they append nothing but still use up a draw.
        EXPECT_EQ(g->RandomSeed, afterOne) << c.templ;
    }
}

TEST(Designations, TemplatesWithoutCodesDrawNothing) {
    const struct {
        const char* templ;
        const char* result;
    } cases[] = {{"Workforce", "Workforce"},
                 {"Defensive Capacity", "Defensive Capacity"},
                 {"", ""},
                 {"%", ""},
                 {"Battery %", "Battery "},
                 {"%x%0%%Z", "Z"},  // unknown pairs append nothing; "%%" is one such pair
                 {"%q Wing", " Wing"}};
    for (const auto& c : cases) {
        auto g = std::make_unique<Game>();
        InitWordLists(*g);
        // The seed must be the same after expansion, since a draw spent here would shift every
        // later random event in the game. In "%x%0%%Z" the three pairs are swallowed and only Z is
        // left, and a lone % at the end is dropped.
        const uint32_t seed = g->RandomSeed;
        EXPECT_EQ(Expand(*g, c.templ), c.result) << c.templ;
        EXPECT_EQ(g->RandomSeed, seed) << c.templ;
    }
}

TEST(Designations, CodesDrawInTheirOrderInTheTemplate) {
    auto g = std::make_unique<Game>();
    InitWordLists(*g);
    // "%4 %3 Wing": the first draw picks the list 4 word, the second the list 3 word.
    NextDrawIs(*g, 1.5 / 9);  // "Grinning"
    // Rehearses the two draws: the first is thrown away, the second is kept to predict the list 3
    // word, and then the seed is put back for the real expansion.
    const uint32_t seed = g->RandomSeed;
    NextRandom(*g);
    const float second = NextRandom(*g);
    g->RandomSeed = seed;
    // List 3 has 7 words counted from 1, so a second draw of 0.5 would give floor(3.5) + 1 = 4.
    const size_t rogueOrOther = static_cast<size_t>(second * 7) + 1;
    std::string expected = "Grinning " + g->WordLists[3].Words[rogueOrOther] + " Wing";
    EXPECT_EQ(Expand(*g, "%4 %3 Wing"), expected);

    // Over many squads the numbers cover their whole range and never leave it.
    std::set<std::string> seen;
    for (int i = 0; i < 3000; i++) {
        const std::string name = Expand(*g, "%N Armored %1");
        // Numbers carry a leading blank, which is cut off before the digits are read. stoi stops
        // at the suffix.
        ASSERT_EQ(name[0], ' ');
        const int n = std::stoi(name.substr(1));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 99);
        // Skips the 8 characters of "Armored ", so only the drawn word is gathered.
        seen.insert(name.substr(name.find("Armored ") + 8));
    }
    EXPECT_EQ(seen.size(), 6u);  // every word of list 1 turns up
}

TEST(Designations, ExpansionReusesTheCallersBuffer) {
    auto g = std::make_unique<Game>();
    InitWordLists(*g);
    std::string name;
    // Reserving room first is what makes the pointer comparison below mean something: with enough
    // capacity the text can grow without moving.
    name.reserve(MessageTextCapacity);
    const char* buffer = name.data();
    ExpandTemplate(*g, "%O Recon %3s", name);
    EXPECT_EQ(name.data(), buffer);
    ExpandTemplate(*g, "", name);
    EXPECT_TRUE(name.empty());
}
