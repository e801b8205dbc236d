#include "features/trade/orders/ui/TradeOrderInforViewController.h"

#include <QLabel>
#include <QTimer>

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/orders/core/BrokerIpoPage.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/ui/HistoryListViewController.h"
#include "features/trade/orders/ui/KQOrderDetailViewController.h"
#include "features/trade/orders/ui/TodayOrderViewController.h"
#include "features/trade/orders/ui/TodayTraderedViewController.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/AppSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeLoginNotifications.h"
#include "trade/link/TradeProxy.h"
#include "ui/LazyPage.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/MainNewsViewController.h"
#include "ui/controls/NSRefreshButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

namespace kq {

namespace {

// The refresh button's place at the right end of the tab strip (18 points, 20 from the edge), and a gap.
constexpr int kRefreshRoom = 20 + 18 + 4;

// A tab's screen, built by the container and handed to the tab strip as its page.
class OrderListPage final : public ViewController {
public:
    explicit OrderListPage(std::unique_ptr<QWidget> widget) : m_widget(std::move(widget)) {}

protected:
    std::unique_ptr<QWidget> loadView() override { return std::move(m_widget); }

private:
    std::unique_ptr<QWidget> m_widget;
};

}  // namespace

TradeOrderInforViewController::TradeOrderInforViewController(OrderListSession& session, QWidget* parent,
                                                             TradeWindowSelection* selection,
                                                             EIPOScreenMaker eipoScreenMaker)
    : QWidget(parent), m_session(session), m_selection(selection) {
    // The trading window's order lists, over the window's own fill of this colour.
    ViewHelpers::setBackgroundColorOfParent(this, ThemeColors::colorWithName("g-background2"));
    m_org = m_session.currTradeOrg();

    struct Tab {
        int64_t tag;
        const char* identifier;
        const char* title;
        std::unique_ptr<QWidget> screen;
        bool hidden;
    };
    // The four lists are made when their tab is first shown or asked for; the first tab on the strip at once,
    // as the window shows it.
    const auto lazy = [this](LazyPage** page, LazyPage::Maker make) {
        auto made = std::make_unique<LazyPage>(std::move(make));
        *page = made.get();
        return made;
    };
    std::vector<Tab> tabs;
    tabs.push_back({TodayOrders, "warrant", "当日委托", lazy(&m_todayPage, [this] { return makeToday(); }),
                    TraderTools::isHideTodayOrder(m_org)});
    tabs.push_back({TodayTrades, "bullbear", "当日成交", lazy(&m_tradesPage, [this] { return makeTrades(); }),
                    TraderTools::isHideTodayTrade(m_org)});
    tabs.push_back({HistoryOrders, "qizhi", "历史委托",
                    lazy(&m_historyOrdersPage, [this] { return makeHistory(TradeListKind::HistoryOrders); }),
                    TraderTools::isHideHistoryOrder(m_org)});
    tabs.push_back({HistoryTrades, "broker", "历史成交",
                    lazy(&m_historyTradesPage, [this] { return makeHistory(TradeListKind::HistoryTrades); }),
                    TraderTools::isHideHistoryTrade(m_org)});
    if (EIPOScreenMaker maker = std::move(eipoScreenMaker)) {
        // The IPO area's tab is there for every broker and shown for those that offer it (configShow follows
        // a broker switch); its screen is made on the tab's first show, as the lists are.
        tabs.push_back(
            {EIPO, "eipo", "新股认购", lazy(&m_eipoPage, [this, maker] { return makeEIPO(maker); }), false});
    } else if (TraderTools::isShowEIPO(m_org)) {
        auto title = std::make_unique<QLabel>(localizedText("新股认购"));
        title->setAlignment(Qt::AlignCenter);
        tabs.push_back({EIPO, "eipo", "新股认购", std::move(title), false});
    }
    for (auto& tab : tabs) {
        if (tab.hidden) continue;
        if (auto* first = dynamic_cast<LazyPage*>(tab.screen.get())) first->content();
        break;
    }
    std::vector<PortfolioTabButtonViewItem> items;
    for (auto& tab : tabs) {
        auto page = std::make_unique<OrderListPage>(std::move(tab.screen));
        if (tab.hidden) {
            // A left-out tab keeps its screen alive, off the strip.
            page->view()->setParent(this);
            page->view()->hide();
            m_pages.push_back(std::move(page));
            continue;
        }
        PortfolioTabButtonViewItem item;
        item.title = localizedText(tab.title).toStdString();
        item.identifier = tab.identifier;
        item.tag = tab.tag;
        item.enable = true;
        item.selected = items.empty();
        item.selectedBGColor = ThemeColors::colorWithName("main-tabSelection");
        item.normalBGColor = ThemeColors::colorWithName("g-background2");
        item.viewController = page.get();
        if (tab.tag == EIPO && m_eipoPage) m_eipoIndex = static_cast<int64_t>(items.size());
        items.push_back(item);
        m_pages.push_back(std::move(page));
    }
    m_tabView = new KQTabView(items, this);
    // A narrow window's tabs end short of the refresh button.
    m_tabView->setStripEndInset(kRefreshRoom);
    m_tabView->addTarget(this, [this] { isShowRefleshButton(); });
    showEIPOTabForBroker();

    m_refreshButton = new NSRefreshButton(this);
    m_refreshButton->hide();
    m_refreshButton->addTarget([this] {
        QueryOrder(true);
        m_refreshButton->startAnimation();
        QTimer::singleShot(1000, m_refreshButton, [button = m_refreshButton] { button->stopAnimation(); });
    });
    m_EIPOButton =
        NSTrackingButton::buttonWithTitle(localizedText("新股认购"), QColor(48, 143, 255), 12).release();
    m_EIPOButton->setParent(this);
    m_EIPOButton->setVisible(m_org == "YRV");
    QObject::connect(m_EIPOButton, &QAbstractButton::clicked, this, [this] { clickEIPOButton(); });

    m_updateStockTimer = new QTimer(this);
    QObject::connect(m_updateStockTimer, &QTimer::timeout, this, [this] { QueryOrder(true); });
    observe();
    layoutSubViews();
}

std::unique_ptr<QWidget> TradeOrderInforViewController::makeToday() {
    auto today = std::make_unique<TodayOrderViewController>(m_session);
    m_today = today.get();
    m_today->setSelection(m_selection);
    if (m_configShown) configureToday();
    return today;
}

std::unique_ptr<QWidget> TradeOrderInforViewController::makeTrades() {
    auto trades = std::make_unique<TodayTraderedViewController>(m_session);
    m_trades = trades.get();
    m_trades->setSelection(m_selection);
    if (m_configShown) m_trades->configColumn();
    return trades;
}

std::unique_ptr<QWidget> TradeOrderInforViewController::makeHistory(TradeListKind kind) {
    auto history = std::make_unique<HistoryListViewController>(kind, m_session);
    history->setSelection(m_selection);
    if (kind == TradeListKind::HistoryOrders) {
        m_historyOrders = history.get();
        if (m_configShown) configureHistoryOrders();
    } else {
        m_historyTrades = history.get();
    }
    return history;
}

std::unique_ptr<QWidget> TradeOrderInforViewController::makeEIPO(const EIPOScreenMaker& maker) {
    auto made = maker();
    if (made.setSelection) made.setSelection(m_selection);
    m_eipoConfigShow = std::move(made.configShow);
    m_eipoClean = std::move(made.clean);
    if (m_configShown && m_eipoConfigShow) m_eipoConfigShow();
    return std::move(made.view);
}

QWidget* TradeOrderInforViewController::eipoScreen() const {
    return m_eipoPage ? m_eipoPage->content() : nullptr;
}

TodayOrderViewController* TradeOrderInforViewController::mTodayOrderViewController() const {
    m_todayPage->content();
    return m_today;
}

TodayTraderedViewController* TradeOrderInforViewController::mTodayTraderedViewController() const {
    m_tradesPage->content();
    return m_trades;
}

HistoryListViewController* TradeOrderInforViewController::mHistoryOrderViewController() const {
    m_historyOrdersPage->content();
    return m_historyOrders;
}

HistoryListViewController* TradeOrderInforViewController::mHistoryTraderedViewController() const {
    m_historyTradesPage->content();
    return m_historyTrades;
}

TradeOrderInforViewController::~TradeOrderInforViewController() {
    m_tokens.clear();
    m_selectionToken = {};
    // The pages go before the strip that shows them, the shown one last: a stack shows another page when its
    // shown one goes, and a page never opened would make its list only to be torn down with it.
    for (auto& page : m_pages) {
        if (page->isViewLoaded() && page->view()->isHidden()) page.reset();
    }
    m_pages.clear();
}

void TradeOrderInforViewController::observe() {
    auto& center = NotificationCenter::defaultCenter();
    const auto current = [this](const Notification& notice) {
        return notice.userInfo.is_object() &&
               notice.userInfo.value(std::string(TradeProxy::kUserInfoOrg), "") == m_session.currTradeOrg();
    };
    // Posted by a broker's link (its object), not by a screen of this terminal.
    const auto fromLink = [this](const Notification& notice) {
        const std::string org = notice.userInfo.is_object()
                                    ? notice.userInfo.value(std::string(TradeProxy::kUserInfoOrg), "")
                                    : "";
        const auto link = org.empty() ? nullptr : m_session.link(org);
        return link && notice.object == link.get();
    };
    // Today's orders follow their broker's order pushes themselves. The link announces a pushed fill with the
    // same notice as a placement, with nothing in it: the order push before it has changed today's orders
    // already, so only the fills, which keep no pushed list, are asked for again, and only when shown. A
    // placement, cancel or change of this terminal settled by its reply asks for the shown list.
    m_tokens.push_back(center.addObserver(std::string(TradeProxy::kNotificationPlaceOrderSuccess),
                                          [this, current, fromLink](const Notification& notice) {
                                              if (!fromLink(notice)) {
                                                  QueryOrder(false);
                                              } else if (current(notice) && selectedTab() == TodayTrades) {
                                                  mTodayTraderedViewController()->QueryTodayTrade();
                                              }
                                          }));
    m_tokens.push_back(center.addObserver(std::string(TradeProxy::kNotificationTradeClean),
                                          [this, current](const Notification& notice) {
                                              if (current(notice)) {
                                                  clean();
                                              }
                                          }));
    m_tokens.push_back(
        center.addObserver(std::string(kNotificationTradeLoginSuccess), [this](const Notification&) {
            configShow();
            QueryOrder(false);
        }));
    if (m_selection) {
        m_selectionToken = m_selection->observe([this] {
            const std::string org = m_session.currTradeOrg();
            if (org == m_org) {
                return;
            }
            m_org = org;
            clean();
            configShow();
            QueryOrder(false);
        });
        // The window empties its lists when its broker's session ends (log-out, kick-off, lost link), also
        // when the link itself announces no clean-up: nothing of the account may stay listed.
        m_cleanToken = m_selection->observeClean([this](bool) { clean(); });
    }
}

int64_t TradeOrderInforViewController::selectedTab() const {
    const int64_t index = m_tabView->selectedIndex();
    const auto& items = m_tabView->tabViewItems();
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)].tag
                                                                   : 0;
}

void TradeOrderInforViewController::selectTab(int64_t tag) {
    const auto& items = m_tabView->tabViewItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].tag == tag) {
            m_tabView->selectViewControllerAtIndex(static_cast<int64_t>(i));
        }
    }
}

bool TradeOrderInforViewController::isShowRefleshButton() {
    const std::string org = m_session.currTradeOrg();
    if (!m_session.link(org)) {
        return false;
    }
    // By the tab actually shown, so that a broker that leaves out a today tab still refreshes the right list.
    const int64_t tab = selectedTab();
    const bool show = TraderTools::isShowRefesh(org) && (tab == TodayOrders || tab == TodayTrades);
    m_refreshButton->setVisible(show);
    return show;
}

void TradeOrderInforViewController::QueryOrder(bool fromSelf) {
    if (isShowRefleshButton()) {
        m_refreshButton->SetUpdateTime();
    }
    const int64_t tab = selectedTab();
    if (tab == TodayOrders) {
        mTodayOrderViewController()->QueryTodayOrder();
    } else if (tab == TodayTrades) {
        mTodayTraderedViewController()->QueryTodayTrade();
    }
    if (!fromSelf) {
        startTimer();
    }
}

void TradeOrderInforViewController::QueryTodayOrder() {
    selectTab(TodayOrders);
    mTodayOrderViewController()->QueryTodayOrder();
}

int TradeOrderInforViewController::timerIntervalSeconds() const {
    return TraderTools::SetRefeshTime(m_session.currTradeOrg());
}

void TradeOrderInforViewController::startTimer() {
    const std::string org = m_session.currTradeOrg();
    if (!TraderTools::isNeedTimeRefesh(org)) {
        return;
    }
    const auto account = m_session.tradeAccount(org);
    if (!account || !account->isTradeLogin() || m_updateStockTimer->isActive()) {
        return;
    }
    m_updateStockTimer->start(timerIntervalSeconds() * 1000);
}

void TradeOrderInforViewController::stopTimer() {
    m_updateStockTimer->stop();
}

bool TradeOrderInforViewController::isTimerRunning() const {
    return m_updateStockTimer->isActive();
}

void TradeOrderInforViewController::showEIPOTabForBroker() {
    if (m_eipoIndex < 0) return;
    m_tabView->hideItem(!TraderTools::isShowEIPO(m_session.currTradeOrg()), m_eipoIndex);
}

void TradeOrderInforViewController::configShow() {
    showEIPOTabForBroker();
    if (m_eipoConfigShow) m_eipoConfigShow();
    m_tabView->selectViewControllerAtIndex(0);
    m_configShown = true;
    // The lists not made yet take the configuration when they are made.
    if (m_today) configureToday();
    if (m_historyOrders) configureHistoryOrders();
    if (m_trades) m_trades->configColumn();
}

bool TradeOrderInforViewController::showsOrderDetail() const {
    return TraderTools::isShowOrderDetail(m_session.currTradeOrg());
}

void TradeOrderInforViewController::configureToday() {
    m_today->cancelAllOrderButton()->hide();
    const bool detail = showsOrderDetail();
    m_today->detailButton()->setVisible(detail);
    if (!detail && m_today->detailButton()->isSelected()) m_today->showDetail();
    m_today->configColumn();
}

void TradeOrderInforViewController::configureHistoryOrders() {
    const bool detail = showsOrderDetail();
    m_historyOrders->detailButton()->setVisible(detail);
    if (!detail && m_historyOrders->detailButton()->isSelected()) m_historyOrders->showDetail();
}

void TradeOrderInforViewController::clickEIPOButton() {
    auto& session = m_session;
    const std::string org = session.currTradeOrg();
    const auto account = session.tradeAccount(org);
    const auto link = session.link(org);
    if (!account || !link) {
        return;
    }
    std::optional<std::string> address;
    std::optional<std::string> ssm;
    link->readStore([&](const TradeUserData& store) {
        address = store.loginObj()->eipo_url();
        ssm = store.loginObj()->ssm_session();
    });
    const auto form = BrokerIpoPage::form(address, account->Tradeaccount(), ssm);
    if (!form) {
        return;
    }
    MainNewsViewController::showWebViewWithUrl(BrokerIpoPage::dataUrl(*form), "新股认购", QSize(660, 520),
                                               true);
}

void TradeOrderInforViewController::clean() {
    if (m_eipoClean) m_eipoClean();
    // A list not made yet has nothing to empty.
    if (m_trades) m_trades->clean();
    if (m_today) m_today->clean();
    if (m_historyOrders) m_historyOrders->clean();
    if (m_historyTrades) m_historyTrades->clean();
    stopTimer();
}

void TradeOrderInforViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startTimer();
}

void TradeOrderInforViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopTimer();
}

void TradeOrderInforViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void TradeOrderInforViewController::layoutSubViews() {
    m_tabView->setGeometry(rect());
    m_refreshButton->setGeometry(width() - 20 - 18, 3, 18, 18);
    m_EIPOButton->setGeometry(m_refreshButton->x() - 5 - 65, 3, 65, 20);
    m_refreshButton->raise();
    m_EIPOButton->raise();
}

}  // namespace kq
