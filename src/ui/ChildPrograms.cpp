#include "ui/ChildPrograms.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <cstdlib>

namespace kq {
namespace {

// Marking a descriptor close-on-exec changes nothing for this process; a descriptor meant for a child is
// put in place by its starter after the fork, which leaves it open.
void markDescriptorsCloseOnExec() {
    constexpr unsigned kFirst = STDERR_FILENO + 1;
    if (::close_range(kFirst, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    // A kernel before close_range's flag: one by one.
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) {
        return;
    }
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd >= static_cast<int>(kFirst) && fd != own) {
            ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
        }
    }
    ::closedir(folder);
}

}  // namespace

bool ChildPrograms::openUrl(const QUrl& address) {
    markDescriptorsCloseOnExec();
    return QDesktopServices::openUrl(address);
}

bool ChildPrograms::startDetached(QProcess& process) {
    markDescriptorsCloseOnExec();
    return process.startDetached();
}

bool ChildPrograms::startDetached(const QString& program, const QStringList& arguments) {
    markDescriptorsCloseOnExec();
    return QProcess::startDetached(program, arguments);
}

}  // namespace kq
