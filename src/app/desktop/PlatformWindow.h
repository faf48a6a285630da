// The window, keyboard and mouse and the sound device of the platform the game is built for; the
// runners name them only through these names.
#pragma once

#ifdef _WIN32
#include "platform/win32/WaveOutput.h"
#include "platform/win32/Win32Host.h"
#include "platform/win32/Win32Input.h"
using PlatformHost = Win32Host;
using PlatformInput = Win32Input;
using PlatformAudio = WaveOutput;
#else
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
using PlatformHost = SdlHost;
using PlatformInput = SdlInput;
using PlatformAudio = SdlAudio;
#endif
