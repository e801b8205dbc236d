/*
 * Each press of the button builds a fresh launcher and window after removing the window before,
 * and the launcher closes its window through a closure set in its own copy of the environment.
 */
#include "app/AppFeatureLauncher.h"

#include "ui/controls/KQSuggestionWindow.h"

#include <QPointer>
#include <QRect>

namespace kq {

AppFeatureLauncher::AppFeatureLauncher(KQNavgatorViewController::Environment environment)
    : m_environment(std::move(environment)) {}

AppFeatureLauncher::~AppFeatureLauncher() {
    if (m_window) m_window->remove();
}

void AppFeatureLauncher::open(QWidget* button) {
    if (!button) return;
    if (m_window) m_window->remove();
    // The window keeps the launcher's view; the launcher goes after it, when the next one comes.
    auto window = KQSuggestionWindow::windowWithSize(
        QSize(KQNavgatorViewController::kWidth, KQNavgatorViewController::kHeight));
    auto environment = m_environment;
    // The closure can outlive the window, so it holds a guarded pointer, which turns null when the
    // window is destroyed.
    QPointer<KQSuggestionWindow> shown = window.get();
    environment.closeLauncher = [shown] {
        if (shown) shown->remove();
    };
    auto launcher = std::make_unique<KQNavgatorViewController>(std::move(environment));
    window->setContentView(launcher->view());
    m_window = std::move(window);
    m_launcher = std::move(launcher);
    // Grows right and down only: a 40 by 30 button gives a 44 by 39 anchor.
    const QRect anchor(0, 0, button->width() + kAnchorWiden, button->height() + kAnchorHeighten);
    m_window->showRelativeToRect(anchor, button, KQSuggestionWindow::kEdgeMaxY);
}

}  // namespace kq
