#include "features/brokerqueue/ui/KQDalishiWindowControllerManager.h"

#include "features/brokerqueue/ui/KQMultipleDalishiViewController.h"
#include "ui/LocalizedText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace kq {

class KQDalishiWindowControllerManager::Window : public QWidget {
public:
    std::function<void()> willClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        if (event->isAccepted() && willClose) willClose();
    }
    // The close box is the window system's; where there is none (no window manager) Escape still closes the
    // window, from any panel, as it closes the other auxiliary windows.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

struct KQDalishiWindowControllerManager::Closing {
    std::unique_ptr<KQMultipleDalishiViewController> content;
    std::unique_ptr<Window> window;
    // The content's view lives in the window: the content goes first, taking its view with it.
    ~Closing() {
        content.reset();
        window.reset();
    }
};

KQDalishiWindowControllerManager::KQDalishiWindowControllerManager(ContentMaker makeContent)
    : m_makeContent(std::move(makeContent)) {}

KQDalishiWindowControllerManager::~KQDalishiWindowControllerManager() {
    m_closing.clear();
    m_content.reset();
    m_window.reset();
}

QWidget* KQDalishiWindowControllerManager::window() const {
    return m_window.get();
}

KQMultipleDalishiViewController* KQDalishiWindowControllerManager::content() const {
    return m_content.get();
}

void KQDalishiWindowControllerManager::openDalishi() {
    showExpandDalishi(std::string());
}

void KQDalishiWindowControllerManager::openDalishiWithStockCode(const std::string& code) {
    showExpandDalishi(code);
}

void KQDalishiWindowControllerManager::showExpandDalishi(const std::string& code) {
    if (m_window && m_content) {
        m_content->addMoreView();
        m_content->onItemChangeWithStockCode(code);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    if (!m_makeContent) return;
    m_content = m_makeContent();
    if (!m_content) return;
    m_window = std::make_unique<Window>();
    m_window->setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    m_window->setWindowTitle(localizedText("zir"));
    QWidget* content = m_content->view();
    content->setParent(m_window.get());
    const auto frame = m_content->frame();
    const QSize size(static_cast<int>(frame.width), static_cast<int>(frame.height));
    content->setGeometry(QRect(QPoint(0, 0), size));
    // Not resizable: it grows only by whole panels (the content controller sets each grown size).
    m_window->setFixedSize(size);
    if (QScreen* screen = m_window->screen()) {
        QRect placed(QPoint(0, 0), size);
        placed.moveCenter(screen->availableGeometry().center());
        m_window->move(placed.topLeft());
    }
    m_window->willClose = [this] { windowWillClose(); };
    // The window keeps the focus itself: a panel's search field would open its list at once.
    m_window->setFocusPolicy(Qt::StrongFocus);
    m_window->show();
    // The new window takes the keys, as it does when shown again: without a window manager nothing else
    // would give it them, and Escape would reach the main window instead.
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
    m_content->onItemChangeWithStockCode(code);
}

void KQDalishiWindowControllerManager::windowWillClose() {
    // Forgotten at once, so the next request makes a fresh window; the closed one ends once its close event
    // has returned, its panels closing their channels as their views leave the screen. The manager keeps it
    // until then, so that one still closing when the manager goes (at quit) ends with the manager rather
    // than with the application's queued events.
    auto closing = std::make_unique<Closing>();
    closing->content = std::move(m_content);
    closing->window = std::move(m_window);
    closing->window->hide();
    m_closing.push_back(std::move(closing));
    QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) m_closing.clear();
    });
}

}  // namespace kq
