/*
 * Joins a screen to its core card: calls that arrive at the screen go on to whatever card()
 * returns, and the card's timers run through OwnerTimers with the screen as owner. A derived
 * screen gets the card's surroundings from cardEnvironment(), and the destructor cancels the
 * timers registered under the screen.
 */
#include "features/stockdetail/ui/DetailCardViewController.h"

#include "ui/OwnerTimers.h"

#include <QResizeEvent>

#include <chrono>

namespace kq {

namespace {

// A card's calls on the screens' timers, bound to its screen.
class ScreenCardScheduler : public DetailCardScheduler {
public:
    explicit ScreenCardScheduler(QObject* owner) : m_owner(owner) {}
    Id after(double seconds, std::function<void()> fn) override {
        return OwnerTimers::after(seconds, m_owner, std::move(fn));
    }
    Id every(double seconds, std::function<void()> fn) override {
        return OwnerTimers::every(seconds, m_owner, std::move(fn));
    }
    void cancel(Id id) override {
        // Id 0 stands for no timer, so a card may cancel an id it never set.
        if (id != 0) {
            OwnerTimers::cancel(id);
        }
    }
    double now() const override {
        // Seconds count from this clock's own epoch, so use them for differences between two
        // calls.
        return std::chrono::duration<double>(OwnerTimers::clock()->now().time_since_epoch()).count();
    }

private:
    QObject* m_owner;  // the screen, which owns the card
};

}  // namespace

void DetailCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

DetailCardViewController::DetailCardViewController(double high) : m_high(high) {}

DetailCardViewController::~DetailCardViewController() {
    // The derived screen is already destroyed at this point, so the pure virtual card() must not
    // be called here.
    OwnerTimers::cancelAll(this);
}

DetailCardFrame::Environment DetailCardViewController::cardEnvironment(std::shared_ptr<MarketDataPort> port,
                                                                       const AppUser& user) {
    DetailCardFrame::Environment environment;
    environment.port = std::move(port);
    environment.user = &user;
    // The scheduler is shared but holds a plain pointer to this screen, so a copy of the
    // environment must not start timers after the screen is gone.
    environment.scheduler = std::make_shared<ScreenCardScheduler>(this);
    return environment;
}

void DetailCardViewController::onItemChangeWithStockCode(const std::string& code) {
    card().onItemChangeWithStockCode(code);
}

// Arrives through DetailPanel, while viewWillAppear() comes from the base controller; the card
// gets both and has to cope with either order.
void DetailCardViewController::_viewWillAppear() {
    card()._viewWillAppear();
}

void DetailCardViewController::_viewWillDisappear() {
    card()._viewWillDisappear();
}

void DetailCardViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    card().viewWillAppear();
}

void DetailCardViewController::viewWillDisappear() {
    KQBaseViewController::viewWillDisappear();
    card().viewWillDisappear();
}

void DetailCardViewController::onUpdateCmd() {
    card().onUpdateCmd();
}

void DetailCardViewController::openChannel() {
    card().openChannel();
}

void DetailCardViewController::closeChannel() {
    card().closeChannel();
}

void DetailCardViewController::clean() {
    card().clean();
}

void DetailCardViewController::serverDidReLogin() {
    card().serverDidReLogin();
}

void DetailCardViewController::serverDidDisConnected() {
    card().serverDidDisConnected();
}

void DetailCardViewController::willResetSystem() {
    card().willResetSystem();
}

void DetailCardViewController::didResetSystem() {
    card().didResetSystem();
}

}  // namespace kq
