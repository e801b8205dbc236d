#pragma once

#include <filesystem>
#include <functional>

namespace kq::test {

// How a folder is made read-only for the work of one thread, the rest of the process unaffected. Either
// holds for root too, whom a folder's permissions alone do not stop (the tests may run as root).
enum class ReadOnlyFolder {
    // Bound read-only in a mount namespace of the thread: every write meets EROFS, as on a read-only disk.
    // Needs the right to mount (root); otherwise nothing runs.
    FileSystem,
    // Its write permissions taken away, and with them the thread's capability to override them: every
    // write meets EACCES. Always available.
    Permissions,
};

// Runs `work` on a thread of its own to which `folder` is read-only in the way `how` says; the folder is as
// it was again once it returns. False, `work` not run, when that way cannot be had here.
bool runWithFolderReadOnly(const std::filesystem::path& folder, ReadOnlyFolder how,
                           const std::function<void()>& work);

// For as long as it lives, `folder` is read-only to the calling thread in the Permissions way (for work
// that must stay on its thread, as screens on the main one): its write permissions and the thread's
// capability to override them are given back at the end.
class FolderReadOnlyHere {
public:
    explicit FolderReadOnlyHere(std::filesystem::path folder);
    ~FolderReadOnlyHere();
    FolderReadOnlyHere(const FolderReadOnlyHere&) = delete;
    FolderReadOnlyHere& operator=(const FolderReadOnlyHere&) = delete;
    // False when the thread's capabilities could not be lowered (the folder is then as it was).
    bool held() const { return m_held; }

private:
    std::filesystem::path m_folder;
    std::filesystem::perms m_before{};
    unsigned m_effective = 0;
    bool m_held = false;
};

}  // namespace kq::test
