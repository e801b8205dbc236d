#include "app/AppLauncher.h"

#include "app/AppInstance.h"
#include "ui/ChildPrograms.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace kq {

bool ProcessLauncher::launchNewInstance() {
    // The path of the running binary as the kernel knows it: a restart after the file was replaced by an
    // update starts the new file.
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(QCoreApplication::arguments().mid(1));
    // The new instance finds the data folder still held by this one, which ends after it: it waits for it
    // instead of handing over to it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(AppInstance::kRestartedFromVariable),
                       QString::number(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(environment);
    return ChildPrograms::startDetached(process);
}

}  // namespace kq
