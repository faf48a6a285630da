// The program's words with Windows' command line and console, which speak UTF-16, while the
// program speaks UTF-8: the arguments turned into UTF-8 on their way in, and standard output and
// error shown as the console shows wide text, whatever its code page.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The arguments of wmain as UTF-8, for as long as this lives.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, const wchar_t* const* argv);
    int Count() const { return static_cast<int>(pointers_.size()) - 1; }
    // Count() arguments and a null after them, as main's argv.
    const char* const* Values() const { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<const char*> pointers_;
};

// While it lives, std::cout and std::cerr write to a console as wide text; written elsewhere (a
// pipe, a file) they stay the UTF-8 bytes they were, line ends and all. The game is a windowed
// program, which Windows gives no console: it takes its parent's, when there is one (a Command
// Prompt, a script, or quarkfront.com, which a console runs for `quarkfront`).
class ConsoleText {
  public:
    ConsoleText();
    ~ConsoleText();
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

  private:
    struct Stream;
    std::unique_ptr<Stream> out_;
    std::unique_ptr<Stream> err_;
};
