/*
 * The user's locale plays no part; a comparison that fails counts as two different names.
 */
#include "platform/win32/FileNameCase.h"

#include <windows.h>

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
