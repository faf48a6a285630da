// Squad names: the word lists, template expansion and ordinal suffixes.
#include <initializer_list>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"
#include "text/TextDisplay.h"

namespace {

void FillWordList(WordList& list, std::initializer_list<const char*> words) {
    list.Count = static_cast<uint8_t>(words.size());
    size_t k = 1;
    for (const char* word : words)
        list.Words[k++] = word;
}

// A whole number 1..n drawn from one random number, as text with a sign place.
std::string RandomNumberText(Game& g, int16_t n) {
    return SignedNumberText(FloorInteger(NextRandom(g) * static_cast<float>(n)) + 1);
}

}  // namespace

void InitWordLists(Game& g) {
    for (WordList& list : g.WordLists)
        list = WordList{};
    // The words stand as the game has always shown them, misspellings and trailing blank
    // included; list 5's empty sixth word leaves the piece out one time in six.
    FillWordList(g.WordLists[1],
                 {"Squad", "Taskforce", "Batallion", "Brigade", "Company", "Lance"});
    FillWordList(g.WordLists[2],
                 {"Devourer", "Devastator", "Destroyer", "Annihilator", "Intruder", "Ecclipse",
                  "Retributor", "Disintegrator", "Razor", "Segregator"});
    FillWordList(g.WordLists[3],
                 {"Renegade", "Rogue", "Thief ", "Reaper", "Darkstorm", "Doom", "Roamer"});
    FillWordList(g.WordLists[4], {"Bleeding", "Grinning", "Roaming", "Destiny", "Dawn", "Storm",
                                  "Blood", "Sun", "Moon"});
    FillWordList(g.WordLists[5], {"Skulls", "Knights", "Slayers", "Blades", "Swords", ""});
    FillWordList(g.WordLists[6], {"Leopards", "Wolves", "Tigers", "Lions", "Cerberi", "Minotaurs"});
}

void ExpandTemplate(Game& g, std::string_view templ, std::string& result) {
    result.clear();
    size_t i = 0;
    while (i < templ.size()) {
        const char c = templ[i];
        if (c != '%') {
            result += c;
            i++;
            continue;
        }
        // A "%" at the very end, or before a character that is no code, appends nothing.
        if (i + 1 >= templ.size())
            break;
        const char code = templ[i + 1];
        i += 2;
        if (code >= '1' && code <= '9') {
            const WordList& list = g.WordLists[static_cast<size_t>(code - '0')];
            const int16_t k = FloorInteger(NextRandom(g) * static_cast<float>(list.Count) + 1.0f);
            if (k >= 1 && k < static_cast<int16_t>(list.Words.size()))
                result += list.Words[static_cast<size_t>(k)];
            continue;
        }
        int16_t n = 0;
        switch (code) {
            case 'm':
            case 'M':
                n = 9;
                break;
            case 'n':
            case 'N':
                n = 99;
                break;
            case 'o':
            case 'O':
                n = 999;
                break;
            default:
                continue;
        }
        const std::string number = RandomNumberText(g, n);
        result += number;
        if (code == 'M' || code == 'N' || code == 'O')
            result += OrdinalSuffix(number);
    }
}

std::string_view OrdinalSuffix(std::string_view number) {
    std::string_view suffix;
    if (!number.empty()) {
        switch (number.back()) {
            case '0':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                suffix = "th";
                break;
            case '1':
                suffix = "st";
                break;
            case '2':
                suffix = "nd";
                break;
            case '3':
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    // 11th, 12th, 13th and every other teen.
    if (number.size() > 1 && number[number.size() - 2] == '1')
        suffix = "th";
    return suffix;
}
