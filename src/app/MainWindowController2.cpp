#include "app/MainWindowController2.h"

#include "app/KQMiniWindowController.h"
#include "app/MainViewController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kq {

// The main window asks before it closes: with no Dock to bring a hidden window back, closing it is a
// request to quit, which the application delegate answers.
class MainWindowController2::Window : public QMainWindow {
public:
    std::function<void()> closeHandler;

protected:
    void closeEvent(QCloseEvent* event) override {
        // A close the user asks for is a quit request; one the application makes on its way out goes on.
        if (closeHandler && event->spontaneous()) {
            event->ignore();
            closeHandler();
            return;
        }
        QMainWindow::closeEvent(event);
    }
};

MainWindowController2::MainWindowController2(std::shared_ptr<KQRDSDataManager> marketData)
    : m_marketData(std::move(marketData)), m_window(std::make_unique<Window>()) {
    m_window->resize(kLoadedSize);
    windowDidLoad();
    // A title that names the application names it in the interface language.
    QObject::connect(qGuiApp, &QGuiApplication::applicationDisplayNameChanged, m_window.get(),
                     [this] { applyTitle(); });
}

// The content's view goes with the window; the shared content makes a new one for the next window.
MainWindowController2::~MainWindowController2() = default;

QMainWindow* MainWindowController2::window() const {
    return m_window.get();
}

void MainWindowController2::setMenuBar(QMenuBar* menuBar) {
    m_window->setMenuBar(menuBar);
}

void MainWindowController2::setCloseHandler(std::function<void()> handler) {
    m_window->closeHandler = std::move(handler);
}

void MainWindowController2::setTitle(const QString& title) {
    m_title = title;
    applyTitle();
}

void MainWindowController2::setBadgeLabel(const QString& label) {
    m_badge = label;
    applyTitle();
}

QString MainWindowController2::composedTitle(const QString& title, const QString& badge) {
    if (badge.isEmpty()) {
        return title;
    }
    // Without a title of its own the window shows the application's name (Qt adds it to every title): the
    // count goes before it, as the desktop's task lists show counts, and the name ends the title, so that Qt
    // does not add it a second time.
    return title.isEmpty() ? QStringLiteral("(%1) %2").arg(badge, QGuiApplication::applicationDisplayName())
                           : QStringLiteral("%1 (%2)").arg(title, badge);
}

void MainWindowController2::applyTitle() {
    m_window->setWindowTitle(composedTitle(m_title, m_badge));
}

void MainWindowController2::windowDidLoad() {
    changeAppearance();
    m_window->setCentralWidget(MainViewController::shareInstance().view());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect visible = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kLoadedSize);
    resizeWindow(visible);
    QRect frame = m_window->geometry();
    frame.moveCenter(visible.center());
    m_window->move(frame.topLeft());
}

void MainWindowController2::changeAppearance() {
    // The content draws its own title line; the window manager's title bar stays, as the desktop expects.
    m_window->setWindowTitle(QString());
}

void MainWindowController2::resizeWindow(const QRect& visible) {
    m_window->setMinimumSize(kMinimumSize);
    const QSize size = fittedSize(m_window->size(), visible.size());
    if (size != m_window->size()) {
        m_window->resize(size);
    }
}

QSize MainWindowController2::fittedSize(QSize loaded, QSize visible) {
    double width = std::min(loaded.width(), visible.width());
    double height = std::min(loaded.height(), visible.height());
    if (width < kMinimumWidthShare * visible.width()) {
        width = kMinimumWidthShare * visible.width();
        height = std::min<double>(visible.height(), kHeightToWidth * width);
    }
    if (visible.width() - loaded.width() < kFullWidthSlack) {
        width = visible.width();
    }
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

}  // namespace kq
