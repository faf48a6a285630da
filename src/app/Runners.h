// The two ways to run the game: in the window, and headless as fast as it goes.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

int RunWindowed(const WindowOptions& options, std::ostream& err);
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
