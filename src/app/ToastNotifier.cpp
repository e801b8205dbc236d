#include "app/ToastNotifier.h"

#include "ui/ChildWindow.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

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

// A toast may go while its own click is being handled: it is hidden now and released by the event loop.
void discard(std::unique_ptr<ChildWindow> window) {
    window->hide();
    window.release()->deleteLater();
}

}  // namespace

ToastNotifier::ToastNotifier() : m_owner(std::make_unique<QObject>()) {}

ToastNotifier::~ToastNotifier() = default;

std::vector<ChildWindow*> ToastNotifier::toasts() const {
    std::vector<ChildWindow*> windows;
    for (const Toast& toast : m_toasts) {
        windows.push_back(toast.window.get());
    }
    return windows;
}

std::unique_ptr<ChildWindow> ToastNotifier::makeWindow(const UserNotification& notification) {
    auto window = std::make_unique<ToastBody>();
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
    auto* close = adoptByParent(std::make_unique<QPushButton>(QStringLiteral("×")), raw);
    close->setFlat(true);
    close->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(ThemeColors::colorWithName("g-appColor").name()));
    close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close, &QPushButton::clicked, raw, [this, raw] { dismiss(raw); });
    header->addWidget(close);
    column->addLayout(header.release());
    addLabel(column.get(), raw, notification.informativeText, false);
    if (!notification.additionalActions.empty()) {
        auto actions = std::make_unique<QHBoxLayout>();
        actions->addStretch(1);
        for (const auto& action : notification.additionalActions) {
            auto* button =
                adoptByParent(std::make_unique<QPushButton>(QString::fromStdString(action.title)), raw);
            button->setFocusPolicy(Qt::NoFocus);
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
    m_toasts.back().window->showWithoutActivating();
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

void ToastNotifier::arrange() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    int top = area.top() + kMargin;
    for (const Toast& toast : m_toasts) {
        toast.window->adjustSize();
        toast.window->setTopLeftPoint(QPoint(area.right() - kMargin - kWidth, top));
        top += toast.window->height() + kMargin;
    }
}

}  // namespace kq
