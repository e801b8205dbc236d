/*
 * Fits one content view over the window's body through ViewHelpers::addFullSubview() and lets the
 * delegate, if set, veto a close.
 */
#include "ui/Window.h"

#include "ui/ViewController.h"
#include "ui/ViewHelpers.h"

#include <QCloseEvent>

namespace kq {

Window::Window(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

void Window::setContentViewController(ViewController* controller) {
    m_contentViewController = controller;
    setContentView(controller ? controller->view() : nullptr);
}

void Window::setContentView(QWidget* view) {
    // A view that another widget has since adopted is left alone. Hiding comes first, so a showing
    // view's disappear hooks run while it is still in this window.
    if (m_contentView && m_contentView != view && m_contentView->parentWidget() == this) {
        m_contentView->hide();
        m_contentView->setParent(nullptr);
    }
    m_contentView = view;
    if (view) {
        ViewHelpers::addFullSubview(this, view);
    }
}

void Window::closeEvent(QCloseEvent* event) {
    if (m_delegate && !m_delegate->windowShouldClose(this)) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace kq
