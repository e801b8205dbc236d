#include "ui/Panel.h"

#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/PanelTitleBar.h"
#include "ui/QtOwnership.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

namespace kq {

namespace {

Qt::WindowFlags flagsForStyle(uint64_t style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style & Panel::kStyleTitled) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & Panel::kStyleClosable) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (style & Panel::kStyleMiniaturizable) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & Panel::kStyleResizable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// What the windows already on screen show of the window system's frames: one window manager frames them
// all alike. Nothing while none is.
std::optional<bool> titleBarsOfWindowsOnScreen(const QWindow* besides) {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowFlags unframed = Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;
        if (window == besides || !window->isExposed() || (window->flags() & unframed)) continue;
        if (window->type() != Qt::Window && window->type() != Qt::Dialog) continue;
        return Panel::windowSystemDrawsTitleBar(window->frameMargins());
    }
    return std::nullopt;
}

// The own title bar keeps the title clear of the close control at either end.
constexpr int kTitleReserve = Panel::kCloseControlLeft * 2 + Panel::kCloseControlSide;

}  // namespace

std::unique_ptr<Panel> Panel::customPanelWithStyle(uint64_t style) {
    auto panel = std::make_unique<Panel>(style);
    panel->hidTitled(true);
    return panel;
}

std::unique_ptr<Panel> Panel::panelWithViewController(std::unique_ptr<QWidget> content, const QRect& frame) {
    auto panel = customPanelWithStyle(kControllerPanelStyle);
    panel->closedButtonOnly(true);
    const QSize contentSize = content ? content->size() : QSize();
    panel->setContentView(std::move(content));
    if (frame.isNull()) {
        if (contentSize.isValid()) {
            panel->resize(contentSize);
        }
    } else {
        panel->setGeometry(frame);
        panel->show();
    }
    return panel;
}

Panel::Panel(uint64_t style) : QDialog(nullptr, flagsForStyle(style)), m_style(style) {
    setModal(false);
    if (!(style & kStyleResizable)) {
        setSizeGripEnabled(false);
    }
    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout.release());  // the panel owns its layout
    if (style & kStyleClosable) {
        auto close = XQButton::highlightButtonWithImage(ImageUtils::imageWithName("userclose"));
        close->setObjectName(QStringLiteral("panelCloseControl"));
        close->setToolTip(localizedText("关闭"));
        close->setFocusPolicy(Qt::NoFocus);
        close->addTarget([this] { this->close(); });
        close->hide();  // until the window system's frame is known
        m_closeControl = adoptByParent(std::move(close), this);
    }
}

QAbstractButton* Panel::closeControl() const {
    return m_closeControl;
}

PanelTitleBar* Panel::ownTitleBar() const {
    return m_ownTitleBarShown ? m_ownTitleBar : nullptr;
}

bool Panel::windowSystemDrawsTitleBar(const QMargins& frame) {
    return frame.top() > frame.bottom();
}

void Panel::setContentView(std::unique_ptr<QWidget> content) {
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (content) {
        m_content = adoptByParent(std::move(content), this);
        layout()->addWidget(m_content);
        if (m_closeControl) watchContent(m_content);
    }
    if (m_closeControl) m_closeControl->raise();  // over the content
}

void Panel::hidTitled(bool hidden) {
    if (!m_titleHidden) {
        m_title = windowTitle();
    }
    m_titleHidden = hidden;
    m_movableByBackground = hidden;
    applyTitle();
}

void Panel::closedButtonOnly(bool only) {
    Qt::WindowFlags flags = windowFlags();
    const Qt::WindowFlags extra = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if (only) {
        flags &= ~extra;
    } else {
        flags |= (m_style & kStyleMiniaturizable ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags()) |
                 (m_style & kStyleResizable ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags());
    }
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    // Changing the flags re-creates the native window hidden.
    if (wasVisible) {
        show();
    }
}

void Panel::applyTitle() {
    m_applyingTitle = true;
    setWindowTitle(m_titleHidden ? QString() : m_title);
    m_applyingTitle = false;
}

void Panel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) {
        // A title set while hidden is kept for when the title shows again.
        if (!m_applyingTitle && m_titleHidden) {
            m_title = windowTitle();
            applyTitle();
        }
        if (m_ownTitleBar) m_ownTitleBar->setTitle(windowTitle());
    }
    QDialog::changeEvent(event);
}

bool Panel::event(QEvent* event) {
    // A page's engine view replaces the window's native window by one it can compose into, after the panel
    // is on screen; the keyboard stayed with the first, and Escape would reach the panel only after a click.
    if (event->type() == QEvent::WinIdChange && isVisible()) {
        QTimer::singleShot(0, this, [this] {
            // Another window the user went to keeps the keyboard; a modal panel takes it back whatever.
            const QWidget* active = QApplication::activeWindow();
            if (!isVisible() || (ModalLoop::modalWindow() != this && active && active != this)) return;
            raise();
            activateWindow();
        });
    }
    return QDialog::event(event);
}

bool Panel::eventFilter(QObject* watched, QEvent* event) {
    // Once exposed, the window's own frame is known: it settles a guess made from the other windows.
    if (watched == m_watchedWindow && event->type() == QEvent::Expose && m_watchedWindow->isExposed()) {
        followWindowSystemFrame(windowSystemDrawsTitleBar(m_watchedWindow->frameMargins()));
    }
    if (watched != m_watchedWindow) {
        switch (event->type()) {
        case QEvent::ChildAdded:
            watchContent(static_cast<QChildEvent*>(event)->child());
            keepCloseControlClearLater();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            keepCloseControlClearLater();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Panel::watchContent(QObject* object) {
    if (!object || !object->isWidgetType() || static_cast<QWidget*>(object)->isWindow()) return;
    object->installEventFilter(this);  // once: installing again only moves it first
    for (QObject* child : object->children())
        watchContent(child);
}

void Panel::keepCloseControlClearLater() {
    if (m_clearingAsked || m_cornerTaken || !(m_style & kStyleFullSizeContentView)) return;
    m_clearingAsked = true;
    // Once the content's layout has placed what just changed.
    QTimer::singleShot(0, this, [this] {
        m_clearingAsked = false;
        if (!closeControlCoversContent()) return;
        m_cornerTaken = true;
        showOwnTitleBar(true);
        placeOwnFrame();
    });
}

bool Panel::closeControlCoversContent() const {
    if (!m_content || !m_closeControl || m_closeControl->isHidden() || m_ownTitleBarShown) return false;
    const QRect corner = m_closeControl->geometry();
    for (const QWidget* widget : m_content->findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
            qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
        if (!control || !widget->isVisibleTo(this) || widget->window() != this) continue;
        if (corner.intersects(QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()))) return true;
    }
    return false;
}

void Panel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    takeEscape();
    if (!m_closeControl || !windowHandle()) return;
    if (windowHandle() != m_watchedWindow) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = windowHandle();
        m_watchedWindow->installEventFilter(this);
    }
    // Before the window is mapped, so that a panel growing by its own title bar does so unseen.
    if (const auto titled = titleBarsOfWindowsOnScreen(m_watchedWindow)) followWindowSystemFrame(*titled);
}

void Panel::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeOwnFrame();
}

void Panel::followWindowSystemFrame(bool titleBarOfTheSystem) {
    if (!m_closeControl) return;
    // A full-size content view reaches under the title bar and leaves its corner to the window's buttons,
    // whose size the panel's is given with; any other content begins below the title bar.
    if (!(m_style & kStyleFullSizeContentView) || m_cornerTaken) showOwnTitleBar(!titleBarOfTheSystem);
    m_closeControl->setVisible(!titleBarOfTheSystem);
    placeOwnFrame();
    keepCloseControlClearLater();
}

void Panel::showOwnTitleBar(bool shown) {
    if (shown == m_ownTitleBarShown) return;
    if (!m_ownTitleBar) {
        m_ownTitleBar = adoptByParent(std::make_unique<PanelTitleBar>(kTitleReserve, this), this);
        m_ownTitleBar->setTitle(windowTitle());
    }
    m_ownTitleBarShown = shown;
    m_ownTitleBar->setVisible(shown);
    layout()->setContentsMargins(0, shown ? PanelTitleBar::kHeight : 0, 0, 0);
    // The content keeps its size: the panel grows by the bar, or gives its height back.
    const int change = shown ? PanelTitleBar::kHeight : -PanelTitleBar::kHeight;
    if (minimumHeight() == maximumHeight()) {
        setFixedHeight(height() + change);
        return;
    }
    if (maximumHeight() < QWIDGETSIZE_MAX) setMaximumHeight(maximumHeight() + change);
    resize(width(), height() + change);
}

void Panel::placeOwnFrame() {
    if (m_ownTitleBar) m_ownTitleBar->setGeometry(0, 0, width(), PanelTitleBar::kHeight);
    if (m_closeControl) {
        m_closeControl->setGeometry(kCloseControlLeft, kCloseControlTop, kCloseControlSide,
                                    kCloseControlSide);
        m_closeControl->raise();
    }
}

void Panel::takeEscape() {
    if (!(m_style & kStyleClosable) || m_closeKeysTaken) return;
    m_closeKeysTaken = true;
    // Each key once: two shortcuts of one key would be ambiguous and neither would fire.
    QList<QKeySequence> closeKeys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!closeKeys.contains(keys)) closeKeys.append(keys);
    }
    for (const QShortcut* own : findChildren<QShortcut*>()) {
        for (const QKeySequence& keys : own->keys())
            closeKeys.removeAll(keys);
    }
    for (const QKeySequence& keys : closeKeys) {
        auto* shortcut = adoptByParent(std::make_unique<QShortcut>(keys, this), this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this] { close(); });
    }
}

void Panel::mousePressEvent(QMouseEvent* event) {
    if (m_movableByBackground && event->button() == Qt::LeftButton && windowHandle() &&
        windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void Panel::closeEvent(QCloseEvent* event) {
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Panel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_shouldClose && !m_shouldClose()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kq
