// The camera and the oblique projection of world points into the view.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct CameraState {};
