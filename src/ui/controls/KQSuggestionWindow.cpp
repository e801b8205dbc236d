/*
 * Places a floating window on the screen, over a parent or beside a view, and closes it when the
 * user turns elsewhere. The show methods do nothing while it is already shown; otherwise they set
 * the position and go through commonAddWindow, which shows the window and installs a filter on the
 * application. eventFilter then decides from m_hasParent and m_attach what an outside click does,
 * and remove undoes the whole.
 */
#include "ui/controls/KQSuggestionWindow.h"

#include "ui/ViewHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace kq {

std::unique_ptr<KQSuggestionWindow> KQSuggestionWindow::window() {
    return windowWithSize(QSize(0, 0));
}

std::unique_ptr<KQSuggestionWindow> KQSuggestionWindow::windowWithSize(QSize size) {
    auto window = std::make_unique<KQSuggestionWindow>();
    window->setFrameSize(size);
    return window;
}

KQSuggestionWindow::KQSuggestionWindow() = default;

KQSuggestionWindow::~KQSuggestionWindow() {
    remove();
}

void KQSuggestionWindow::setContentView(QWidget* content) {
    m_content = content;
    if (content) {
        ViewHelpers::addFullSubview(this, content);
    }
}

void KQSuggestionWindow::setFrameSize(QSize size) {
    // Also moves the window to 0,0; the show methods place it afterwards.
    setGeometry(QRect(QPoint(0, 0), size));
}

QPoint KQSuggestionWindow::anchorUnder(QWidget* view) {
    return view->mapToGlobal(QPoint(0, view->height()));
}

void KQSuggestionWindow::showWindow() {
    if (isShown()) {
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // With m_inModel set, attach is false, so outside clicks are swallowed and leave the window
    // open.
    commonAddWindow(nullptr, !m_inModel, true);
}

// Call it before showing: changing a window flag hides a visible window. While on, eventFilter
// ignores clicks, but a deactivation can still close the window.
void KQSuggestionWindow::setLetsClicksThrough(bool through) {
    m_clicksThrough = through;
    setWindowFlag(Qt::WindowTransparentForInput, through);
    setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void KQSuggestionWindow::showInParentView(QWidget* view) {
    if (isShown()) {
        return;
    }
    QWidget* parent = view ? view->window() : nullptr;
    const QRect frame = parent && parent->isVisible() ? parent->frameGeometry() : QRect();
    // The window's centre on the parent's centre.
    move(QPoint(frame.x() + frame.width() / 2 - width() / 2, frame.y() + frame.height() / 2 - height() / 2));
    commonAddWindow(parent, !m_inModel, true);
}

void KQSuggestionWindow::showForParentTextFiled(QWidget* field) {
    showForParentTextFiled(field, field);
}

void KQSuggestionWindow::showForParentTextFiled(QWidget* /*field*/, QWidget* attachView) {
    if (isShown() || !attachView) {
        return;
    }
    setGeometry(QRect(anchorUnder(attachView), QSize(attachView->width(), height())));
    commonAddWindow(attachView->window(), true, false);
}

void KQSuggestionWindow::showForAttachView(QWidget* view) {
    if (isShown() || !view) {
        return;
    }
    move(anchorUnder(view));
    commonAddWindow(view->window(), true, false);
}

// rect is in the coordinates of view. With its top left at 500,300 on screen, a size of 80 by 20
// and a window 200 wide, kEdgeMaxY gives 380,320, lining up the right edges, while kEdgeMinX gives
// 300,300.
void KQSuggestionWindow::showRelativeToRect(const QRect& rect, QWidget* view, int edge) {
    if (isShown() || !view) {
        return;
    }
    const QPoint p = view->mapToGlobal(rect.topLeft());
    QPoint topLeft;
    switch (edge) {
    case kEdgeMinX:
        topLeft = QPoint(p.x() - width(), p.y());
        break;
    case kEdgeMinY:
        topLeft = QPoint(p.x(), p.y() - height());
        break;
    case kEdgeMaxX:
        topLeft = QPoint(p.x() + rect.width(), p.y());
        break;
    case kEdgeMaxY:
        topLeft = QPoint(p.x() + rect.width() - width(), p.y() + rect.height());
        break;
    default:
        topLeft = QPoint(0, 0);
        break;
    }
    move(topLeft);
    commonAddWindow(view->window(), true, false);
}

void KQSuggestionWindow::commonAddWindow(QWidget* parentWindow, bool attach, bool inKeyWindow) {
    // The adopter may be the active window, but m_parentWindow keeps the parent passed in, and the
    // click and deactivation tests go by that.
    QWidget* adopter = !parentWindow || inKeyWindow ? QApplication::activeWindow() : parentWindow;
    attachTo(adopter);
    m_parentWindow = parentWindow;
    m_hasParent = parentWindow != nullptr;
    m_attach = attach;
    showWithoutActivating();
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void KQSuggestionWindow::remove() {
    if (isVisible()) {
        hide();
    }
    attachTo(nullptr);
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
}

bool KQSuggestionWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && (m_hasParent ? window == m_parentWindow : window != this)) {
            remove();
        }
        return false;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool rightRelease =
        type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // Qt hands a click to the native window object before the widget; skipping non-widgets keeps
    // it from being handled twice.
    if (!(press || rightRelease) || !watched->isWidgetType() || m_clicksThrough) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) {
        return false;
    }
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window == this) {
        return false;
    }
    // A widget's window() is not null, so without a parent this is false and the click falls to
    // the branches below.
    const bool inParent = m_hasParent ? window == m_parentWindow : window == nullptr;
    if (inParent) {
        // With m_attach set, a click in the parent closes the window and is swallowed; one in
        // another window closes it and still takes effect.
        if (m_attach) {
            remove();
        }
        return true;
    }
    if (m_attach) {
        remove();
        return false;
    }
    return true;
}

}  // namespace kq
