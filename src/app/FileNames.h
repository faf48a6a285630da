// File names travel through the program as UTF-8 strings on every platform (Windows' UTF-16
// command line is turned into UTF-8 on its way in) and become the system's own only here, where
// a file is looked at, opened or created.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

std::filesystem::path FilePath(const std::string& name);
// std::fopen by a UTF-8 name.
std::FILE* OpenFile(const std::string& name, const char* mode);
// Whether two names lead to one file: through links of every kind, "./" and "..", and on
// Windows whatever the letter case. Neither file need exist.
bool SameFile(const std::string& a, const std::string& b);
// The local date and time of `when` as files named by it are: "2026-12-18-204803".
std::string FileTimeStamp(std::time_t when);
