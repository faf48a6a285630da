#include "platform/win32/KnownFolders.h"

#include <windows.h>
// windows.h first: these build on it.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/Utf16.h"

// Where it is, made or not: the game makes what it needs of it.
std::string PicturesKnownFolder() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY, nullptr, &path)) &&
        path != nullptr) {
        const std::wstring wide(path);
        folder = Utf8OfUtf16(std::u16string(wide.begin(), wide.end()));
    }
    CoTaskMemFree(path);
    return folder;
}
