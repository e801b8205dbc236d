/*
 * Keeps a queue view fed with one security's broker lists and best prices. changeStockItem is the
 * hub: it closes the feed, records the code, sets the anpan flag and the covers in that order,
 * then asks for data through onUpdateCmd if the tab is on screen. Answers return through the two
 * handlers set in the constructor and are dropped while the tab is hidden or when their code is
 * not m_stockCode. A change of the user's level goes over the main queue to authorityChanged,
 * which runs changeStockItem again. Callbacks that could outlast the tab check m_alive first.
 */
#include "features/brokerqueue/ui/EconomySeatsViewController.h"

#include "features/brokerqueue/core/BrokerQueueFeed.h"
#include "foundation/AppUser.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/MainQueue.h"
#include "ui/LocalizedText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QWidget>

namespace kq {

EconomySeatsViewController::EconomySeatsViewController(std::shared_ptr<MarketDataPort> port, AppUser& user,
                                                       const AppSetting& setting, Hooks hooks)
    : m_user(user), m_feed(BrokerQueueFeed::create(port)), m_hooks(std::move(hooks)) {
    // The feed got its own copy of the pointer in the initialiser list, so the parameter can be
    // moved away here; it must not be used after this. settingButtonAction reads the port from
    // m_hooks without a check and relies on this default.
    if (!m_hooks.view.port) {
        m_hooks.view.port = std::move(port);
    }
    if (!m_hooks.view.user) m_hooks.view.user = &user;
    if (!m_hooks.view.setting) m_hooks.view.setting = &setting;
    // The handlers hold the flag weakly: once the tab is gone the lock fails, and during
    // destruction the flag already reads false. Either way `this` is not touched.
    const std::weak_ptr<bool> alive = m_alive;
    m_feed->setListsHandler([this, alive](const std::string& code,
                                          const EconomySeatsArrangement::SideList& bid,
                                          const EconomySeatsArrangement::SideList& ask) {
        if (const auto living = alive.lock(); living && *living) onReceiveBrokerList(code, bid, ask);
    });
    m_feed->setQuoteHandler([this, alive](const std::string& code, const QuoteSnapshot* quote, bool full) {
        if (const auto living = alive.lock(); living && *living) onReceiveQuote(code, quote, full);
    });
}

int64_t EconomySeatsViewController::hkAuthority() const {
    return m_user.hkAuthority();
}

EconomySeatsViewController::~EconomySeatsViewController() {
    *m_alive = false;
    // Closed directly, since closeChannel does nothing at the withheld level. The flag is cleared
    // first, so a handler called from within close() returns at once.
    m_feed->close();
}

std::unique_ptr<QWidget> EconomySeatsViewController::loadView() {
    return std::make_unique<QWidget>();
}

EconomySeatsView* EconomySeatsViewController::economySeatsView() {
    // Called for its effect: m_view is null until addSubViews has run, so code that may come
    // before the view exists must enter through here.
    view();
    return m_view;
}

void EconomySeatsViewController::addSubViews() {
    // A copy, because settingButtonAction still reads m_hooks.view on later clicks. Tracking and
    // LV2 callbacks set in the view's own environment win over the tab's.
    EconomySeatsView::Environment environment = m_hooks.view;
    if (!environment.openTracking) environment.openTracking = m_hooks.openTracking;
    if (!environment.openLV2) environment.openLV2 = m_hooks.openLV2;
    m_view = new EconomySeatsView(std::move(environment), view());
}

void EconomySeatsViewController::layoutSubViews() {
    // The view fills the tab, edge to edge.
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void EconomySeatsViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    QObject::connect(m_view->settingButton(), &QAbstractButton::clicked, m_view,
                     [this] { settingButtonAction(); });
    m_view->reloadStoredFilters();
    addNotification();
    // The level may change on any thread: the change reaches the tab through the main queue, and not at all
    // once the tab has gone. Its first report follows set-up.
    const std::weak_ptr<bool> alive = m_alive;
    auto schedule = [this, alive] {
        MainQueue::shared().async([this, alive] {
            if (const auto living = alive.lock(); living && *living) authorityChanged();
        });
    };
    // The notification's content is ignored; authorityChanged reads the level when it runs. If two
    // changes queue up before the first run, that run takes the security up at the latest level
    // and the second finds m_stockAuthority equal and returns.
    m_authorityObserver = m_user.addObserver(std::string(AppUser::kKeyHkAuthority),
                                             [schedule](const Notification&) { schedule(); });
    schedule();
}

void EconomySeatsViewController::authorityChanged() {
    // The report that follows set-up names the level the security was taken up at: reopening its channels
    // for it would only close and open them again at the server.
    if (!m_stockCode.empty() && m_stockAuthority == hkAuthority()) return;
    // Without this, changeStockItem would see the same code and return early. It also matters
    // after a withheld level: the code then stays empty, so a return to the very level kept in
    // m_stockAuthority still passes the check above and takes m_stockItemCode up again.
    m_stockCode.clear();
    changeStockItem(m_stockItemCode);
}

void EconomySeatsViewController::changeStockItem(const std::string& code) {
    if (hkAuthority() == kHkAuthorityWithheld) return;
    // An empty code is let through on purpose of the first test: it closes the feed and resets the
    // view, and onUpdateCmd then asks for nothing.
    if (!code.empty() && code == m_stockCode) return;
    closeChannel();
    m_stockCode = code;
    m_stockItemCode = code;
    m_stockAuthority = hkAuthority();
    // Builds the view if need be, which the next two calls take for granted. isAnPan must precede
    // applyMask, as the covers depend on the flag it sets.
    economySeatsView()->setStockCode(code);
    isAnPan();
    applyMask();
    if (isOnScreen()) onUpdateCmd();
}

void EconomySeatsViewController::applyMask() {
    if (hkAuthority() == AppUser::kHkAuthorityDelayed && !m_view->anpan()) {
        m_view->addMaskView();
    } else {
        // Cleared before the covers come off, so that neither the sample nor the previous
        // security's queue is left in the bare tables.
        m_view->clearAllViewData();
        m_view->removeMaskView();
    }
}

void EconomySeatsViewController::isAnPan() {
    m_view->setAnpan(m_feed->isAnpanForStockCode(m_stockCode));
}

void EconomySeatsViewController::clean() {
    // Tests m_view instead of calling economySeatsView(), which would build the view just to empty
    // it.
    if (!m_view) return;
    m_view->clearAllViewData();
    m_view->setAnpan(false);
}

void EconomySeatsViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    // Set before play(), because both receive handlers drop whatever arrives while it is false.
    m_appeared = true;
    play();
}

void EconomySeatsViewController::viewWillDisappear() {
    stop();
    m_appeared = false;
    KQBaseViewController::viewWillDisappear();
}

void EconomySeatsViewController::onUpdateCmd() {
    if (m_stockCode.empty() || !m_view) return;
    // Asked of the view, not of m_hooks: the hook may be unset there, while the view fills in a
    // default in its own copy.
    if (!m_view->hasPermission(m_stockCode)) return;
    openChannel();
    m_feed->request(m_stockCode);
}

void EconomySeatsViewController::openChannel() {
    if (hkAuthority() == kHkAuthorityWithheld || m_stockCode.empty()) return;
    m_feed->open(m_stockCode);
}

void EconomySeatsViewController::closeChannel() {
    if (hkAuthority() == kHkAuthorityWithheld) return;
    m_feed->close();
}

void EconomySeatsViewController::onReceiveQuote(const std::string& code, const QuoteSnapshot* quote,
                                                bool full) {
    // Unlike the lists, quotes are taken under the covers too. Only a full quote looks the anpan
    // flag up again.
    if (!isOnScreen() || code != m_stockCode) return;
    m_view->loadBestPrices(quote, m_stockCode);
    if (full) isAnPan();
}

void EconomySeatsViewController::onReceiveBrokerList(const std::string& code,
                                                     const EconomySeatsArrangement::SideList& bid,
                                                     const EconomySeatsArrangement::SideList& ask) {
    // Lists for another security (the previous one's late answers among them), and any while hidden, paint
    // nothing; under the covers the sample stays, whatever the server sends a delayed user.
    if (!isOnScreen() || code != m_stockCode) return;
    if (hkAuthority() == kHkAuthorityWithheld || m_view->isMasked()) return;
    m_view->LoadViewBlockStock(bid, ask);
}

void EconomySeatsViewController::didResetSystem() {
    KQBaseViewController::didResetSystem();
    if (!m_view) return;
    // The same rule for the covers as in applyMask, but the lists are not cleared here, since the
    // security has not changed.
    if (hkAuthority() == AppUser::kHkAuthorityDelayed && !m_view->anpan()) {
        m_view->addMaskView();
    } else {
        m_view->removeMaskView();
    }
}

void EconomySeatsViewController::applyFilters(const EconomySeatFilters::Filters& filters) {
    economySeatsView()->setFilterArray(filters);
    // Must come before the announcement: the receivers read the stored list and would otherwise
    // load the old one.
    m_view->storeFilters(filters);
    // Every other queue view and form reloads the stored list, so that a filter deleted here goes everywhere.
    m_view->announceStoredChange();
}

namespace {

// A panel's top-left corner centred on `main`.
void centre(QWidget& panel, const QWidget* main) {
    if (!main) return;
    const QRect frame = main->frameGeometry();
    // For a main window at x 100, 1000 wide, and a panel 400 wide, the left edge is 100 + 500 -
    // 200 = 400. A panel wider than the window starts left of it.
    panel.move(frame.x() + frame.width() / 2 - panel.width() / 2,
               frame.y() + frame.height() / 2 - panel.height() / 2);
}

}  // namespace

void EconomySeatsViewController::settingButtonAction() {
    const std::weak_ptr<bool> alive = m_alive;
    auto completion = [this, alive](const EconomySeatFilters::Filters& filters) {
        if (const auto living = alive.lock(); living && *living) applyFilters(filters);
    };
    KQBrokerSeatSettingForm::Environment environment;
    // Points into the port's own table. m_hooks keeps the port and is declared before both panels,
    // so it is destroyed after them.
    environment.brokerNumbers = &m_hooks.view.port->brokerNames();
    environment.setting = m_hooks.view.setting;
    environment.storedFilters = m_hooks.view.storedFilters;
    environment.center = m_hooks.view.center;
    if (!m_panel) {
        m_panel = std::make_unique<KQBrokerSeatSetting2ViewController>(environment);
        KQBrokerSeatSetting2ViewController* form = m_panel.get();
        form->setWindowFlag(Qt::Window);
        form->setWindowTitle(localizedText("经纪席位监察设置"));
        form->setCompletion(completion);
        // The environment and completion are captured by value because this runs long after the
        // click that made them. The compact form is built on the first request only.
        form->setOpenCompactForm([this, environment, completion] {
            if (!m_compactPanel) {
                m_compactPanel = std::make_unique<KQBrokerSeatSettingViewController>(environment);
                m_compactPanel->setWindowFlag(Qt::Window);
                m_compactPanel->setWindowTitle(localizedText("经纪席位监察设置"));
                m_compactPanel->setCompletion(completion);
            }
            centre(*m_compactPanel, view()->window());
            m_compactPanel->show();
            m_compactPanel->raise();
            m_compactPanel->activateWindow();
        });
    }
    centre(*m_panel, view()->window());
    m_panel->show();
    // show() changes nothing for a panel that is already open, perhaps behind other windows; these
    // two calls bring it to the front.
    m_panel->raise();
    m_panel->activateWindow();
}

}  // namespace kq
