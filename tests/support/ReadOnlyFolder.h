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

}  // namespace kq::test
