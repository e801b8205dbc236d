#include "ui/ActivationReturn.h"

#include "ui/ModalLoop.h"
#include "ui/QtOwnership.h"
#include "ui/WindowHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kq {

namespace {

constexpr const char* kWatcherName = "kqActivationReturn";

// The window active before, or, when that went meanwhile (the log-in window the main window replaced),
// the main window the user works in.
QWidget* heirTo(QWidget* before) {
    const auto takes = [](const QWidget* window) {
        return window && window->isVisible() && !window->isMinimized() &&
               !window->testAttribute(Qt::WA_ShowWithoutActivating);
    };
    if (takes(before)) return before;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && takes(window)) return window;
    }
    return nullptr;
}

void giveBackLater(const QPointer<QWidget>& before, const QPointer<QWidget>& gone) {
    QTimer::singleShot(0, qApp, [before, gone] {
        QWidget* active = QApplication::activeWindow();
        if (active && active != gone.data() && active->isVisible()) {
            return;  // taken meanwhile
        }
        QWidget* heir = heirTo(before.data());
        const QWidget* blocking = ModalLoop::modalWindow();
        if (heir && (!blocking || blocking == heir)) {
            heir->activateWindow();
        }
    });
}

// Owned by the window it watches; goes when that window hides.
class Watcher : public QObject {
public:
    Watcher(QWidget* window, QWidget* before) : m_window(window), m_before(before) {
        setObjectName(QLatin1String(kWatcherName));
        window->installEventFilter(this);
        // A window destroyed while showing sends no hide.
        m_destroyed = QObject::connect(window, &QObject::destroyed, qApp,
                                       [before = m_before] { giveBackLater(before, nullptr); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous()) {
            QObject::disconnect(m_destroyed);
            giveBackLater(m_before, m_window);
            m_window->removeEventFilter(this);
            setObjectName(QString());  // a new showing before this goes is watched anew
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_before;
    QMetaObject::Connection m_destroyed;
};

bool takesTheKeyboard(const QWidget& window) {
    return WindowHelpers::isOwnWindowType(window) && !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.testAttribute(Qt::WA_DontShowOnScreen);
}

// Watches every window of the application as it shows, with the window active then.
class EveryWindow : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && takesTheKeyboard(*window)) {
                ActivationReturn::watch(window, QApplication::activeWindow());
            }
        }
        return false;
    }
};

}  // namespace

void ActivationReturn::watch(QWidget* window, QWidget* before) {
    if (!window || window->findChild<QObject*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly)) {
        return;
    }
    adoptByParent(std::make_unique<Watcher>(window, before == window ? nullptr : before), window);
}

void ActivationReturn::followEveryWindow() {
    constexpr const char* kFollowerName = "kqEveryWindowActivationReturn";
    if (!qApp || qApp->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly)) return;
    // Lives as long as the application, which owns it.
    QObject* follower = adoptByParent(std::make_unique<EveryWindow>(), qApp);
    follower->setObjectName(QLatin1String(kFollowerName));
    qApp->installEventFilter(follower);
}

}  // namespace kq
