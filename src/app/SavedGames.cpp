// A saved game's name says when it began, and the end of its record how far it got and how it
// ended: the list reads only the last few lines of each, however long the game.
#include "app/SavedGames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>
#include <system_error>

#include "app/FileNames.h"
#include "app/InputRecorder.h"

#ifdef _WIN32
#include "platform/Utf16.h"
#else
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

namespace {

constexpr std::string_view NamePrefix = "quarkfront-";
constexpr std::string_view NameSuffix = ".txt";
// Ten characters of date, a dash and six digits of time; ReadName's offsets into the stamp rest on
// this layout.
constexpr size_t StampLength = 17;  // "2026-12-18-204803"
// Two digits at most, because ReadName refuses a longer number: a game numbered 100 would be
// written but never listed or pruned.
constexpr int MostGamesASecond = 99;
constexpr size_t TailBytes = 8192;  // enough for the last lines of any record

// Empty text is refused, so a missing number does not pass for one, and so is a sign.
bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2026-12-18 20:48:03" of a saved game's name, and which of the games begun in that second it
// is (1, 2, ...); false for a name that is no saved game's.
bool ReadName(std::string_view name, std::string& started, int& number) {
    // The length comes first, as it keeps the cuts and indexes below in range: the shortest name
    // has 11 + 17 + 4 = 32 characters.
    if (name.size() < NamePrefix.size() + StampLength + NameSuffix.size() ||
        name.substr(0, NamePrefix.size()) != NamePrefix ||
        name.substr(name.size() - NameSuffix.size()) != NameSuffix)
        return false;
    const std::string_view stamp = name.substr(NamePrefix.size(), StampLength);
    if (!IsDigits(stamp.substr(0, 4)) || stamp[4] != '-' || !IsDigits(stamp.substr(5, 2)) ||
        stamp[7] != '-' || !IsDigits(stamp.substr(8, 2)) || stamp[10] != '-' ||
        !IsDigits(stamp.substr(11, 6)))
        return false;
    // What stands between the stamp and the suffix: nothing for the first game of a second, "-2"
    // for the second.
    std::string_view rest = name.substr(NamePrefix.size() + StampLength);
    rest.remove_suffix(NameSuffix.size());
    number = 1;
    if (!rest.empty()) {
        // A dash and one or two digits: "-2" gives 2, while "-" and "-100" make the name no saved
        // game's.
        if (rest[0] != '-' || !IsDigits(rest.substr(1)) || rest.size() > 3)
            return false;
        number = std::atoi(std::string(rest.substr(1)).c_str());
    }
    // Every field has a fixed width and the largest comes first, so comparing these strings as
    // text puts them in order of time; SavedGamesIn sorts by that.
    started = std::string(stamp.substr(0, 10)) + " " + std::string(stamp.substr(11, 2)) + ":" +
              std::string(stamp.substr(13, 2)) + ":" + std::string(stamp.substr(15, 2));
    return true;
}

// The reverse of ReadName: number 1 adds nothing to the stamp, number 2 gives
// "quarkfront-2026-12-18-204803-2.txt". A change to one needs the same change in the other.
std::string NameOf(const std::string& stamp, int number) {
    std::string name = std::string(NamePrefix) + stamp;
    if (number > 1)
        name += "-" + std::to_string(number);
    return name + std::string(NameSuffix);
}

// The words of a line, up to four.
std::array<std::string_view, 4> Words(std::string_view line, size_t& count) {
    // The words are views into the line and last no longer than its text; those past `count` stay
    // empty.
    std::array<std::string_view, 4> words{};
    count = 0;
    size_t i = 0;
    while (count < words.size()) {
        // A carriage return counts as a blank, so a record with Windows line ends gives the same
        // words.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i == line.size())
            break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        words[count++] = line.substr(start, i - start);
    }
    return words;
}

// How far the record's game got and how it ended, from its last whole lines.
void ReadEnd(const std::string& path, SavedGame& game) {
    // Opened at its end, so that tellg gives the size. A file that cannot be opened counts as
    // empty, and the game keeps its defaults: 0 ticks, cut off.
    std::ifstream file(FilePath(path), std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : 0;
    // A record of 20000 bytes is read from 11808 on, one of 3000 from its start.
    const std::streamoff from = std::max<std::streamoff>(0, size - TailBytes);
    std::string tail(static_cast<size_t>(size - from), '\0');
    file.seekg(from);
    file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // Keeps only the bytes really read, so that the zeros the string was filled with are not taken
    // for text.
    tail.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    std::string_view text = tail;
    // Only whole lines: not the cut one at the end, nor the part of one the tail began in.
    text = text.substr(0, text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
    // From the file's start the first line is whole and stays. Otherwise all up to the first line
    // end goes; when no whole line was left, find gives npos, npos + 1 is 0, and nothing is
    // removed.
    if (from > 0)
        text.remove_prefix(std::min(text.size(), text.find('\n') + 1));
    // Goes from the last line upwards until one tells the tick. At the top of each pass the text
    // ends in a line end, which is why one character can be dropped unseen.
    while (!text.empty()) {
        text.remove_suffix(1);  // the line end
        const size_t start = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
        const std::string_view line = text.substr(start);
        text = text.substr(0, start);
        size_t count = 0;
        std::array<std::string_view, 4> w = Words(line, count);
        const bool comment = count > 0 && w[0].substr(0, 1) == "#";
        if (comment) {
            // Split again after the '#', so that "# end 2400" and "#end 2400" give the same words.
            w = Words(line.substr(line.find('#') + 1), count);
            // "# end 2400 quit" gives 2400 ticks and Quit, "# end 2400" gives Closed. A "hash"
            // line tells only the tick and leaves the game cut off, and other comments are passed
            // over for the line above.
            if (count >= 2 && (w[0] == "end" || w[0] == "hash") && IsDigits(w[1])) {
                game.Ticks = std::atoi(std::string(w[1]).c_str());
                if (w[0] == "end")
                    game.Ending =
                        count >= 3 && w[2] == "quit" ? GameEnding::Quit : GameEnding::Closed;
                return;
            }
        } else if (count > 0 && IsDigits(w[0])) {
            // A line that starts with a number, met before any end line, gives the tick alone: the
            // ending stays CutOff.
            game.Ticks = std::atoi(std::string(w[0]).c_str());
            return;
        }
    }
}

// The names of the files in `folder`, none when there is no such folder. (The page's download
// counts every kilobyte: the system's own calls where they serve, rather than the library's.)
std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
#ifdef _WIN32
    // With an error code in place of exceptions, a missing folder just ends the loop before its
    // first pass.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FilePath(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            names.push_back(it->path().filename().u8string());
    }
#else
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        struct stat s;
        // Copied, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        // stat follows links, so a link to a plain file counts as one; "." and ".." drop out here
        // as folders.
        if (stat((folder + "/" + name).c_str(), &s) == 0 && S_ISREG(s.st_mode))
            names.push_back(name);
    }
    closedir(dir);
#endif
    return names;
}

// The saved games in `folder`, newest first.
std::vector<SavedGame> SavedGamesIn(const std::string& folder) {
    // The number stands beside the game because SavedGame has no field for it, and the sort needs
    // it to part games of the same second.
    struct Found {
        SavedGame game;
        int number;
    };
    std::vector<Found> found;
    for (const std::string& name : FileNamesIn(folder)) {
        Found f;
        if (!ReadName(name, f.game.Started, f.number))
            continue;
        f.game.Name = name;
        f.game.File = (FilePath(folder) / FilePath(name)).u8string();
        found.push_back(f);
    }
    // Numbers are compared as numbers, so the tenth game of a second comes before the ninth, which
    // the order of the names as text would get wrong.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.game.Started != b.game.Started ? a.game.Started > b.game.Started
                                                : a.number > b.number;
    });
    // Only names have been read so far: Ticks and Ending keep their defaults until ListSavedGames
    // calls ReadEnd, and PruneSavedGames does without them.
    std::vector<SavedGame> games;
    for (const Found& f : found)
        games.push_back(f.game);
    return games;
}

// Makes `folder` and what it lies in, each made for the player's eyes alone.
bool MakeFolder(const std::string& folder, std::string& error) {
    const std::filesystem::path path = FilePath(folder);
    std::error_code ec;
    std::vector<std::filesystem::path> missing;
    // Climbs from the folder to the first parent that exists, noting the missing ones, deepest
    // first.
    for (std::filesystem::path p = path; !p.empty() && !std::filesystem::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        // The root is its own parent, so without this stop the climb would not end where even the
        // root is missing.
        if (p == p.parent_path())
            break;
    }
    // Backwards, so that each parent is there before its child is made.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
#ifdef _WIN32
        const bool made = std::filesystem::create_directory(*it, ec) || !ec;
        const std::string reason = ec.message();
#else
        // A folder that someone else made in the meantime is no failure. The mode goes only to
        // folders made here; those already there keep theirs.
        const bool made = mkdir(it->c_str(), 0700) == 0 || errno == EEXIST;
        const std::string reason = std::strerror(errno);
#endif
        if (!made) {
            error = it->u8string() + ": cannot make the folder of the saved games: " + reason;
            return false;
        }
    }
    // Catches a plain file of that name: it exists, so nothing was missing and the loop made
    // nothing.
    if (!std::filesystem::is_directory(path, ec)) {
        error = folder + ": is not a folder, so the saved games cannot go there";
        return false;
    }
    return true;
}

}  // namespace

// Only works out the path; the folder itself is made by CreateSavedGame when a game begins.
bool SavedGamesFolder(std::string& folder, std::string& error) {
#ifdef _WIN32
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || *local == L'\0') {
        error = "no folder for the saved games: LOCALAPPDATA is not set";
        return false;
    }
    const std::wstring wide(local);
    folder = Utf8OfUtf16(std::u16string(wide.begin(), wide.end())) + "\\Quarkfront\\games";
    return true;
#else
    // A relative XDG_STATE_HOME is no place at all.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        folder = std::string(state) + "/quarkfront/games";
        return true;
    }
    // HOME must be a path from the root too: "/home/player" gives
    // "/home/player/.local/state/quarkfront/games".
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        error = "no folder for the saved games: neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    folder = std::string(home) + "/.local/state/quarkfront/games";
    return true;
#endif
}

std::vector<SavedGame> ListSavedGames(const std::string& folder) {
    std::vector<SavedGame> games = SavedGamesIn(folder);
    for (SavedGame& game : games)
        ReadEnd(game.File, game);
    return games;
}

std::unique_ptr<InputRecorder> CreateSavedGame(const std::string& folder, std::time_t now,
                                               const int32_t& tick, std::ostream& err) {
    std::string error;
    if (!MakeFolder(folder, error)) {
        err << "quarkfront: " << error << "\n";
        return nullptr;
    }
    // Taken once, so that all the names tried below belong to the same second.
    const std::string stamp = FileTimeStamp(now);
    auto recorder = std::make_unique<InputRecorder>(tick);
    const std::filesystem::path where = FilePath(folder);
    std::error_code ec;
    for (int number = 1; number <= MostGamesASecond; ++number) {
        const std::string path = (where / FilePath(NameOf(stamp, number))).u8string();
        // A name in use is left alone and the next number tried.
        if (std::filesystem::exists(FilePath(path), ec))
            continue;
        // A failure here ends the search: a further number is tried only for a name already taken.
        if (!recorder->Create(path, error, RecordWriter::Existing::None, true)) {
            err << "quarkfront: " << error << "\n";
            return nullptr;
        }
        return recorder;
    }
    err << "quarkfront: " << folder << ": " << MostGamesASecond
        << " games begun in one second already\n";
    return nullptr;
}

void PruneSavedGames(const std::string& folder) {
    const std::vector<SavedGame> games = SavedGamesIn(folder);
    std::error_code ec;
    // The list is newest first, so with 103 games indexes 100 to 102 go, the three oldest. Files
    // whose names ReadName refuses are not in the list and stay; a game that cannot be removed is
    // passed over without a word.
    for (size_t i = KeptSavedGames; i < games.size(); ++i)
        std::filesystem::remove(FilePath(games[i].File), ec);
}

void GameTimeText(int32_t ticks, char* text, size_t size) {
    // Forty ticks make a second: 149400 ticks are 3735 seconds, shown as "1:02:15". A part of a
    // second is dropped, and the hours run on past 24.
    const int32_t seconds = ticks / 40;
    std::snprintf(text, size, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

std::string GameTimeText(int32_t ticks) {
    // Room enough: the largest tick count gives "14913:04:51".
    char text[32];
    GameTimeText(ticks, text, sizeof text);
    return text;
}

int ListSavedGamesCommand(std::ostream& out, std::ostream& err) {
    std::string folder, error;
    if (!SavedGamesFolder(folder, error)) {
        err << "quarkfront: " << error << "\n";
        return 1;
    }
    const std::vector<SavedGame> games = ListSavedGames(folder);
    // An empty list is a success, told on `out`; the command returns 1 only when there is no place
    // for the folder.
    if (games.empty()) {
        out << "No saved games in " << folder << " yet.\n";
        return 0;
    }
    out << "Saved games in " << folder << ", newest first:\n";
    for (const SavedGame& game : games) {
        const char* ending = game.Ending == GameEnding::Quit     ? "quit"
                             : game.Ending == GameEnding::Closed ? "window closed"
                                                                 : "cut off";
        // The fixed columns take about 50 characters; the path, which may have any length, is
        // written apart from them.
        char line[64];
        std::snprintf(line, sizeof line, "  %s  %9s  %-13s  ", game.Started.c_str(),
                      GameTimeText(game.Ticks).c_str(), ending);
        out << line << game.File << "\n";
    }
    out << "quarkfront --continue plays on from the newest, quarkfront --resume FILE from any.\n";
    return 0;
}
