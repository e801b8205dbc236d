#include "app/AppDesktopEntry.h"

#include "platform/Bundle.h"

#include <QApplication>

namespace kq {

QIcon AppDesktopEntry::applicationIcon() {
    const QString bundled = QString::fromStdString((Bundle::resourcesPath() / kBundledIconImage).string());
    return QIcon::fromTheme(QString::fromLatin1(kName), QIcon(bundled));
}

void AppDesktopEntry::install() {
    QApplication::setDesktopFileName(QString::fromLatin1(kName));
    // A window without an icon of its own takes the application's: the task bar and the window switcher
    // show it instead of a generic one.
    QApplication::setWindowIcon(applicationIcon());
}

}  // namespace kq
