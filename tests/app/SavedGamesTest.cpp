// The player's saved games: where they go, how they are named, listed and kept.
#include "app/SavedGames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/InputRecorder.h"
#include "shell/Game.h"

namespace {

// Sets an environment variable for as long as it lives, then puts back what was there.
class EnvironmentVariable {
  public:
    // The old value is copied into a std::string before Set runs, because the pointer from getenv
    // may no longer be good once the environment changes. had_ tells a variable that was set but
    // empty from one that was not set at all.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        Set(value);
    }
    // A variable that was not there before is taken out again by passing null, rather than left
    // behind as an empty one.
    ~EnvironmentVariable() { Set(had_ ? old_.c_str() : nullptr); }

  private:
    // Null means that the variable is to be absent. The constructor uses this for a case's null
    // entry, and the destructor for a variable it did not find.
    void Set(const char* value) {
#ifdef _WIN32
        // _putenv_s takes a variable out when it is given an empty value, so null becomes "" here.
        // On Windows a variable that is set but empty therefore cannot be tried.
        _putenv_s(name_, value != nullptr ? value : "");
#else
        if (value != nullptr)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
#endif
    }
    // Only the pointer is kept, so the name must outlive the object. The string literals passed in
    // this test do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(SavedGames, GoIntoThePlayersOwnFolder) {
    struct Case {
        const char* state;  // XDG_STATE_HOME, or LOCALAPPDATA on Windows; null: not set
        const char* home;
        const char* folder;  // null: none to be had
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\Users\\kel\\AppData\\Local", nullptr,
         "C:\\Users\\kel\\AppData\\Local\\Quarkfront\\games"},
        {nullptr, nullptr, nullptr},
    };
#else
    // XDG_STATE_HOME counts only when it is an absolute path. Empty or relative, it is passed over
    // for .local/state under HOME, and a relative HOME is no better than none, so the last two
    // cases have no folder.
    const Case cases[] = {
        {"/var/lib/kel/state", "/home/kel", "/var/lib/kel/state/quarkfront/games"},
        {nullptr, "/home/kel", "/home/kel/.local/state/quarkfront/games"},
        {"", "/home/kel", "/home/kel/.local/state/quarkfront/games"},
        {"relative/state", "/home/kel", "/home/kel/.local/state/quarkfront/games"},
        {nullptr, nullptr, nullptr},
        {"relative/state", "also/relative", nullptr},
    };
#endif
    // The variables are set inside the loop, so they are put back at the end of each pass and no
    // case sees the values of the one before.
    for (const Case& c : cases) {
#ifdef _WIN32
        const EnvironmentVariable state("LOCALAPPDATA", c.state);
#else
        const EnvironmentVariable state("XDG_STATE_HOME", c.state);
        const EnvironmentVariable home("HOME", c.home);
#endif
        std::string folder, error;
        // The result must be true just when a folder is expected. On failure the reason goes into
        // error, whose beginning is checked below.
        EXPECT_EQ(SavedGamesFolder(folder, error), c.folder != nullptr) << error;
        if (c.folder != nullptr)
            EXPECT_EQ(folder, c.folder);
        else
            EXPECT_EQ(error.rfind("no folder for the saved games: ", 0), 0u) << error;
    }
}

const std::string Heading = "# Quarkfront " QF_VERSION " record: the keyboard and mouse\n";

// The list tells each game's start from its name, and how far it got and how it ended from the
// end of its record, however long; it lists nothing else the folder holds.
TEST(SavedGames, AreListedNewestFirstWithTheirTimeAndEnd) {
    const std::filesystem::path folder = TempFile("listed");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // One line for each of 3000 ticks makes a record of about 46 KB, with its end far from its
    // heading. A reader that looked only at a fixed piece from the start would miss both the tick
    // count and the ending.
    std::string longGame = Heading;
    for (int tick = 1; tick <= 3000; ++tick)
        longGame += std::to_string(tick) + " mouse 1 -1\n";
    longGame += "# hash 3000 0123456789abcdef\n# end 3000 quit\n";
    struct File {
        const char* name;
        std::string text;
    };
    // The files differ in how they end. "# end 144000" with no word after it is a closed game, and
    // "quit" after the number is one the player quit. With no end line the game was cut off, and
    // its length is the tick of its last whole input line: 160 for the one of 19 December, 0 for a
    // bare heading. The record that breaks off inside its hash line counts 5, not 2400.
    const File files[] = {
        {"quarkfront-2026-12-18-204803.txt", Heading +
                                                 "5 key 30 down\n# hash 100 0123456789abcdef\n"
                                                 "# end 144000\n"},
        {"quarkfront-2026-12-18-204803-2.txt", longGame},
        {"quarkfront-2026-12-17-090000.txt", Heading + "5 key 30 down\n# hash 2400 0123456789abcd"},
        {"quarkfront-2026-12-19-000000.txt", Heading + "90 key 30 down\n160 mouse 4 4\n"},
        {"quarkfront-2025-01-01-000001.txt", Heading},
        {"quarkfront-2026-12-18-2048.txt", Heading + "5 key 30 down\n"},  // not a saved game's name
        {"notes.txt", "a player's notes\n"},
    };
    // Each stream is a temporary, closed at the end of its statement, so the text is on the disk
    // before the folder is listed.
    for (const File& f : files)
        std::ofstream(folder / f.name, std::ios::binary) << f.text;
    // A folder with a well-formed name, later than all the files' names. If folders were listed it
    // would come first and the count would be 6 instead of 5.
    std::filesystem::create_directories(folder / "quarkfront-2026-12-20-000000.txt");

    struct Expected {
        const char* name;
        const char* started;
        int32_t ticks;
        GameEnding ending;
    };
    // Newest first also holds within one second: the game with -2 after its time began later, so
    // it stands before the one without a number. Both show the same start, as the number is no
    // part of the time.
    const Expected expected[] = {
        {"quarkfront-2026-12-19-000000.txt", "2026-12-19 00:00:00", 160, GameEnding::CutOff},
        {"quarkfront-2026-12-18-204803-2.txt", "2026-12-18 20:48:03", 3000, GameEnding::Quit},
        {"quarkfront-2026-12-18-204803.txt", "2026-12-18 20:48:03", 144000, GameEnding::Closed},
        {"quarkfront-2026-12-17-090000.txt", "2026-12-17 09:00:00", 5, GameEnding::CutOff},
        {"quarkfront-2025-01-01-000001.txt", "2025-01-01 00:00:01", 0, GameEnding::CutOff},
    };
    const std::vector<SavedGame> games = ListSavedGames(folder.u8string());
    // The loop indexes expected by the position in games, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(games.size(), std::size(expected));
    for (size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(games[i].Name, expected[i].name) << i;
        EXPECT_EQ(games[i].File, (folder / expected[i].name).u8string()) << i;
        EXPECT_EQ(games[i].Started, expected[i].started) << i;
        EXPECT_EQ(games[i].Ticks, expected[i].ticks) << i;
        EXPECT_EQ(games[i].Ending, expected[i].ending) << i;
    }
    // The game runs 40 ticks a second: 144000 / 40 is 3600 seconds, one hour, and 3000 / 40 is 75
    // seconds, 1:15. Parts of a second are dropped, so 39 ticks still read 0:00:00.
    EXPECT_EQ(GameTimeText(144000), "1:00:00");
    EXPECT_EQ(GameTimeText(3000), "0:01:15");
    EXPECT_EQ(GameTimeText(39), "0:00:00");
    // A folder that does not exist gives an empty list, as it does for a player who has not played
    // yet.
    EXPECT_TRUE(ListSavedGames((folder / "none").u8string()).empty());
    std::filesystem::remove_all(folder);
}

// A new game's record is named by the second it began, with a number after it for the second
// game begun in that second; its folder is made, for the player's eyes only.
TEST(SavedGames, AreNamedByTheirStartAndNeverShareAFile) {
    // Two levels below the temporary path, and neither is there after the remove_all, so the
    // folder's parent has to be made as well.
    const std::filesystem::path folder = TempFile("named") / "state" / "games";
    std::filesystem::remove_all(folder.parent_path().parent_path());
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 11;
    start.tm_mday = 18;
    start.tm_hour = 20;
    start.tm_min = 48;
    start.tm_sec = 3;
    // A negative tm_isdst lets mktime work out whether summer time holds. The fields are local
    // time, so the name made from now reads 20:48:03 in whatever zone the test runs.
    start.tm_isdst = -1;
    const std::time_t now = std::mktime(&start);
    auto g = std::make_unique<Game>();
    std::vector<std::unique_ptr<InputRecorder>> recorders;
    // The same now each time, so the three names collide unless a number is added. The first goes
    // without one and the count starts at 2.
    for (int i = 0; i < 3; ++i) {
        recorders.push_back(CreateSavedGame(folder.u8string(), now, g->Tick, std::cerr));
        ASSERT_TRUE(recorders.back());
    }
    EXPECT_EQ(recorders[0]->Path(), (folder / "quarkfront-2026-12-18-204803.txt").u8string());
    EXPECT_EQ(recorders[1]->Path(), (folder / "quarkfront-2026-12-18-204803-2.txt").u8string());
    EXPECT_EQ(recorders[2]->Path(), (folder / "quarkfront-2026-12-18-204803-3.txt").u8string());
    // Finding the text at position 0 means that the file begins with it. The recorder is still
    // alive here, so the heading must be in the file already and not wait for the recorder's end.
    EXPECT_EQ(ReadFile(recorders[1]->Path()).rfind(Heading.substr(0, 20), 0), 0u);
#ifndef _WIN32
    // owner_all is mode 0700. The parent is checked too, because it was made by the same call.
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folder.parent_path()).permissions(),
              std::filesystem::perms::owner_all);
#endif
    // The recorders go before their files do: Windows would refuse to remove a file that is still
    // open.
    recorders.clear();

    // A folder that cannot be: a file stands in its way.
    const std::filesystem::path blocked = TempFile("blocked");
    std::ofstream(blocked, std::ios::binary) << "in the way\n";
    std::ostringstream err;
    // Failure is a null recorder and a message in the stream that was passed in; nothing is
    // thrown.
    EXPECT_FALSE(CreateSavedGame((blocked / "games").u8string(), now, g->Tick, err));
    EXPECT_NE(err.str().find("cannot make the folder of the saved games"), std::string::npos)
        << err.str();
    EXPECT_EQ(ReadFile(blocked), "in the way\n");
    std::filesystem::remove(blocked);
    std::filesystem::remove_all(folder.parent_path().parent_path());
}

// The newest 100 games are kept, the older removed; nothing else in the folder is touched.
TEST(SavedGames, TheNewestHundredAreKept) {
    const std::filesystem::path folder = TempFile("pruned");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> names;
    // 26 days of 4 hours make 104 names, pushed from the oldest to the newest, so an index in
    // names is also a rank by age. The first four are the games of 1 November at 10, 11, 12 and 13
    // o'clock.
    for (int day = 1; day <= 26; ++day)
        for (int hour = 10; hour < 14; ++hour) {
            char name[64];
            std::snprintf(name, sizeof name, "quarkfront-2026-11-%02d-%02d0000.txt", day, hour);
            names.push_back(name);
        }
    for (const std::string& name : names)
        std::ofstream(folder / name) << Heading << "5 key 30 down\n";
    std::ofstream(folder / "notes.txt") << "a player's notes\n";
    // Its time has four digits instead of six. Read as a game it would be the oldest of all and
    // the first to go, so its survival shows that the whole name is checked before anything is
    // removed.
    std::ofstream(folder / "quarkfront-2026-11-01-0900.txt") << "not a game's name\n";
    PruneSavedGames(folder.u8string());
    // Ties the 104 files to the limit of 100. If KeptSavedGames changes, this line says so, and
    // the 4 in the loop below has to follow.
    ASSERT_EQ(names.size(), KeptSavedGames + 4);
    // Expects files 0 to 3 gone and files 4 to 103 still there.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(folder / names[i]), i >= 4) << names[i];
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "quarkfront-2026-11-01-0900.txt"));
    std::filesystem::remove_all(folder);
}

}  // namespace
