#include "app/KQMiniWindowController.h"

#include "app/KQMiniViewController.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"

#include <QMouseEvent>

namespace kq {

namespace {

// Drags on the window's background move the window; the controls keep their own presses.
class DragMover : public QObject {
public:
    DragMover(QWidget* window, QObject* background) : m_window(window), m_background(background) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_background) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            m_grab = press->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
            m_dragging = press->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grab);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
        return false;
    }

private:
    QWidget* m_window;
    QObject* m_background;
    QPoint m_grab;
    bool m_dragging = false;
};

}  // namespace

KQMiniWindowController::KQMiniWindowController(std::unique_ptr<KQMiniViewController> content)
    : m_content(std::move(content)),
      m_window(std::make_unique<Window>(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowMinimizeButtonHint)) {
    m_window->setWindowTitle(QString::fromStdString(LocalizedString("迷你窗口")));
    m_window->setDelegate(this);
    m_window->setContentViewController(m_content.get());
    // Not resizable by the user; the search field grows it by its own height.
    m_window->setFixedSize(kWidth, kHeight);
    QWidget* background = m_content->view();
    auto mover = std::make_unique<DragMover>(m_window.get(), background);
    background->installEventFilter(adoptByParent(std::move(mover), m_window.get()));
}

KQMiniWindowController::~KQMiniWindowController() {
    m_window->setDelegate(nullptr);
}

void KQMiniWindowController::showWindow() {
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool KQMiniWindowController::windowShouldClose(QWidget* /*window*/) {
    m_window->hide();
    return false;
}

}  // namespace kq
