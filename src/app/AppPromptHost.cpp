#include "app/AppPromptHost.h"

#include "app/AppDelegate.h"
#include "app/AppLoginWindow.h"
#include "app/MainWindowController2.h"
#include "foundation/UserNotification.h"
#include "ui/Window.h"

#include <QMainWindow>

namespace kq {

bool AppPromptHost::isMainWindowVisible() {
    return m_delegate.isMainWindowVisible() && m_delegate.mainWindowController() &&
           m_delegate.mainWindowController()->window()->isVisible();
}

QWidget* AppPromptHost::mainWindowContentView() {
    MainWindowController2* controller = m_delegate.mainWindowController();
    if (!controller) return nullptr;
    QMainWindow* window = controller->window();
    return window->centralWidget() ? window->centralWidget() : window;
}

QWidget* AppPromptHost::loginWindowContentView() {
    AppLoginWindow* login = m_delegate.loginWindow();
    return login ? login->window() : nullptr;
}

bool AppPromptHost::isMainWindowKey() {
    return isMainWindowVisible() && m_delegate.mainWindowController()->window()->isActiveWindow();
}

void AppPromptHost::deliverNotification(const QString& title, const QString& message) {
    m_delegate.userNotifications().deliverNotification(
        UserNotification::notificationWithTitle(title.toStdString(), message.toStdString()), nullptr);
}

}  // namespace kq
