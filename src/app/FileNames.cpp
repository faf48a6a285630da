#include "app/FileNames.h"

#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <cwchar>
#include <string_view>

#include "platform/Utf16.h"
#include "platform/win32/FileNameCase.h"
#endif

std::filesystem::path FilePath(const std::string& name) {
#ifdef _WIN32
    // A narrow name would be read in the ANSI code page, which holds few of the world's letters.
    const std::u16string wide = Utf16OfUtf8(name);
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    return std::filesystem::path(name);
#endif
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
#ifdef _WIN32
    const std::string_view narrowMode = mode;
    const std::wstring wideMode(narrowMode.begin(), narrowMode.end());
    return _wfopen(FilePath(name).c_str(), wideMode.c_str());
#else
    return std::fopen(name.c_str(), mode);
#endif
}

namespace {

// Where a name leads: its folders through their links, made absolute, "." and ".." gone.
std::filesystem::path Whereabouts(const std::filesystem::path& name) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
    if (ec)
        return name.lexically_normal();
    const std::filesystem::path found = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : found;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    const std::filesystem::path first = FilePath(a);
    const std::filesystem::path second = FilePath(b);
    std::error_code ec;
    // Two files that are there: one file, by whichever links they are reached.
    if (std::filesystem::equivalent(first, second, ec))
        return true;
#ifdef _WIN32
    return SameNameIgnoringCase(Whereabouts(first).wstring(), Whereabouts(second).wstring());
#else
    return Whereabouts(first) == Whereabouts(second);
#endif
}

std::string FileTimeStamp(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[80];  // room for any numbers a tm may hold, as the compiler checks
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}
