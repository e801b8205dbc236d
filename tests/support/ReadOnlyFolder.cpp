#include "support/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace kq::test {
namespace {

// A private copy of the mounts for the calling thread, with `folder` bound over itself read-only.
bool bindReadOnly(const std::filesystem::path& folder) {
    const char* path = folder.c_str();
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, path, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Capabilities belong to each thread: the calling one loses the override of file permissions.
bool dropPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool runWithFolderReadOnly(const std::filesystem::path& folder, ReadOnlyFolder how,
                           const std::function<void()>& work) {
    bool ran = false;
    if (how == ReadOnlyFolder::FileSystem) {
        std::thread([&] {
            if (!bindReadOnly(folder)) return;
            ran = true;
            work();
        }).join();
        return ran;
    }
    namespace fs = std::filesystem;
    const fs::perms before = fs::status(folder).permissions();
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::thread([&] {
        if (!dropPermissionOverride()) return;
        ran = true;
        work();
    }).join();
    fs::permissions(folder, before);
    return ran;
}

}  // namespace kq::test
