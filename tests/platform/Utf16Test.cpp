// UTF-8 and UTF-16 into each other, as Windows' file names, command line and console need.
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>

// Checks each direction against the expected text on its own, so two errors that cancel out would
// still be noticed.
TEST(Utf16, EveryNameGoesThereAndBackUnchanged) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // Above 0xFFFF a character takes two units: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
    // give 0xD83D and lower ten 0xDE00. A lone 0xD800 is written as the three bytes ED A0 80
    // instead.
    const Case cases[] = {
        {"nothing", "", u""},
        {"letters of two code pages", "partie-\xC3\xA9t\xC3\xA9-\xCE\xA9.txt",
         u"partie-\u00E9t\u00E9-\u03A9.txt"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"above the first plane, a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // Windows allows unpaired surrogates in names: three bytes each, like any other unit.
        {"an unpaired high surrogate", "a\xED\xA0\x80z", std::u16string{u'a', 0xD800, u'z'}},
        {"an unpaired low surrogate", "\xED\xB0\x80", std::u16string{0xDC00}},
        {"a high surrogate last", "x\xED\xAF\xBF", std::u16string{u'x', 0xDBFF}},
        {"two low surrogates", "\xED\xB0\x80\xED\xBF\xBF", std::u16string{0xDC00, 0xDFFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8OfUtf16(c.utf16), c.utf8) << c.what;
        EXPECT_EQ(Utf16OfUtf8(c.utf8), c.utf16) << c.what;
    }
}

// Tested in one direction only, since a replacement character no longer tells which bytes it stood
// for.
TEST(Utf16, BytesThatAreNoUtf8BecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string utf16;
    };
    const std::u16string bad = u"\uFFFD";
    // Each offending byte gives one replacement: E2 82 cut short by z gives two, then z itself
    // survives, and the four bytes beyond the last code point give four.
    const Case cases[] = {
        {"a byte no character starts with", "a\xFFz", u"a" + bad + u"z"},
        {"a continuation byte alone", "\x80", bad},
        {"cut short at the end", "ab\xC3", u"ab" + bad},
        {"cut short by another character", "\xE2\x82z", bad + bad + u"z"},
        {"a longer form than needed", "\xC0\xAF", bad + bad},
        {"beyond the last code point", "\xF4\x90\x80\x80", bad + bad + bad + bad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16OfUtf8(c.bytes), c.utf16) << c.what;
}
