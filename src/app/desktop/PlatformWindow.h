// The window, keyboard and mouse of the platform the game is built for; the runners name them
// only through these two names.
#pragma once

#ifdef _WIN32
#include "platform/win32/Win32Host.h"
#include "platform/win32/Win32Input.h"
using PlatformHost = Win32Host;
using PlatformInput = Win32Input;
#else
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
using PlatformHost = SdlHost;
using PlatformInput = SdlInput;
#endif
