/*
 * Runs a screen's set-up hooks in order and turns link and reset notifications into play() and
 * stop(). The handlers call virtual methods, so a screen's overrides take effect without
 * registering again.
 */
#include "ui/KQBaseViewController.h"

#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

KQBaseViewController::KQBaseViewController() = default;

KQBaseViewController::KQBaseViewController(ViewController* parentVC) : ViewController(parentVC) {}

KQBaseViewController::~KQBaseViewController() {
    // The derived part is already destroyed here, so this runs the base's version even if a screen
    // overrides it.
    removeNotification();
    OwnerTimers::cancelAll(this);
}

NotificationCenter& KQBaseViewController::notificationCenter() const {
    return m_center ? *m_center : NotificationCenter::defaultCenter();
}

void KQBaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setBackgroundColor();
    addSubViews();
    layoutSubViews();
    initialize();
}

void KQBaseViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName(kBackgroundColorKey));
}

void KQBaseViewController::observe(std::string_view name, std::function<void(const Notification&)> handler,
                                   const void* object) {
    // The centre is looked up at each registration, so one set later receives only the observers
    // added after it.
    m_observers.push_back(notificationCenter().addObserver(std::string(name), std::move(handler), object));
}

void KQBaseViewController::addNotification() {
    observe(kNotificationDidDisconnect, [this](const Notification&) { serverDidDisConnected(); });
    observe(kNotificationDidReLogin, [this](const Notification&) { serverDidReLogin(); });
    observe(kNotificationWillResetSystem, [this](const Notification&) { willResetSystem(); });
    observe(kNotificationDidResetSystem, [this](const Notification&) { didResetSystem(); });
}

void KQBaseViewController::removeNotification() {
    // Each token removes its registration as it goes.
    std::vector<ObserverToken> observers = std::move(m_observers);
    // A moved-from vector need not be empty. Clearing it makes the count zero before the local
    // tokens go at the end of the scope.
    m_observers.clear();
}

// A hidden screen is not restarted, whereas a disconnect stops it whether shown or not.
void KQBaseViewController::serverDidReLogin() {
    if (isDisplayInScreen()) {
        play();
    }
}

void KQBaseViewController::serverDidDisConnected() {
    stop();
}

void KQBaseViewController::willResetSystem() {
    // Live updates end before the data is cleared, so an open channel does not fill it again.
    stop();
    clean();
}

void KQBaseViewController::didResetSystem() {
    if (isDisplayInScreen()) {
        play();
    }
}

void KQBaseViewController::play() {
    onUpdateCmd();
}

void KQBaseViewController::stop() {
    closeChannel();
}

bool KQBaseViewController::windowShouldClose(QWidget* /*window*/) {
    ModalLoop::stopModal();
    return true;
}

}  // namespace kq
