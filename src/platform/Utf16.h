// Text between UTF-8, which the program speaks on every platform, and UTF-16, which Windows
// speaks: its command line, its file names and its console. A Windows file name is any run of
// 16-bit units, unpaired surrogates included; those go into UTF-8 the way a paired one would
// (the generalised UTF-8 known as WTF-8), so that every name comes back out unchanged.
#pragma once

#include <string>
#include <string_view>

std::string Utf8OfUtf16(std::u16string_view text);
// Bytes that are no UTF-8 become U+FFFD, one for each byte that starts no whole character.
std::u16string Utf16OfUtf8(std::string_view text);
