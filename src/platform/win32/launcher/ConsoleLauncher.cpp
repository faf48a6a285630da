// quarkfront.com, the console's way into the game: quarkfront.exe is a windowed program, so that
// started from the desktop it opens its window alone, but a console does not wait for such a
// program. Typed as `quarkfront` in a console or a script (.com comes before .exe), this starts
// quarkfront.exe beside it with the same command line and standard handles, waits for it and
// ends with its exit status. It needs nothing of the C++ library, which keeps it small.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr DWORD MostPathUnits = 32768;  // the longest path Windows has
constexpr int CannotStart = 1;          // the game's status for a window that cannot be opened

wchar_t gamePath[MostPathUnits];
wchar_t sayLine[MostPathUnits + 1024];
char sayBytes[4 * (MostPathUnits + 1024)];

// Writes `text` to standard error: as wide text on a console, as UTF-8 elsewhere.
void Say(const wchar_t* text) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const DWORD units = static_cast<DWORD>(wcslen(text));
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(err, &mode)) {
        WriteConsoleW(err, text, units, &written, nullptr);
        return;
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(units), sayBytes,
                                           sizeof sayBytes, nullptr, nullptr);
    if (length > 0)
        WriteFile(err, sayBytes, static_cast<DWORD>(length), &written, nullptr);
}

// The inherited handles must be inheritable, whoever made them.
void LetInherit(HANDLE handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

}  // namespace

int wmain() {
    const DWORD length = GetModuleFileNameW(nullptr, gamePath, MostPathUnits);
    if (length < 4 || length >= MostPathUnits) {
        Say(L"quarkfront: cannot tell where quarkfront.com lies\n");
        return CannotStart;
    }
    // quarkfront.exe, beside this file: the name with .exe for .com.
    wcscpy(gamePath + length - 4, L".exe");

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    LetInherit(startup.hStdInput);
    LetInherit(startup.hStdOutput);
    LetInherit(startup.hStdError);
    PROCESS_INFORMATION game{};
    if (!CreateProcessW(gamePath, GetCommandLineW(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &game)) {
        const DWORD error = GetLastError();
        wchar_t reason[512] = L"";
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, reason, sizeof reason / sizeof reason[0], nullptr);
        // The system's message ends in a full stop and a line end.
        size_t end = wcslen(reason);
        while (end > 0 && wcschr(L"\r\n. ", reason[end - 1]) != nullptr)
            reason[--end] = L'\0';
        _snwprintf(sayLine, sizeof sayLine / sizeof sayLine[0] - 1,
                   L"quarkfront: cannot start %ls: %ls\n", gamePath, reason);
        Say(sayLine);
        return CannotStart;
    }
    // The game goes when this goes, closed or killed; Ctrl+C stops the game, and this then ends
    // with its status.
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr &&
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        AssignProcessToJobObject(job, game.hProcess);
    SetConsoleCtrlHandler(nullptr, TRUE);
    ResumeThread(game.hThread);
    WaitForSingleObject(game.hProcess, INFINITE);
    DWORD status = CannotStart;
    GetExitCodeProcess(game.hProcess, &status);
    return static_cast<int>(status);
}
