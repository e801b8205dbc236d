#pragma once

#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

namespace kq {

// Every program the terminal starts (the desktop's browser for a link, a chat application, a restarted
// terminal) starts through here and holds none of the terminal's files: the log, the databases, the links to
// the servers. Qt's detached start and the desktop's opener hand the child every descriptor not marked
// close-on-exec, and libraries open some without the mark (libcurl's sockets, a C++ stream), so each start
// marks them all first. Main thread only.
class ChildPrograms {
public:
    // QDesktopServices::openUrl.
    static bool openUrl(const QUrl& address);
    // QProcess::startDetached of the program as `process` is set up.
    static bool startDetached(QProcess& process);
    static bool startDetached(const QString& program, const QStringList& arguments);
};

}  // namespace kq
