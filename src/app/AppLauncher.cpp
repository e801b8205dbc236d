#include "app/AppLauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace kq {

bool ProcessLauncher::launchNewInstance() {
    // The path of the running binary as the kernel knows it: a restart after the file was replaced by an
    // update starts the new file.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

}  // namespace kq
