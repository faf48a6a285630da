#include "app/FileNames.h"

#ifdef _WIN32
#include <cwchar>
#include <string_view>

#include "platform/Utf16.h"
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
