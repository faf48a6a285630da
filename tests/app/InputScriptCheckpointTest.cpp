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

// The game writes its records in whole lines, so a record's last line without its line end was
// cut off as it was written: it is left out, with a notice naming it. A script written by hand
// is read as it stands.
TEST(InputScriptCheckpoints, ARecordCutOffLosesItsLastLineWithANotice) {
    const std::string heading = "# Quarkfront " QF_VERSION " record: the keyboard and mouse\n";
    const std::string start = heading + "3 key 30 down\n# hash 100 0123456789abcdef\n";
    struct Case {
        std::string cut;  // after the start
        size_t events;
        int32_t lastTick;
    };
    const Case cases[] = {
        {"357 mouse 3", 1, 100},
        {"357 mouse 35 1", 1, 100},  // reads as a line, but the game wrote more
        {"357 key 30 u", 1, 100},
        {"# hash 200 0123", 1, 100},
        {"# end 23", 1, 100},                           // the end at 230, cut to a tick gone by
        {std::string("120 key \0\0\0\0", 12), 1, 100},  // a power loss: the tail never written
        {"140 key 30 up\n# end 1", 2, 140},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(start + c.cut, "rec.txt", script, error)) << error;
        EXPECT_EQ(script.Events.size(), c.events) << c.cut;
        EXPECT_EQ(script.LastTick(), c.lastTick) << c.cut;
        const size_t line = 4 + (c.events - 1);
        EXPECT_EQ(script.Notice,
                  "rec.txt:" + std::to_string(line) +
                      ": the last line is cut off (the game ended as it was written), and left "
                      "out: the record plays to its last whole line")
            << c.cut;
    }
    // Whole, or ending in blanks, there is nothing to say.
    for (const std::string& whole : {start + "357 mouse 3 4\n", start + "  \t"}) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(ParseInputScript(whole, "rec.txt", script, error)) << error;
        EXPECT_EQ(script.Notice, "");
    }
    // Without the heading, a last line without its end is read, and refused when it is wrong.
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("3 key 30 down\n9 mouse 4 5", "s.txt", script, error));
    EXPECT_EQ(script.Events.size(), 2u);
    EXPECT_EQ(script.Notice, "");
    EXPECT_FALSE(ParseInputScript("3 key 30 down\n9 mouse 4", "s.txt", script, error));
    EXPECT_EQ(error, "s.txt:2: missing fields: mouse needs dx and dy");
}

// A version plays the records of its own series, the first two numbers of the version: others
// may play another game, and are refused with both versions named.
TEST(InputScriptCheckpoints, TheHeadingsVersionSaysWhetherTheRecordPlays) {
    const std::string series =
        std::string(QF_VERSION).substr(0, std::string(QF_VERSION).rfind('.'));
    const std::string refusal = std::string(", which Quarkfront ") + QF_VERSION +
                                " cannot play (it plays the records of its own " + series + ".x)";
    struct Case {
        std::string heading;
        std::string error;  // empty: it plays
    };
    const Case cases[] = {
        {"# Quarkfront " QF_VERSION " record: ...", ""},
        {"# Quarkfront " + series + ".97 record: a later patch", ""},
        {"# Quarkfront " + series + ".0-rc1 record", ""},
        {"# Quarkfront 99.0.0 record: ...", "rec.txt:1: a record of Quarkfront 99.0.0" + refusal},
        {"# Quarkfront " + series + "1.0 record",
         "rec.txt:1: a record of Quarkfront " + series + "1.0" + refusal},
        {"# Quarkfront 0 record", "rec.txt:1: bad version '0' in the record's heading"},
        {"# Quarkfront 1.x.2 record", "rec.txt:1: bad version '1.x.2' in the record's heading"},
        // Comments that are no heading.
        {"# Quarkfront record", ""},
        {"# Quarkfront tournament record, round 2", ""},
        {"\n# Quarkfront 99.0.0 record: not the first line", ""},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        const bool read =
            ParseInputScript(c.heading + "\n5 key 30 down\n", "rec.txt", script, error);
        EXPECT_EQ(read, c.error.empty()) << c.heading;
        EXPECT_EQ(error, c.error) << c.heading;
    }
}

// No record lasts past 30 days of play; a tick beyond is refused where it stands, rather than
// played for days.
TEST(InputScriptCheckpoints, TicksPastThirtyDaysOfPlayAreRefused) {
    EXPECT_EQ(MaxRecordTick, 30 * 24 * 3600 * 40);
    const std::string past = std::to_string(MaxRecordTick + 1);
    struct Case {
        std::string line;
        std::string tick;
    };
    const Case cases[] = {
        {past + " key 30 down", past},
        {past + " mouse 1 1", past},
        {"# hash " + past + " 0123456789abcdef", past},
        {"# end " + past, past},
        {"# end 2000000000", "2000000000"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript("5 key 30 down\n" + c.line + "\n", "rec.txt", script, error));
        EXPECT_EQ(error, "rec.txt:2: tick " + c.tick +
                             " is past 30 days of play (tick 103680000), longer than any record "
                             "may last")
            << c.line;
    }
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript("# end " + std::to_string(MaxRecordTick) + " quit\n", "rec.txt",
                                 script, error))
        << error;
    EXPECT_EQ(script.EndTick, MaxRecordTick);
    EXPECT_TRUE(script.EndQuit);
    EXPECT_FALSE(ParseInputScript("# end 50 stop\n", "rec.txt", script, error));
    EXPECT_EQ(error, "rec.txt:1: unexpected 'stop' at the end of the line");
}

}  // namespace
