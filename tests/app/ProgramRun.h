// Running the built program from the tests: through the shell, as a player or a script would,
// and in a window on a virtual X display.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "TestFiles.h"

// The program's own folders for what it keeps of the player's (XDG_STATE_HOME: the saved
// games; XDG_PICTURES_DIR: the pictures F12 saves) are the test process's, never the machine's,
// and go with it.
inline std::filesystem::path TestStateHome() {
    return TempFile("state");
}
inline std::filesystem::path TestPictures() {
    return TempFile("pictures");
}
inline const struct TestStateHomeRemover {
    ~TestStateHomeRemover() {
        std::error_code ec;
        std::filesystem::remove_all(TestStateHome(), ec);
        std::filesystem::remove_all(TestPictures(), ec);
    }
} RemoveTestStateHome;

// The saved games of the program's runs.
inline std::filesystem::path TestSavedGames() {
    return TestStateHome() / "quarkfront" / "games";
}

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// What `command` writes on standard output; `status` is its exit status, -1 when it did not
// exit by itself.
inline std::string Output(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// `text` as one word for the shell.
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The environment that keeps a run of the program to the test's folders, for the shell.
inline std::string TestFolders() {
    return "XDG_STATE_HOME=" + Quoted(TestStateHome().string()) +
           " XDG_PICTURES_DIR=" + Quoted(TestPictures().string());
}

// Runs the program with `args` through the shell, with no display to open a window on;
// standard error goes to a file of its own.
inline ProgramResult RunProgram(const std::string& args) {
    const std::filesystem::path errFile = TempFile("stderr");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + TestFolders() + " " +
                                Quoted(QF_BINARY) + " " + args + " 2>" + Quoted(errFile.string());
    ProgramResult result;
    result.out = Output(command, result.status);
    result.err = ReadFile(errFile);
    std::filesystem::remove(errFile);
    return result;
}

inline bool Have(const char* tool) {
    const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Runs a shell script on a virtual display of `screen` (1024 x 768 unless said), with the program
// as $0 and `args` as $1 and on; standard error joins the output.
inline std::string UnderX(const std::string& script, std::initializer_list<std::string> args,
                          int& status, const std::string& screen = "1024x768x24") {
    std::string command = TestFolders() + " xvfb-run -a -s " + Quoted("-screen 0 " + screen) +
                          " sh -c " + Quoted(script) + " " + Quoted(QF_BINARY);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    return Output(command + " 2>&1", status);
}
