// quarkfront: plays the game in a window, or runs it headless.
#include <iostream>

#include "app/CommandLine.h"

#ifdef _WIN32
#include "platform/win32/Console.h"

// Windows hands over the arguments as UTF-16, so that a file may have any name at all.
int wmain(int argc, wchar_t** argv) {
    const ConsoleText console;
    const Utf8Arguments arguments(argc, argv);
    return RunQuarkfront(arguments.Count(), arguments.Values(), std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    return RunQuarkfront(argc, argv, std::cout, std::cerr);
}
#endif
