#include "ui/WindowPlacement.h"

#include "ui/WindowHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kq {

namespace {

// Set on a window once it was placed at its first show; a later show only mends a place that no longer fits.
constexpr const char* kPlacedProperty = "kqPlacedOnScreen";

// The windows the user arranges: menus, popups, tool tips and the windows drawn as tool tips place
// themselves beside what they belong to, and the desktop's own kinds are the desktop's.
bool isPlaced(const QWidget& window) {
    if (!window.isWindow() || window.testAttribute(Qt::WA_DontShowOnScreen)) {
        return false;
    }
    if (!WindowHelpers::isOwnWindowType(window)) {
        return false;
    }
    // A maximized or full-screen window is the window manager's to fit.
    return (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

QMargins ownFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QSize minimumSizeOf(const QWidget& window) {
    QSize minimum = window.minimumSize();
    if (const QLayout* layout = window.layout();
        layout && layout->sizeConstraint() != QLayout::SetNoConstraint) {
        minimum = minimum.expandedTo(window.minimumSizeHint());
    }
    return minimum;
}

// The window a window without a place of its own opens over: its parent's, or the one it stands for (a dialog
// without a parent stands for the window active when it opens), while that shows.
const QWidget* parentWindowOf(const QWidget& window) {
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!parent && window.windowHandle() && window.windowHandle()->transientParent()) {
        const QWindow* transient = window.windowHandle()->transientParent();
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == transient) parent = top;
        }
    }
    if (!parent) {
        parent = QApplication::activeWindow();
    }
    return parent && parent != &window && parent->isVisible() ? parent : nullptr;
}

QScreen* screenOf(const QWidget& window, const QRect& frame) {
    if (QScreen* screen = QGuiApplication::screenAt(frame.center())) {
        return screen;
    }
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// The menu bar of another main window that `frame` would cover, in global coordinates; empty when none. A
// window that never takes the keyboard (a ticker, a notice beside its window) keeps the place it docks at.
QRect menuBarCoveredBy(const QWidget& window, const QRect& frame) {
    if (window.testAttribute(Qt::WA_ShowWithoutActivating)) {
        return {};
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const auto* main = qobject_cast<QMainWindow*>(top);
        if (!main || main == &window || !main->isVisible()) {
            continue;
        }
        const QWidget* bar = main->menuWidget();
        if (!bar || !bar->isVisible()) {
            continue;
        }
        const QRect rect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        if (rect.intersects(frame)) {
            return rect;
        }
    }
    return {};
}

QRect movedInside(QRect frame, const QRect& area) {
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

}  // namespace

void WindowPlacement::install() {
    static QPointer<WindowPlacement> installed;  // touched on the GUI thread only
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || installed) return;
    // Owned by the application object through Qt's parent link.
    installed = new WindowPlacement(application);
}

WindowPlacement::WindowPlacement(QObject* application) : QObject(application) {
    application->installEventFilter(this);
}

QRect WindowPlacement::fittedFrame(const QRect& frame, QSize minimum, const QRect& area,
                                   const QRect& keepClear) {
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum);
    QRect fitted = movedInside(QRect(frame.topLeft(), size), area);
    if (keepClear.isValid() && fitted.intersects(keepClear) && keepClear.bottom() < area.bottom()) {
        const int top = std::max(keepClear.bottom() + 1, area.top());
        const int room = area.bottom() + 1 - top;
        const QSize below(size.width(), std::max(std::min(size.height(), room), minimum.height()));
        fitted = movedInside(QRect(QPoint(fitted.left(), top), below), area);
    }
    return fitted;
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (isPlaced(*window)) {
            const bool firstShow = !window->property(kPlacedProperty).toBool();
            place(*window, firstShow);
            if (firstShow) {
                window->setProperty(kPlacedProperty, true);
                m_awaitingFrame.emplace_back(window);
            }
        }
    } else if (event->type() == QEvent::Expose && !m_awaitingFrame.empty()) {
        const auto* handle = qobject_cast<QWindow*>(watched);
        if (handle && handle->isExposed()) {
            takeFramed(*handle);
        }
    }
    return false;
}

void WindowPlacement::takeFramed(const QWindow& handle) {
    std::erase_if(m_awaitingFrame, [](const QPointer<QWidget>& window) { return window.isNull(); });
    const auto found = std::find_if(
        m_awaitingFrame.begin(), m_awaitingFrame.end(),
        [&handle](const QPointer<QWidget>& window) { return window->windowHandle() == &handle; });
    if (found == m_awaitingFrame.end()) {
        return;
    }
    QWidget* window = found->data();
    m_awaitingFrame.erase(found);
    // A window manager frames a window before it shows it: the frame is known from here on, once the events
    // that came with the mapping (the move into the frame among them) have been taken.
    QTimer::singleShot(0, window, [self = QPointer<WindowPlacement>(this), window] {
        if (self) self->placeOnceFramed(*window);
    });
}

QMargins WindowPlacement::frameMarginsOf(const QWidget& window) const {
    if (window.windowFlags() & Qt::FramelessWindowHint) {
        return {};
    }
    const QMargins own = ownFrameMargins(window);
    return own.isNull() ? m_seenFrame : own;
}

void WindowPlacement::place(QWidget& window, bool firstShow) {
    const QMargins margins = frameMarginsOf(window);
    QRect frame = window.geometry().marginsAdded(margins);
    // A window without a place of its own opens over the window it belongs to, or in the middle of the
    // screen, never at the screen's corner (where nothing places it without a window manager).
    if (firstShow && !window.testAttribute(Qt::WA_Moved)) {
        if (const QWidget* parent = parentWindowOf(window)) {
            frame.moveCenter(parent->frameGeometry().center());
        } else if (const QScreen* screen = screenOf(window, frame)) {
            frame.moveCenter(screen->availableGeometry().center());
        }
    }
    const QScreen* screen = screenOf(window, frame);
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    if (!firstShow && area.contains(frame)) {
        return;
    }
    const QSize minimum = minimumSizeOf(window).grownBy(margins);
    QRect fitted = fittedFrame(frame, minimum, area);
    if (const QRect menuBar = firstShow ? menuBarCoveredBy(window, fitted) : QRect(); menuBar.isValid()) {
        fitted = fittedFrame(fitted, minimum, area, menuBar);
    }
    fitted = fitted.marginsRemoved(margins);
    if (fitted != window.geometry()) {
        window.setGeometry(fitted);
    }
}

void WindowPlacement::placeOnceFramed(QWidget& window) {
    if (!window.isVisible() || !isPlaced(window)) {
        return;
    }
    const QMargins own = ownFrameMargins(window);
    if (!own.isNull() && !(window.windowFlags() & Qt::FramelessWindowHint)) {
        m_seenFrame = own;
    }
    // Still where its first show put it: the same rules, with the frame it has.
    place(window, true);
}

}  // namespace kq
