// Timed on-screen messages and the generated squad names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct TextDisplayState {};
