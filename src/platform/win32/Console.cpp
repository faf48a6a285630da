// A console shows the bytes written to it in its own code page, which spells UTF-8 wrongly;
// WriteConsoleW shows wide text as it is. A pipe or a file gets the bytes unchanged, with no
// carriage return added before a line feed, so that the output of a script is the same as on
// Linux to the byte.
#include "platform/win32/Console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "platform/Utf16.h"

namespace {

constexpr size_t FlushAt = 4096;           // bytes held before they are shown anyway
constexpr size_t MostUnitsAWrite = 16384;  // old consoles refuse much larger writes

// How many of the bytes at the end of `text` begin a character the rest of which is still to
// come.
size_t UnfinishedTail(std::string_view text) {
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for its lead
        const size_t length = (byte & 0xE0) == 0xC0   ? 2
                              : (byte & 0xF0) == 0xE0 ? 3
                              : (byte & 0xF8) == 0xF0 ? 4
                                                      : 1;
        return length > back ? back : 0;
    }
    return 0;
}

class ConsoleBuffer final : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}
    ~ConsoleBuffer() override { Show(pending_.size()); }

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::string_view added(text, static_cast<size_t>(count));
        pending_.append(added);
        // Whole lines go out at once, as a terminal shows them.
        if (added.find('\n') != std::string_view::npos || pending_.size() >= FlushAt)
            Show(pending_.size() - UnfinishedTail(pending_));
        return count;
    }

    int sync() override {
        Show(pending_.size() - UnfinishedTail(pending_));
        return 0;
    }

  private:
    // Shows the first `bytes` bytes held, and keeps the rest.
    void Show(size_t bytes) {
        const std::u16string wide = Utf16OfUtf8(std::string_view(pending_).substr(0, bytes));
        pending_.erase(0, bytes);
        for (size_t start = 0; start < wide.size();) {
            size_t units = std::min(MostUnitsAWrite, wide.size() - start);
            // A surrogate pair stays in one write.
            if (units < wide.size() - start && wide[start + units - 1] >= 0xD800 &&
                wide[start + units - 1] < 0xDC00)
                --units;
            DWORD written = 0;
            if (!WriteConsoleW(console_, wide.data() + start, static_cast<DWORD>(units), &written,
                               nullptr))
                return;  // the console is gone: nothing more can be shown
            start += units;
        }
    }

    HANDLE console_;
    std::string pending_;
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

bool LeadsSomewhere(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// A standard handle that leads somewhere; else, when the program has a console, that console.
// A windowed program started from a console without redirection has no standard handles.
HANDLE StandardHandle(DWORD which) {
    const HANDLE given = GetStdHandle(which);
    if (LeadsSomewhere(given))
        return given;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return given;
    SetStdHandle(which, console);
    return console;
}

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, const wchar_t* const* argv) {
    for (int i = 0; i < argc; ++i) {
        const std::wstring_view argument = argv[i];
        arguments_.push_back(Utf8OfUtf16(std::u16string(argument.begin(), argument.end())));
    }
    for (const std::string& argument : arguments_)
        pointers_.push_back(argument.c_str());
    pointers_.push_back(nullptr);
}

struct ConsoleText::Stream {
    Stream(std::ostream& stream, HANDLE console)
        : stream(stream), buffer(console), previous(stream.rdbuf(&buffer)) {}
    ~Stream() {
        stream.flush();
        stream.rdbuf(previous);
    }

    std::ostream& stream;
    ConsoleBuffer buffer;
    std::streambuf* previous;
};

ConsoleText::ConsoleText() {
    // Fails when the parent has no console (the desktop) or this program has one already.
    AttachConsole(ATTACH_PARENT_PROCESS);
    const HANDLE out = StandardHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = StandardHandle(STD_ERROR_HANDLE);
    // The C runtime would write each "\n" as "\r\n" in its text mode.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (IsConsole(out))
        out_ = std::make_unique<Stream>(std::cout, out);
    if (IsConsole(err))
        err_ = std::make_unique<Stream>(std::cerr, err);
}

ConsoleText::~ConsoleText() = default;
