#include "app/ToastNotifier.h"

#include "ui/ChildWindow.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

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

// Tells of every move, resize, show and hide of the window it watches.
class RoomFollower : public QObject {
public:
    explicit RoomFollower(std::function<void()> changed) : m_changed(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            m_changed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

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
      m_follower(std::make_unique<RoomFollower>([this] { arrange(); })) {}

ToastNotifier::~ToastNotifier() {
    follow(nullptr);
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

void ToastNotifier::follow(QWidget* window) {
    if (window == m_followed) {
        return;
    }
    if (m_followed) {
        m_followed->removeEventFilter(m_follower.get());
    }
    m_followed = window;
    if (window) {
        window->installEventFilter(m_follower.get());
    }
}

void ToastNotifier::arrange() {
    // The room is dear to measure (the main window's quote headers are looked for) and a window being resized
    // asks for it at every step: with no toast there is nothing to place.
    if (m_toasts.empty()) {
        return;
    }
    const Room room = m_roomOf ? m_roomOf() : Room{};
    follow(room.follow);
    const QRect area = room.area.isEmpty() ? primaryArea() : room.area;
    const int left = area.right() + 1 - kMargin - kWidth;
    // The lower edge of the next toast, one past its last row.
    int bottom = area.bottom() + 1 - kMargin;
    bool full = false;
    for (Toast& toast : m_toasts) {
        if (toast.leaving) {
            continue;
        }
        ChildWindow& window = *toast.window;
        window.adjustSize();
        const QRect slot =
            clearOf(QRect(left, bottom - window.height(), kWidth, window.height()), room.keepClear);
        // Order is kept: once one toast finds no room, the newer ones wait behind it.
        full = full || slot.top() < area.top() + kMargin;
        if (full) {
            window.hide();
            continue;
        }
        window.setTopLeftPoint(slot.topLeft());
        if (!window.isVisible()) {
            window.showWithoutActivating();
        }
        bottom = slot.top() - kMargin;
    }
}

}  // namespace kq
