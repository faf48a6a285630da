// quarkfront: plays the game in a window, or runs it headless.
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return RunQuarkfront(argc, argv, std::cout, std::cerr);
}
