// The comment lines a record carries about its game: checkpoints and its end.
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

TEST(InputScriptCheckpoints, HashAndEndLinesAreKeptOtherCommentsIgnored) {
    const std::string text =
        "# Quarkfront record\n"
        "3 key 30 down\n"
        "# hash 100 0123456789abcdef\n"
        "  #hash 200 FEDCBA9876543210   # upper case, no blank after the mark\n"
        "250 key 30 up  # hash 250 0000000000000000 (after an event: only a remark)\n"
        "# hashes are written every 100 ticks\n"
        "# hash 300 00000000000000ff\n"
        "# end 320\n"
        "# nothing but remarks after the end\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "rec.txt", script, error)) << error;
    EXPECT_EQ(script.Events.size(), 2u);
    ASSERT_EQ(script.Checkpoints.size(), 3u);
    EXPECT_EQ(script.Checkpoints[0].Tick, 100);
    EXPECT_EQ(script.Checkpoints[0].Hash, 0x0123456789abcdefull);
    EXPECT_EQ(script.Checkpoints[0].Line, 3);
    EXPECT_EQ(script.Checkpoints[1].Tick, 200);
    EXPECT_EQ(script.Checkpoints[1].Hash, 0xfedcba9876543210ull);
    EXPECT_EQ(script.Checkpoints[2].Tick, 300);
    EXPECT_EQ(script.Checkpoints[2].Line, 7);
    EXPECT_EQ(script.EndTick, 320);
    EXPECT_EQ(script.EndLine, 8);
    EXPECT_EQ(script.LastTick(), 320);
}

TEST(InputScriptCheckpoints, AScriptWithoutAnEndLastsToItsLastTick) {
    struct Case {
        const char* text;
        int32_t last;
    };
    const Case cases[] = {
        {"", 0},
        {"# only a remark\n", 0},
        {"5 key A down\n40 key A up\n", 40},
        {"5 key A down\n# hash 100 0000000000000000\n", 100},
        {"5 key A down\n# end 4000\n", 4000},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(c.text, "s.txt", script, error)) << error;
        EXPECT_EQ(script.LastTick(), c.last) << c.text;
    }
}

TEST(InputScriptCheckpoints, AWrongOrMissingLineIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;  // the whole line
    };
    const Case cases[] = {
        {"1 key A down\n# hash 100\n",
         "rec.txt:2: missing fields: hash needs a tick and 16 hex digits"},
        {"# hash 100 0123\n", "rec.txt:1: bad state hash '0123' (16 hex digits)"},
        {"# hash 100 0123456789abcdeg\n",
         "rec.txt:1: bad state hash '0123456789abcdeg' (16 hex digits)"},
        {"# hash 100 0123456789abcdef0\n",
         "rec.txt:1: bad state hash '0123456789abcdef0' (16 hex digits)"},
        {"# hash ten 0123456789abcdef\n", "rec.txt:1: bad tick 'ten' (a whole number from 1 up)"},
        {"# hash 0 0123456789abcdef\n", "rec.txt:1: bad tick '0' (a whole number from 1 up)"},
        {"# hash 100 0123456789abcdef extra\n",
         "rec.txt:1: unexpected 'extra' at the end of the line"},
        {"150 key A down\n# hash 100 0123456789abcdef\n",
         "rec.txt:2: tick 100 comes after tick 150 (ticks never decrease)"},
        {"# hash 100 0123456789abcdef\n99 key A down\n",
         "rec.txt:2: tick 99 comes after tick 100 (ticks never decrease)"},
        {"# hash 100 0123456789abcdef\n\n# hash 100 0123456789abcdef\n",
         "rec.txt:3: a second state hash for tick 100 (the first is on line 1)"},
        {"# end\n", "rec.txt:1: missing field: end needs a tick"},
        {"5 key A down\n# end 4\n", "rec.txt:2: tick 4 comes after tick 5 (ticks never decrease)"},
        {"# end 50\n50 key A down\n", "rec.txt:2: the game already ended at tick 50 on line 1"},
        {"# end 50\n# hash 50 0123456789abcdef\n",
         "rec.txt:2: the game already ended at tick 50 on line 1"},
        {"# end 50\n# end 60\n", "rec.txt:2: the game already ended at tick 50 on line 1"},
        // A record cut short in the middle of a line.
        {"# hash 100 0123456789abcdef\n120 key 30",
         "rec.txt:2: missing fields: key needs a key and down or up"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "rec.txt", script, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(script.Events.empty() && script.Checkpoints.empty() && script.EndTick == 0)
            << c.text;
    }
}

}  // namespace
