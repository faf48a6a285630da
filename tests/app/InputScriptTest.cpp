/*
 * Checks how the text of an input script turns into timed key, mouse and button events, and what
 * error comes back when it does not. Most tests pass a string straight to ParseInputScript with an
 * invented file name, which then leads the expected error line. The last two write temporary files
 * and go through LoadInputScript, whose errors begin with the path instead. The two entry points
 * differ on text that holds no game: the parser accepts an empty text, while the loader refuses
 * it.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFiles.h"

namespace {

// Expects the parse to fail and returns its message for the caller to compare. It also holds the
// parser to leaving no events behind on failure, even when good lines came before the bad one. The
// checks are EXPECT, since ASSERT cannot be used in a function that returns a value; a text that
// parses is reported here and the caller still gets a string.
std::string ErrorOf(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, "play.txt", script, error)) << text;
    EXPECT_TRUE(script.Events.empty());
    return error;
}

TEST(InputScript, ReadsEveryKindOfLine) {
    // The layout varies on purpose: a remark after an event, a blank line, a CR LF end, leading
    // blanks, a tab between fields, and a last line without its end, which is still read because
    // the text has no record heading.
    const std::string text =
        "# opening moves\n"
        "\n"
        "1 key Escape down   # by name\n"
        "1 key 200 down\r\n"
        "  3\tmouse -12 7\n"
        "3 button 2 down\n"
        "3 key leftctrl down\n"
        "9 key Digit0 up\n"
        "9 key 2 up\n"
        "9 button 0 up";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "play.txt", script, error)) << error;
    // ASSERT, not EXPECT: the loop below indexes the expected table by the script's own count, so
    // a longer list would run past its end.
    ASSERT_EQ(script.Events.size(), 8u);
    struct Expected {
        int32_t tick;
        ScriptEventKind kind;
        uint8_t code;
        bool down;
        int32_t dx, dy;
    };
    // A bare number is a key code, not the digit on the key: "key 2" gives code 2, which is the
    // key named Digit1, while "key Digit0" gives 11. Fields a kind does not use are expected to be
    // 0 or false, as with Code and Down of the mouse line.
    const Expected expected[] = {
        {1, ScriptEventKind::Key, 1, true, 0, 0},      {1, ScriptEventKind::Key, 200, true, 0, 0},
        {3, ScriptEventKind::Mouse, 0, false, -12, 7}, {3, ScriptEventKind::Button, 2, true, 0, 0},
        {3, ScriptEventKind::Key, 29, true, 0, 0},     {9, ScriptEventKind::Key, 11, false, 0, 0},
        {9, ScriptEventKind::Key, 2, false, 0, 0},     {9, ScriptEventKind::Button, 0, false, 0, 0},
    };
    for (size_t i = 0; i < script.Events.size(); ++i) {
        const ScriptEvent& e = script.Events[i];
        EXPECT_EQ(e.Tick, expected[i].tick) << i;
        EXPECT_EQ(e.Kind, expected[i].kind) << i;
        EXPECT_EQ(e.Code, expected[i].code) << i;
        EXPECT_EQ(e.Down, expected[i].down) << i;
        EXPECT_EQ(e.DX, expected[i].dx) << i;
        EXPECT_EQ(e.DY, expected[i].dy) << i;
    }
}

TEST(InputScript, KeyNamesGiveTheGamesCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Names match whatever their case, as "h" and "DIGIT0" show. The last four are no names and
    // give 0, which is free to mean "unknown" because valid codes run from 1 to 211.
    const Case cases[] = {{"Escape", 1},     {"Enter", 28},    {"Backspace", 14}, {"Delete", 211},
                          {"Left", 203},     {"Right", 205},   {"Up", 200},       {"Down", 208},
                          {"LeftShift", 42}, {"LeftCtrl", 29}, {"LeftAlt", 56},   {"F4", 62},
                          {"A", 30},         {"Z", 44},        {"h", 35},         {"V", 47},
                          {"Digit1", 2},     {"Digit9", 10},   {"DIGIT0", 11},    {"Space", 57},
                          {"Ctrl", 0},       {"", 0},          {"Digit", 0},      {"F13", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeOfName(c.name), c.code) << c.name;
}

TEST(InputScript, FaultsNameTheFileTheLineAndTheWord) {
    struct Case {
        const char* text;
        const char* start;  // the error line begins so
        const char* word;   // and names this
    };
    // Many cases sit just outside a limit: 2147483648 is one more than an int32_t holds, and key
    // codes 0 and 212 flank the range. The byte cases at the end cover a lone UTF-8 lead byte, an
    // encoded surrogate, an overlong form and a well-formed control character (U+0085). Columns
    // count from 1, so the byte after "1 key " is at column 7.
    const Case cases[] = {
        {"1 key Foo down", "play.txt:1: unknown key name", "'Foo'"},
        {"5 key A down\n\n3 key A up", "play.txt:3: tick 3 comes after tick 5", "never decrease"},
        {"1 mouse 5 x", "play.txt:1: bad number", "'x'"},
        {"1 mouse 2147483648 0", "play.txt:1: bad number", "'2147483648'"},
        {"1 mouse 1e3 0", "play.txt:1: bad number", "'1e3'"},
        {"#\n1 jump 3", "play.txt:2: unknown word", "'jump'"},
        {"1 key A sideways", "play.txt:1: unknown word", "'sideways'"},
        {"1 key A", "play.txt:1: missing fields", "down or up"},
        {"1 mouse 3", "play.txt:1: missing fields", "dy"},
        {"1 button", "play.txt:1: missing fields", "button"},
        {"7", "play.txt:1: missing event", "key, mouse or button"},
        {"0 key A down", "play.txt:1: bad tick", "'0'"},
        {"-1 key A down", "play.txt:1: bad tick", "'-1'"},
        {"99999999999 key A down", "play.txt:1: bad tick", "'99999999999'"},
        {"key A down", "play.txt:1: bad tick", "'key'"},
        {"1 key 0 down", "play.txt:1: key code 0", "1..211"},
        {"1 key 212 down", "play.txt:1: key code 212", "1..211"},
        {"1 key 12x down", "play.txt:1: bad number", "'12x'"},
        {"1 button 3 down", "play.txt:1: bad button", "'3'"},
        {"1 mouse 1 2 3", "play.txt:1: unexpected", "'3'"},
        {"1 key A down up up up up", "play.txt:1: unexpected", "'up'"},
        {"1 KEY A down", "play.txt:1: unknown word", "'KEY'"},
        // Letters of any script are quoted as they are; bytes that are no text are named.
        {"1 key \u00c9chap down", "play.txt:1: unknown key name", "'\u00c9chap'"},
        {"\x89PNG\r\n\x1a\n", "play.txt:1: not a record",
         "bytes that are no text (0x89 at column 1)"},
        {"# fine\n1 key A\x7f down", "play.txt:2: not a record", "(0x7f at column 8)"},
        {"1 key \xc3 down", "play.txt:1: not a record", "(0xc3 at column 7)"},
        {"1 key \xed\xa0\x80 down", "play.txt:1: not a record", "(0xed at column 7)"},
        {"1 key \xc0\xaf down", "play.txt:1: not a record", "(0xc0 at column 7)"},
        {"1 key \xc2\x85 down", "play.txt:1: not a record", "(0xc2 at column 7)"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // rfind with position 0 can only match at the very start, so this tests a prefix; the word
        // may stand anywhere in the line.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.word), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Most binary files hold NULs.
    EXPECT_EQ(ErrorOf(std::string("3 key A down\n\0\0\x01", 16)),
              "play.txt:2: not a record: it holds bytes that are no text (0x00 at column 1)");
}

TEST(InputScript, AnyBytesGiveAnEventListOrOneErrorLine) {
    // A fixed stream of bytes, mostly script-like words mixed with arbitrary ones.
    const std::string pieces[] = {
        "1",    " ",  "key",   "mouse", "button", "down", "up", "\n",
        "#",    "-",  "99999", "A",     "\r",     "\t",   "2",  std::string(1, '\0'),
        "\xff", "211"};
    // A fixed seed makes each run build the same texts, so a failure can be repeated. The unsigned
    // arithmetic below wraps by definition.
    uint32_t x = 12345;
    for (int run = 0; run < 2000; ++run) {
        std::string text;
        // Lengths go from 0 to 39 pieces, so the empty text is tried too.
        const int length = run % 40;
        for (int i = 0; i < length; ++i) {
            x = x * 1103515245u + 12345u;
            // Taken from the high bits, since the low bits of such a generator repeat after short
            // periods. Of the 20 values, 0 to 17 index the 18 pieces, and 18 and 19 add an
            // arbitrary byte; a piece added to the list needs both numbers changed.
            const uint32_t pick = (x >> 16) % 20;
            if (pick < 18)
                text += pieces[pick];
            else
                text += static_cast<char>(x >> 8);
        }
        InputScript script;
        std::string error;
        if (ParseInputScript(text, "fuzz", script, error)) {
            // Ticks start at 1 and may repeat but not fall, so one lower bound carried along
            // checks both rules.
            int32_t previous = 1;
            for (const ScriptEvent& e : script.Events) {
                EXPECT_GE(e.Tick, previous);
                previous = e.Tick;
                if (e.Kind == ScriptEventKind::Key) {
                    EXPECT_GE(e.Code, 1);
                    EXPECT_LE(e.Code, 211);
                }
                if (e.Kind == ScriptEventKind::Button) {
                    EXPECT_LE(e.Code, 2);
                }
            }
        } else {
            EXPECT_EQ(error.rfind("fuzz:", 0), 0u) << error;
            // No control bytes; what is not ASCII is letters quoted from the text as they are.
            for (size_t i = 0; i < error.size(); ++i) {
                // Plain char may be signed, which would make bytes from 0x80 up negative and fail
                // the comparison with 0x20.
                const auto c = static_cast<unsigned char>(error[i]);
                EXPECT_TRUE(c >= 0x20 && c != 0x7F) << error;
                // Gathers the whole run of non-ASCII bytes, so that it is looked up in the text as
                // one piece; single bytes could be found there even if a letter had been cut or
                // reordered.
                size_t j = i;
                while (j < error.size() && static_cast<unsigned char>(error[j]) >= 0x80)
                    ++j;
                if (j > i) {
                    EXPECT_NE(text.find(error.substr(i, j - i)), std::string::npos) << error;
                    // The loop's own increment then lands on the first byte after the run: for a
                    // run at 10 and 11, j is 12 and i becomes 11.
                    i = j - 1;
                }
            }
        }
    }
}

TEST(InputScript, LoadsFilesAndNamesThoseItCannotRead) {
    const std::filesystem::path file = TempFile("script.txt");
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    {
        // The inner block closes the stream, so the lines are on file before they are loaded.
        std::ofstream out(file);
        out << "2 key A down\n4 key A up\n";
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(LoadInputScript(file.string(), script, error)) << error;
    EXPECT_EQ(script.Events.size(), 2u);
    // Removed here so that the same path can serve as the missing file next; the folder after it
    // exists but is no file to read.
    std::filesystem::remove(file);

    EXPECT_FALSE(LoadInputScript(file.string(), script, error));
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(LoadInputScript(folder.string(), script, error));
    EXPECT_EQ(error.rfind(folder.string() + ": ", 0), 0u) << error;
}

// A byte order mark before the first line (as some editors save) is no part of the script; a
// file that holds no game is refused, whatever else it holds.
TEST(InputScript, AByteOrderMarkIsSkippedAndAFileWithNoGameRefused) {
    const std::filesystem::path file = TempFile("bom.txt");
    struct Case {
        std::string text;
        bool plays;
    };
    // The first literal is split after the mark because a hex escape takes in all hex digits that
    // follow, and the 5 would join it. An end line alone counts as a game, with last tick 40. In
    // the last case the heading makes the unfinished line be dropped, which leaves nothing to
    // play.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "5 key 30 down\n",
         true},
        {"\xEF\xBB\xBF# Quarkfront " QF_VERSION " record\n5 key 30 down\n", true},
        {"# end 40\n", true},
        {"", false},
        {"\xEF\xBB\xBF", false},
        {"\n\n   \n", false},
        {"# Quarkfront " QF_VERSION " record: no tick played\n# a remark\n", false},
        {"# Quarkfront " QF_VERSION " record\n5 key 30 do", false},  // its one line cut off
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, before the load. Binary
        // mode keeps the bytes as given, and truncation clears the case before.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        InputScript script;
        std::string error;
        EXPECT_EQ(LoadInputScript(file.string(), script, error), c.plays) << c.text;
        if (c.plays) {
            EXPECT_EQ(script.LastTick() > 0, true) << c.text;
        } else {
            // All the refused cases share this message, including the one whose only event line
            // was cut off, and it carries no line number.
            EXPECT_EQ(error,
                      file.string() + ": holds no game (no input, no state hash and no end)");
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
