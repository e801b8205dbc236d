/*
 * Keeps one fixed-size login window and swaps the screen inside it; the window only borrows the
 * screen, which this class owns.
 */
#include "app/AppLoginWindow.h"

#include "platform/Bundle.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace kq {

AppLoginWindow::AppLoginWindow() : m_window(std::make_unique<Window>()) {
    m_window->setWindowTitle(QString::fromStdString(LocalizedString("登录")));
    m_window->setFixedSize(kWidth, kHeight);
}

AppLoginWindow::~AppLoginWindow() {
    // Cleared first, so that the delegate hears nothing of the teardown.
    m_window->setDelegate(nullptr);
    // The screen's view lives in the window: the screen ends first and takes its view with it.
    m_screen.reset();
}

void AppLoginWindow::setDelegate(WindowDelegate* delegate) {
    m_window->setDelegate(delegate);
}

void AppLoginWindow::setScreen(std::unique_ptr<ViewController> screen, LoginScreenKind kind) {
    if (screen) {
        m_window->setContentViewController(screen.get());
    } else {
        m_window->setContentView(nullptr);
    }
    // The old screen ends here, after the window has been given the new one or none; the other way
    // round, the window would still hold a screen already destroyed.
    m_screen = std::move(screen);
    m_kind = kind;
}

std::optional<LoginScreenKind> AppLoginWindow::screenKind() const {
    if (!m_screen) {
        return std::nullopt;
    }
    return m_kind;
}

void AppLoginWindow::showWindow() {
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace kq
