#include "support/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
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

// The capabilities that let a thread write past a file's permissions.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Capabilities belong to each thread: sets the calling one's effective set (its low word), answering the one
// it had; nothing when it cannot.
std::optional<unsigned> setEffective(const std::function<unsigned(unsigned)>& change) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return std::nullopt;
    const unsigned before = data[0].effective;
    data[0].effective = change(before);
    if (::syscall(SYS_capset, &header, data) != 0) return std::nullopt;
    return before;
}

}  // namespace

FolderReadOnlyHere::FolderReadOnlyHere(std::filesystem::path folder) : m_folder(std::move(folder)) {
    const auto before = setEffective([](unsigned effective) { return effective & ~kOverrides; });
    if (!before) return;
    m_effective = *before;
    namespace fs = std::filesystem;
    m_before = fs::status(m_folder).permissions();
    fs::permissions(m_folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    m_held = true;
}

FolderReadOnlyHere::~FolderReadOnlyHere() {
    if (!m_held) return;
    std::filesystem::permissions(m_folder, m_before);
    setEffective([this](unsigned) { return m_effective; });
}

bool runWithFolderReadOnly(const std::filesystem::path& folder, ReadOnlyFolder how,
                           const std::function<void()>& work) {
    bool ran = false;
    std::thread([&] {
        if (how == ReadOnlyFolder::FileSystem) {
            if (!bindReadOnly(folder)) return;
            ran = true;
            work();
            return;
        }
        FolderReadOnlyHere readOnly(folder);
        if (!readOnly.held()) return;
        ran = true;
        work();
    }).join();
    return ran;
}

}  // namespace kq::test
