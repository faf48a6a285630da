// The script reader takes any bytes at all: whatever it cannot use it names, with its line, and
// it stops there.
#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/FileNames.h"
#include "seam/Keys.h"

namespace {

// One row of the key table. KeyCodeOfName answers 0 for a name it does not find, so no row may
// carry the code 0.
struct KeyName {
    const char* name;
    KeyCode code;
};

// The names are matched in any letter case and the first match wins, so two rows must not differ
// by case alone. Each name starts with a letter, because ParseEvent takes a word that starts with
// a digit for a key code.
constexpr KeyName KeyNames[] = {
    {"Escape", KeyEscape},
    {"Digit1", KeyDigit1},
    {"Digit2", KeyDigit2},
    {"Digit3", KeyDigit3},
    {"Digit4", KeyDigit4},
    {"Digit5", KeyDigit5},
    {"Digit6", KeyDigit6},
    {"Digit7", KeyDigit7},
    {"Digit8", KeyDigit8},
    {"Digit9", KeyDigit9},
    {"Digit0", KeyDigit0},
    {"Backspace", KeyBackspace},
    {"Tab", KeyTab},
    {"Q", KeyQ},
    {"W", KeyW},
    {"E", KeyE},
    {"R", KeyR},
    {"T", KeyT},
    {"Y", KeyY},
    {"U", KeyU},
    {"I", KeyI},
    {"O", KeyO},
    {"P", KeyP},
    {"Enter", KeyEnter},
    {"LeftCtrl", KeyLeftCtrl},
    {"A", KeyA},
    {"S", KeyS},
    {"D", KeyD},
    {"F", KeyF},
    {"G", KeyG},
    {"H", KeyH},
    {"J", KeyJ},
    {"K", KeyK},
    {"L", KeyL},
    {"LeftShift", KeyLeftShift},
    {"Z", KeyZ},
    {"X", KeyX},
    {"C", KeyC},
    {"V", KeyV},
    {"B", KeyB},
    {"N", KeyN},
    {"M", KeyM},
    {"RightShift", KeyRightShift},
    {"LeftAlt", KeyLeftAlt},
    {"Space", KeySpace},
    {"F1", KeyF1},
    {"F2", KeyF2},
    {"F3", KeyF3},
    {"F4", KeyF4},
    {"F5", KeyF5},
    {"F6", KeyF6},
    {"F7", KeyF7},
    {"F8", KeyF8},
    {"F9", KeyF9},
    {"F10", KeyF10},
    {"F11", KeyF11},
    {"F12", KeyF12},
    {"RightCtrl", KeyRightCtrl},
    {"RightAlt", KeyRightAlt},
    {"Home", KeyHome},
    {"Up", KeyUp},
    {"PageUp", KeyPageUp},
    {"Left", KeyLeft},
    {"Right", KeyRight},
    {"End", KeyEnd},
    {"Down", KeyDown},
    {"PageDown", KeyPageDown},
    {"Insert", KeyInsert},
    {"Delete", KeyDelete},
};

// Letter case is ignored. The sizes are compared first, so the loop can index both words by the
// same `i`.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values, and a plain char may be negative for bytes
    // from 0x80 up, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A whole number in 32 bits: an optional minus sign (when allowed), then digits only.
bool ParseNumber(std::string_view text, bool allowNegative, int32_t& value) {
    size_t i = 0;
    bool negative = false;
    if (allowNegative && !text.empty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // Catches both the empty word and a lone "-", which would otherwise pass as 0.
    if (i == text.size())
        return false;
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
        // The bound is checked at every digit, so `n` cannot overflow however long the word is. It
        // lets 2147483648 through, one more than INT32_MAX, because with a minus sign that is
        // INT32_MIN.
        if (n > int64_t{INT32_MAX} + 1)
            return false;
    }
    if (negative)
        n = -n;
    // Refuses 2147483648 without a minus sign, which the loop let pass.
    if (n < INT32_MIN || n > INT32_MAX)
        return false;
    // `value` is written only here, so a word that is refused leaves it as it was.
    value = static_cast<int32_t>(n);
    return true;
}

// The length of the letter of UTF-8 text that starts at `text[i]`, a printable one (no control
// character); 0 when none does: a control byte, or bytes that are no UTF-8.
size_t TextLetterAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    size_t length = 0;
    uint32_t letter = 0;
    // The lead byte gives the length and the top bits of the letter. 0xC0 and 0xC1 could only
    // start overlong forms and 0xF5 and up only letters past 0x10FFFF, so they fall through to the
    // refusal, as does a continuation byte with no lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        letter = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        letter = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        letter = lead & 0x07u;
    } else {
        return 0;
    }
    // A letter cut short by the end of the text counts as no letter. The check also keeps the loop
    // below inside `text`.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29 is
        // 0xE9.
        letter = letter << 6 | (byte(i + k) & 0x3Fu);
    }
    // Indexed by length: the smallest letter that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = letter < Smallest[length];
    const bool surrogate = letter >= 0xD800 && letter <= 0xDFFF;
    const bool control = letter < 0xA0;  // the second block of control characters
    return overlong || surrogate || control || letter > 0x10FFFF ? 0 : length;
}

// A byte's value in two hex digits.
std::string HexByte(char c) {
    constexpr char Hex[] = "0123456789abcdef";
    // Unsigned, so that the shift and the mask give indexes 0..15 for every byte: 0x89 gives "89".
    const auto byte = static_cast<unsigned char>(c);
    return {Hex[byte >> 4], Hex[byte & 15]};
}

// A word quoted in an error line: readable, and short enough to keep the line one line. Letters
// of any script stay as they are; a byte that is no text is shown by its value, as in "\x89".
std::string Quoted(std::string_view word) {
    // The bound is on where a letter starts, so one that starts at byte 31 is still copied whole.
    // An unreadable byte takes four characters in the output but counts as one here.
    constexpr size_t MaxShown = 32;  // bytes of the word
    std::string out = "'";
    size_t i = 0;
    while (i < word.size() && i < MaxShown) {
        const size_t letter = TextLetterAt(word, i);
        if (letter == 0) {
            out += "\\x" + HexByte(word[i]);
            // Steps over one byte only, so that a good letter right after a bad byte is still
            // shown as itself.
            ++i;
        } else {
            out.append(word.substr(i, letter));
            i += letter;
        }
    }
    if (i < word.size())
        out += "...";
    return out + "'";
}

// What is wrong with a line that holds bytes no text holds (a picture, an archive or a program
// opened as a record), or an empty string for a line of text. Tabs and the line ends' carriage
// returns are text.
std::string NotTextFault(std::string_view line) {
    // The step is left to the body, since a letter may take one to four bytes.
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        // These are control characters, which TextLetterAt answers with 0, so they must be let
        // through before it is asked.
        if (c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
            continue;
        }
        const size_t letter = TextLetterAt(line, i);
        // The column counts bytes from 1, not letters: after one two-byte letter the next column
        // is 3.
        if (letter == 0)
            return "not a record: it holds bytes that are no text (0x" + HexByte(c) +
                   " at column " + std::to_string(i + 1) + ")";
        i += letter;
    }
    return std::string();
}

// The carriage return counts as a space, so lines that end in "\r\n" split into the same words as
// those that end in "\n". The line feed is not here because the lines are already cut at it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line (comment removed) into its first `Max` words, enough to tell any line wrong.
struct Words {
    // The longest line the grammar allows has four words, so a surplus word always shows in
    // `count`, though `count` stops at six.
    static constexpr size_t Max = 6;
    // Views into the line that was split: they hold only as long as its text does.
    std::array<std::string_view, Max> word{};
    size_t count = 0;
};

Words Split(std::string_view line) {
    Words w;
    // The first '#' ends the line's words wherever it stands, even in the middle of a word.
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos)
        line = line.substr(0, hash);
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        // Reached when only spaces were left. Without it an empty word would be counted.
        if (i == line.size())
            break;
        size_t j = i;
        while (j < line.size() && !IsSpace(line[j]))
            ++j;
        if (w.count == Words::Max)
            break;
        w.word[w.count++] = line.substr(i, j - i);
        i = j;
    }
    return w;
}

// Reads a line's tick; returns an empty string or what is wrong.
std::string ParseTick(std::string_view word, int32_t previousTick, int32_t& tick) {
    // A tick of 0 is refused because 0 stands for "none" in EndTick and LastTick.
    if (!ParseNumber(word, false, tick) || tick < 1)
        return "bad tick " + Quoted(word) + " (a whole number from 1 up)";
    if (tick > MaxRecordTick)
        return "tick " + std::to_string(tick) + " is past 30 days of play (tick " +
               std::to_string(MaxRecordTick) + "), longer than any record may last";
    // An equal tick is fine, since several events may fall in one tick.
    if (tick < previousTick)
        return "tick " + std::to_string(tick) + " comes after tick " +
               std::to_string(previousTick) + " (ticks never decrease)";
    return "";
}

// Parses one line's words into `event`; returns an empty string or what is wrong.
std::string ParseEvent(const Words& w, int32_t previousTick, ScriptEvent& event) {
    // The first word may be read without a check because the caller skips lines that have none.
    const std::string tickFault = ParseTick(w.word[0], previousTick, event.Tick);
    if (!tickFault.empty())
        return tickFault;
    if (w.count < 2)
        return "missing event after the tick (key, mouse or button)";
    const std::string_view kind = w.word[1];
    size_t expected = 0;
    if (kind == "key" || kind == "button") {
        event.Kind = kind == "key" ? ScriptEventKind::Key : ScriptEventKind::Button;
        if (w.count < 4)
            return "missing fields: " + std::string(kind) + " needs " +
                   (kind == "key" ? "a key" : "a button") + " and down or up";
        int32_t number = 0;
        if (event.Kind == ScriptEventKind::Key) {
            const std::string_view key = w.word[2];
            // The first character decides how the word is read: "2" is key code 2, while "Digit2"
            // is looked up by name.
            if (!key.empty() && key[0] >= '0' && key[0] <= '9') {
                if (!ParseNumber(key, false, number))
                    return "bad number " + Quoted(key) + " for a key code";
                // The range also makes the cast to uint8_t below lossless.
                if (number < 1 || number > 211)
                    return "key code " + std::to_string(number) + " is outside 1..211";
                event.Code = static_cast<uint8_t>(number);
            } else {
                event.Code = KeyCodeOfName(key);
                if (event.Code == 0)
                    return "unknown key name " + Quoted(key);
            }
        } else {
            // Only the upper end needs a check, as ParseNumber refuses a minus sign here.
            if (!ParseNumber(w.word[2], false, number) || number > 2)
                return "bad button " + Quoted(w.word[2]) + " (0 left, 1 right, 2 middle)";
            event.Code = static_cast<uint8_t>(number);
        }
        if (w.word[3] == "down")
            event.Down = true;
        else if (w.word[3] == "up")
            event.Down = false;
        else
            return "unknown word " + Quoted(w.word[3]) + " (down or up)";
        expected = 4;
    } else if (kind == "mouse") {
        event.Kind = ScriptEventKind::Mouse;
        if (w.count < 4)
            return "missing fields: mouse needs dx and dy";
        // Motion may be negative and may take the whole 32-bit range.
        if (!ParseNumber(w.word[2], true, event.DX))
            return "bad number " + Quoted(w.word[2]) + " for dx";
        if (!ParseNumber(w.word[3], true, event.DY))
            return "bad number " + Quoted(w.word[3]) + " for dy";
        expected = 4;
    } else {
        return "unknown word " + Quoted(kind) + " (key, mouse or button)";
    }
    // For "5 key A down now" the count is 5, and word[4], "now", is named. Words::Max is above 4,
    // so the index is always within the array.
    if (w.count > expected)
        return "unexpected " + Quoted(w.word[expected]) + " at the end of the line";
    return "";
}

// The words of a whole-line comment after its '#'; none when the line is not a comment.
Words CommentWords(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsSpace(line[i]))
        ++i;
    if (i == line.size() || line[i] != '#')
        return Words{};
    // The '#' itself is dropped first, or Split would cut everything away. A second '#' still ends
    // the words, so a hash or end line may carry a remark after one.
    return Split(line.substr(i + 1));
}

bool ParseHash(std::string_view text, uint64_t& hash) {
    // Sixteen hex digits are exactly 64 bits, so no shift below drops a digit, and a shortened
    // hash is refused rather than read as a smaller number.
    if (text.size() != 16)
        return false;
    hash = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        hash = hash << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

// Nothing but comments may follow the end of a game.
std::string EndedText(const InputScript& script) {
    return "the game already ended at tick " + std::to_string(script.EndTick) + " on line " +
           std::to_string(script.EndLine);
}

// Reads a "# hash" or "# end" line into the script; returns an empty string (also for every
// other comment, which is ignored) or what is wrong.
std::string ParseNote(const Words& w, int32_t previousTick, int64_t lineNumber,
                      InputScript& script) {
    if (w.count == 0 || (w.word[0] != "hash" && w.word[0] != "end"))
        return "";
    const bool isHash = w.word[0] == "hash";
    // An end may say that the game quit itself.
    const bool quit = !isHash && w.count == 3 && w.word[2] == "quit";
    // "end 100 quit" takes three words. In "end 100 stop" `quit` is false, so two are expected and
    // "stop" is reported as unexpected.
    const size_t expected = isHash || quit ? 3 : 2;
    if (w.count < expected)
        return isHash ? "missing fields: hash needs a tick and 16 hex digits"
                      : "missing field: end needs a tick";
    int32_t tick = 0;
    const std::string tickFault = ParseTick(w.word[1], previousTick, tick);
    if (!tickFault.empty())
        return tickFault;
    if (w.count > expected)
        return "unexpected " + Quoted(w.word[expected]) + " at the end of the line";
    // ParseTick never accepts 0, so a nonzero EndTick means that an end was read. This refuses a
    // second end as well as a hash after the end.
    if (script.EndTick != 0)
        return EndedText(script);
    if (!isHash) {
        script.EndTick = tick;
        script.EndLine = lineNumber;
        script.EndQuit = quit;
        return "";
    }
    ScriptCheckpoint checkpoint;
    if (!ParseHash(w.word[2], checkpoint.Hash))
        return "bad state hash " + Quoted(w.word[2]) + " (16 hex digits)";
    // Looking at the last checkpoint is enough: ticks never decrease, so two hashes for one tick
    // would be neighbours in the list.
    if (!script.Checkpoints.empty() && script.Checkpoints.back().Tick == tick)
        return "a second state hash for tick " + std::to_string(tick) + " (the first is on line " +
               std::to_string(script.Checkpoints.back().Line) + ")";
    checkpoint.Tick = tick;
    checkpoint.Line = lineNumber;
    script.Checkpoints.push_back(checkpoint);
    return "";
}

// The first two numbers of a version, "0.1" of "0.1.4"; empty when it is none.
std::string_view Series(std::string_view version) {
    size_t i = 0;
    for (int part = 0; part < 2; ++part) {
        const size_t digits = i;
        while (i < version.size() && version[i] >= '0' && version[i] <= '9')
            ++i;
        // Each part needs one to nine digits.
        if (i == digits || i - digits > 9)
            return {};
        if (part == 0) {
            // Only the first number must be followed by a dot. The second may end the version, so
            // "0.1" is a series by itself.
            if (i == version.size() || version[i] != '.')
                return {};
            ++i;
        }
    }
    // Refuses "0.1x", where the second number runs into other text.
    if (i < version.size() && version[i] != '.')
        return {};
    return version.substr(0, i);
}

// Reads the heading of a record, "# Quarkfront <version> record...", when `line` is one;
// returns an empty string or what is wrong.
std::string ParseHeading(std::string_view line, InputScript& script) {
    const Words w = CommentWords(line);
    // Anything that does not fit this shape is an ordinary comment and no fault. Only the start of
    // the third word is compared, so "record:" fits too.
    if (w.count < 3 || w.word[0] != "Quarkfront" || w.word[2].substr(0, 6) != "record" ||
        w.word[1].empty() || w.word[1][0] < '0' || w.word[1][0] > '9')
        return "";
    const std::string_view version = w.word[1];
    if (Series(version).empty())
        return "bad version " + Quoted(version) + " in the record's heading";
    if (!PlaysRecordsOf(version))
        return "a record of Quarkfront " + std::string(version) + ", which Quarkfront " +
               QF_VERSION + " cannot play (it plays the records of its own " +
               std::string(Series(QF_VERSION)) + ".x)";
    // From here on a nonempty Version marks the script as a record, which is what ParseInputScript
    // asks before it forgives a cut-off last line.
    script.Version = std::string(version);
    return "";
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool PlaysRecordsOf(std::string_view version) {
    const std::string_view series = Series(version);
    // The series are compared as text, so "0.1" and "0.10" differ. Without the test for empty, two
    // versions that are none would count as a match.
    return !series.empty() && series == Series(QF_VERSION);
}

int32_t InputScript::LastTick() const {
    // No event or hash is accepted after an end, so its tick is never below theirs.
    if (EndTick != 0)
        return EndTick;
    int32_t last = 0;
    if (!Events.empty())
        last = Events.back().Tick;
    // Events and checkpoints are kept in separate lists, and either may hold the later tick.
    if (!Checkpoints.empty())
        last = std::max(last, Checkpoints.back().Tick);
    return last;
}

uint8_t KeyCodeOfName(std::string_view name) {
    for (const KeyName& key : KeyNames)
        if (SameWord(name, key.name))
            return key.code;
    return 0;
}

bool ParseInputScript(std::string_view text, const std::string& fileName, InputScript& script,
                      std::string& error) {
    script = InputScript{};
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    int32_t previousTick = 1;
    int64_t lineNumber = 0;
    size_t start = 0;
    // With `<=` the piece after the last line feed is visited too, even when it is empty. For
    // "a\n" the second round starts at 2, equal to the size, and sets `start` to 3, which ends the
    // loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        const bool whole = end != std::string_view::npos;
        if (!whole)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        // Every refusal goes through here. Bytes that are no text take precedence over the fault
        // found, as they explain it better, and the script is emptied so that no half-read one is
        // left.
        auto refuse = [&](const std::string& fault) {
            const std::string notText = NotTextFault(line);
            error = fileName + ":" + std::to_string(lineNumber) + ": " +
                    (notText.empty() ? fault : notText);
            script = InputScript{};
            return false;
        };
        if (lineNumber == 1) {
            const std::string fault = ParseHeading(line, script);
            if (!fault.empty())
                return refuse(fault);
        }
        // The test for a character that is no space tells a cut-off line from the empty piece
        // after a final line feed. The line is dropped even if it would parse: "5 mouse 3 12" may
        // be the start of "5 mouse 3 125".
        if (!whole && !script.Version.empty() &&
            std::any_of(line.begin(), line.end(), [](char c) { return !IsSpace(c); })) {
            script.Notice = fileName + ":" + std::to_string(lineNumber) +
                            ": the last line is cut off (the game ended as it was written), and "
                            "left out: the record plays to its last whole line";
            break;
        }
        const Words note = CommentWords(line);
        if (note.count > 0) {
            const std::string fault = ParseNote(note, previousTick, lineNumber, script);
            if (!fault.empty())
                return refuse(fault);
            // ParseNote does not hand back its tick, so it is taken from the script. The last
            // checkpoint may be older than the last event: with a hash at 100 and an event at 150,
            // any later comment would set the tick back to 100 without the max.
            if (!script.Checkpoints.empty())
                previousTick = std::max(previousTick, script.Checkpoints.back().Tick);
            previousTick = std::max(previousTick, script.EndTick);
            continue;
        }
        const Words words = Split(line);
        if (words.count == 0)
            continue;
        ScriptEvent event;
        const std::string fault = ParseEvent(words, previousTick, event);
        if (!fault.empty())
            return refuse(fault);
        // Asked after ParseEvent, so a line that is wrong in itself is reported for its own fault
        // first.
        if (script.EndTick != 0)
            return refuse(EndedText(script));
        previousTick = event.Tick;
        script.Events.push_back(event);
    }
    return true;
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error) {
    std::error_code ec;
    // Asked before opening, because some systems let a folder be opened like a file and fail only
    // at the read. With `ec` a failed query does not throw but answers false, and the open below
    // then decides.
    if (std::filesystem::is_directory(FilePath(path), ec)) {
        error = path + ": is a folder, not an input script";
        return false;
    }
    std::ifstream file(FilePath(path), std::ios::binary);
    if (!file) {
        error = path + ": cannot open the input script";
        return false;
    }
    // Read in pieces up to a bound, so that an endless source (a device, a pipe that never
    // closes) is refused instead of eating all memory.
    std::string text;
    std::array<char, 1 << 16> piece;
    // The last piece is usually short, which makes read() fail though it delivered bytes. gcount()
    // keeps that piece from being lost, and the next round, with none, ends the loop.
    while (file.read(piece.data(), piece.size()) || file.gcount() > 0) {
        // Checked before the append, so `text` never grows past the bound.
        if (text.size() + static_cast<size_t>(file.gcount()) > MaxInputScriptBytes) {
            error = path + ": is larger than " + std::to_string(MaxInputScriptBytes >> 20) +
                    " MiB, too large for an input script";
            return false;
        }
        text.append(piece.data(), static_cast<size_t>(file.gcount()));
    }
    // The plain end of the file does not set bad(), so this tells a real read error from it.
    if (file.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    if (!ParseInputScript(text, path, script, error))
        return false;
    // Every tick accepted is at least 1, so 0 means no event, no checkpoint and no end. A record
    // with nothing but its heading is refused here.
    if (script.LastTick() == 0) {
        error = path + ": holds no game (no input, no state hash and no end)";
        script = InputScript{};
        return false;
    }
    return true;
}
