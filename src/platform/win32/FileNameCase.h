// Windows' file names are one name whatever their letter case, in every script: two names are
// compared the way the file system compares them.
#pragma once

#include <string>

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b);
