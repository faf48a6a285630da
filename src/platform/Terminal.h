// Whether the program's standard error is shown on a terminal, on every platform.
#pragma once

bool StandardErrorIsATerminal();
