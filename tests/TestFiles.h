// Files the tests write and read back.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file of the system's temporary folder that is this test process's own: the process id
// keeps test runs going on side by side from writing over each other's files.
inline std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quarkfront-test-" + std::to_string(::getpid()) + "-" + name);
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
