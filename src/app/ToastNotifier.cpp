#include "app/ToastNotifier.h"

#include "ui/ChildWindow.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace kq {

namespace {

// A toast's body: a click anywhere outside its buttons activates the notification.
class ToastBody : public ChildWindow {
public:
    ToastBody() {
        // Under a window manager too the toast is never given the keyboard, which stays in the field the
        // user is typing into.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    }

    std::function<void()> clicked;

protected:
    // The child window's background is translucent: the toast paints its own.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeColors::colorWithName("g-background2"));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked) {
            // The handler may destroy this window: it runs last.
            const auto handler = clicked;
            handler();
            return;
        }
        ChildWindow::mouseReleaseEvent(event);
    }
};

// A notification's title and text are often a server's words: shown as they stand, never as markup.
QLabel* plainLabel(const std::string& text, QWidget* parent) {
    auto* label = adoptByParent(std::make_unique<QLabel>(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
    return label;
}

QLabel* addLabel(QVBoxLayout* column, QWidget* parent, const std::string& text, bool bold) {
    auto* label = plainLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    label->setPalette(palette);
    column->addWidget(label);
    return label;
}

// The toast's buttons answer clicks alone: none is a default button that a Return typed elsewhere presses.
QPushButton* toastButton(const QString& title, QWidget* parent) {
    auto* button = adoptByParent(std::make_unique<QPushButton>(title), parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A toast may go while its own click is being handled: it is hidden now and released by the event loop.
void discard(std::unique_ptr<ChildWindow> window) {
    window->hide();
    window.release()->deleteLater();
}

// A window the toasts make room for or stand in; not a tool-tip type window (the toasts themselves, the
// ticker, the hover tips), which comes and goes over the others.
bool arrangesToasts(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->windowType() != Qt::ToolTip;
}

// Tells of every move, resize, show and hide of the application's windows and of the panes their screens
// declare, while `listening` says so.
class RoomFollower : public QObject {
public:
    RoomFollower(std::function<bool()> listening, std::function<void()> changed)
        : m_listening(std::move(listening)), m_changed(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (m_listening() && watched->isWidgetType() &&
                (arrangesToasts(watched) || ReadPane::roleOf(*static_cast<QWidget*>(watched)))) {
                m_changed();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_listening;
    std::function<void()> m_changed;
};

// The dialogs and panels up besides the window the toasts stand in.
std::vector<QRect> otherWindowsUp(const QWidget* room) {
    std::vector<QRect> windows;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != room && window->isVisible() && !window->isMinimized() && arrangesToasts(window)) {
            windows.push_back(window->frameGeometry());
        }
    }
    return windows;
}

// `slot` moved up past every rectangle it would cover: each one it meets leaves it wholly above it.
QRect clearOf(QRect slot, const std::vector<QRect>& keepClear) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& kept : keepClear) {
            if (slot.intersects(kept)) {
                slot.moveTop(kept.top() - ToastNotifier::kMargin - slot.height());
                moved = true;
            }
        }
    }
    return slot;
}

QRect primaryArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

}  // namespace

ToastNotifier::ToastNotifier(RoomOf roomOf)
    : m_roomOf(std::move(roomOf)),
      m_owner(std::make_unique<QObject>()),
      m_follower(std::make_unique<RoomFollower>([this] { return !m_toasts.empty() && !m_arrangeAsked; },
                                                [this] { arrangeLater(); })) {
    if (qApp) qApp->installEventFilter(m_follower.get());
}

ToastNotifier::~ToastNotifier() {
    if (qApp) qApp->removeEventFilter(m_follower.get());
}

std::vector<ChildWindow*> ToastNotifier::toasts() const {
    std::vector<ChildWindow*> windows;
    for (const Toast& toast : m_toasts) {
        windows.push_back(toast.window.get());
    }
    return windows;
}

std::unique_ptr<ChildWindow> ToastNotifier::makeWindow(const UserNotification& notification) {
    auto window = std::make_unique<ToastBody>();
    window->setObjectName(QLatin1String(kToastName));
    ChildWindow* raw = window.get();
    window->clicked = [this, raw] { activate(raw, std::nullopt); };
    window->setFixedWidth(kWidth);

    auto column = std::make_unique<QVBoxLayout>();
    auto header = std::make_unique<QHBoxLayout>();
    auto* title = plainLabel(notification.title, raw);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    title->setPalette(titlePalette);
    header->addWidget(title, 1);
    auto* close = toastButton(QStringLiteral("×"), raw);
    close->setFlat(true);
    close->setStyleSheet(
        QStringLiteral("color: %1; border: none;").arg(ThemeColors::colorWithName("g-appColor").name()));
    QObject::connect(close, &QPushButton::clicked, raw, [this, raw] { dismiss(raw); });
    header->addWidget(close);
    column->addLayout(header.release());
    addLabel(column.get(), raw, notification.informativeText, false);
    if (!notification.additionalActions.empty()) {
        auto actions = std::make_unique<QHBoxLayout>();
        actions->addStretch(1);
        for (const auto& action : notification.additionalActions) {
            auto* button = toastButton(QString::fromStdString(action.title), raw);
            button->setObjectName(QString::fromStdString(action.identifier));
            QObject::connect(button, &QPushButton::clicked, raw,
                             [this, raw, id = action.identifier] { activate(raw, id); });
            actions->addWidget(button);
        }
        column->addLayout(actions.release());
    }
    window->setLayout(column.release());  // the window owns its layout
    return window;
}

void ToastNotifier::deliverNotification(const UserNotification& notification) {
    m_toasts.push_back({notification, makeWindow(notification)});
    arrange();
    if (m_delegate) {
        m_delegate->didDeliverNotification(notification);
    }
}

void ToastNotifier::scheduleNotification(const UserNotification& notification) {
    double seconds = 0;
    if (notification.deliveryDate) {
        seconds = std::chrono::duration<double>(*notification.deliveryDate - std::chrono::system_clock::now()).count();
    }
    OwnerTimers::after(std::max(seconds, 0.0), m_owner.get(), [this, notification] { deliverNotification(notification); });
}

void ToastNotifier::removeDeliveredNotification(const UserNotification& notification) {
    // Notifications without identifier are told apart by nothing else: the oldest such goes.
    const auto found = std::find_if(m_toasts.begin(), m_toasts.end(), [&](const Toast& toast) {
        return toast.notification.identifier == notification.identifier &&
               toast.notification.title == notification.title &&
               toast.notification.informativeText == notification.informativeText;
    });
    if (found == m_toasts.end()) {
        return;
    }
    discard(std::move(found->window));
    m_toasts.erase(found);
    arrange();
}

void ToastNotifier::removeAllDeliveredNotifications() {
    OwnerTimers::cancelAll(m_owner.get());
    m_arrangeAsked = false;
    for (Toast& toast : m_toasts) {
        discard(std::move(toast.window));
    }
    m_toasts.clear();
}

void ToastNotifier::activate(ChildWindow* window, const std::optional<std::string>& actionIdentifier) {
    const auto found =
        std::find_if(m_toasts.begin(), m_toasts.end(), [window](const Toast& toast) { return toast.window.get() == window; });
    if (found == m_toasts.end()) {
        return;
    }
    const UserNotification notification = found->notification;
    // The window goes after its click has been handled: the delegate takes the notification out.
    found->leaving = true;
    found->window->hide();
    if (m_delegate) {
        m_delegate->didActivateNotification(notification, actionIdentifier);
    }
}

void ToastNotifier::dismiss(ChildWindow* window) {
    const auto found =
        std::find_if(m_toasts.begin(), m_toasts.end(), [window](const Toast& toast) { return toast.window.get() == window; });
    if (found == m_toasts.end()) {
        return;
    }
    const UserNotification notification = found->notification;
    discard(std::move(found->window));
    m_toasts.erase(found);
    arrange();
    if (m_delegate) {
        m_delegate->didDismissAlert(notification);
    }
}

void ToastNotifier::arrangeLater() {
    // A window's event reaches the follower before the window: its panes are laid out by the next turn.
    if (m_arrangeAsked || m_toasts.empty()) return;
    m_arrangeAsked = true;
    OwnerTimers::after(0, m_owner.get(), [this] {
        m_arrangeAsked = false;
        arrange();
    });
}

std::vector<QPoint> ToastNotifier::placesIn(QPoint corner, int top, const std::vector<QRect>& keepClear) {
    std::vector<QPoint> places;
    // The lower edge of the next toast, one past its last row.
    int bottom = corner.y() + 1 - kMargin;
    const int left = corner.x() + 1 - kMargin - kWidth;
    for (Toast& toast : m_toasts) {
        if (toast.leaving) continue;
        toast.window->adjustSize();
        const int height = toast.window->height();
        const QRect slot = clearOf(QRect(left, bottom - height, kWidth, height), keepClear);
        // Order is kept: once one toast finds no room, the newer ones wait behind it.
        if (slot.top() < top + kMargin) break;
        places.push_back(slot.topLeft());
        bottom = slot.top() - kMargin;
    }
    return places;
}

void ToastNotifier::arrange() {
    // The room is dear to measure (the main window's panes are looked for) and a window being resized asks
    // for it at every step: with no toast there is nothing to place. Showing the toasts asks again.
    if (m_toasts.empty() || m_arranging) return;
    m_arranging = true;
    const Room room = m_roomOf ? m_roomOf() : Room{};
    const QRect area = room.area.isEmpty() ? primaryArea() : room.area;
    std::vector<QRect> kept = room.keepClear;
    for (const QRect& window : otherWindowsUp(room.follow))
        kept.push_back(window);
    // The room's corner clear of every pane; else the corner of the least-read pane that holds the most.
    std::vector<QRect> all = kept;
    all.insert(all.end(), room.leastRead.begin(), room.leastRead.end());
    std::vector<QPoint> places = placesIn(area.bottomRight(), area.top(), all);
    for (const QRect& pane : room.leastRead) {
        const QRect inside = pane & area;
        if (inside.width() < kWidth + 2 * kMargin) continue;
        std::vector<QPoint> over = placesIn(inside.bottomRight(), inside.top(), kept);
        if (over.size() > places.size()) places = std::move(over);
    }
    size_t next = 0;
    for (Toast& toast : m_toasts) {
        if (toast.leaving) continue;
        ChildWindow& window = *toast.window;
        if (next >= places.size()) {
            window.hide();
            continue;
        }
        window.setTopLeftPoint(places[next++]);
        if (!window.isVisible()) window.showWithoutActivating();
    }
    m_arranging = false;
}

}  // namespace kq
