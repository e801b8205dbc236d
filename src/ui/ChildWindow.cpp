#include "ui/ChildWindow.h"

#include <QWindow>

namespace kq {

namespace {

constexpr Qt::WindowFlags kFlags = Qt::ToolTip | Qt::FramelessWindowHint;

}  // namespace

ChildWindow::ChildWindow() : QWidget(nullptr, kFlags) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Never the active window itself: without this its names cut short would never show their tooltips.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ChildWindow::attachTo(QWidget* parentWindow) {
    QWidget* window = parentWindow ? parentWindow->window() : nullptr;
    if (window == m_parentWindow) {
        return;
    }
    disconnect(m_parentGone);
    m_parentWindow = window;
    // Stacked over the parent by the window system, not owned by it as a Qt child would be.
    winId();
    if (window) {
        window->winId();
        windowHandle()->setTransientParent(window->windowHandle());
        m_parentGone = connect(window, &QObject::destroyed, this, [this] { hide(); });
    } else {
        windowHandle()->setTransientParent(nullptr);
    }
}

void ChildWindow::setTopLeftPoint(QPoint global) {
    move(global);
}

void ChildWindow::showWithoutActivating() {
    show();
    raise();
}

}  // namespace kq
