// Whether standard error is a terminal: the system's own answer, and under Node, Node's, since
// there the C library takes every standard stream for one.
#include "platform/Terminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
EM_JS(int, NodeStandardErrorIsATerminal, (),
      { return typeof process != 'undefined' && process.stderr && process.stderr.isTTY ? 1 : 0; });
#endif

bool StandardErrorIsATerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#elif defined(__EMSCRIPTEN__)
    return NodeStandardErrorIsATerminal() != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}
