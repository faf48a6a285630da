// A small disk of a test's own, to fill up: a tmpfs mounted where only this test process (and
// what it starts) sees it.
#pragma once

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

// A tmpfs of `bytes` at `folder`, mounted in a mount namespace that is this test process's
// alone, so nobody else sees it. False where the system allows none.
inline bool MountSmallDisk(const std::filesystem::path& folder, size_t bytes) {
    if (unshare(CLONE_NEWNS) != 0) {
        // Without the right to mount, a user namespace of its own grants it.
        const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Mounts made here must not show up in the namespace it came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    std::filesystem::create_directories(folder);
    const std::string size = "size=" + std::to_string(bytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}
#endif
