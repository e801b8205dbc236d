/*
 * Connects a quote feed to the ladder view for one security at a time. A change of security clears
 * the view and moves the feed to the new code; onUpdateCmd then asks the data rules whether to
 * fetch, follow pushes or show nothing. Reports come back through onReceiveL10Data, which drops
 * those the card must not show. The flag m_isDisplayInScreen gates fetching, and the show and hide
 * callbacks keep it in step, with a short delay for hides reported by the platform.
 */
#include "features/stockdetail/ui/StockDetailOfBuySellViewController.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/KQGetDataRules.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "marketdata/port/MarketDataPort.h"

namespace kq {

StockDetailOfBuySellViewController::StockDetailOfBuySellViewController(std::shared_ptr<MarketDataPort> port,
                                                                       const AppUser& user,
                                                                       const AppSetting& setting)
    : m_user(user),
      m_setting(setting),
      m_feed(DetailQuoteFeed::create(QuoteReportDepth::kFull, std::move(port))) {
    // Both callbacks capture this while the feed is held by a shared pointer, so the destructor
    // has to take them off again.
    m_feed->setReportHandler(
        [this](const std::shared_ptr<const DetailQuote>& quote) { onReceiveL10Data(quote); });
    m_feed->setChannelAllowed([this](const std::string&) { return m_channelAllowed; });
}

StockDetailOfBuySellViewController::~StockDetailOfBuySellViewController() {
    // The pending hide also captures this, so it is cancelled first. The handlers go before the
    // feed's disappear, so that call cannot reach a card that is being torn down.
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReportHandler(nullptr);
    m_feed->setChannelAllowed(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> StockDetailOfBuySellViewController::loadView() {
    auto view = std::make_unique<StockDetailOfBuySellView>(m_user, m_setting);
    // The caller takes ownership of the widget; m_view is a QPointer and turns null by itself once
    // the widget is destroyed.
    m_view = view.get();
    return view;
}

void StockDetailOfBuySellViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    m_view->setNumberDObserver([this] { initHeightOfView(); });
    addNotification();
}

StockDetailOfBuySellView* StockDetailOfBuySellViewController::mStockDetailOfBuySellView() {
    view();
    return m_view;
}

void StockDetailOfBuySellViewController::initHeightOfView() {
    const int32_t levels = DifferentStockTypeReponse::returnDangweiThrouchDifferentStockTypeReponseWithWantD(
        DifferentStockTypeReponse::returnD_tongGuoBendiHuoQuwithStockType(m_stockType), m_stockType);
    // Twenty points a level plus 40 for the title and the ratio bar: 5 levels give 140, 10 give
    // 240, and 0 levels give 40, the same as kInitialHigh. The host hears only of a real change.
    const double high = 20.0 * levels + 40.0;
    if (high != m_high) {
        m_high = high;
        highDidChange();
    }
}

void StockDetailOfBuySellViewController::onItemChangeWithStockCode(const std::string& code) {
    // An empty code passes this test even when repeated, so it still closes the channel and clears
    // the rows.
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    // Loads the view if needed, since m_view is dereferenced below.
    view();
    closeChannel();
    clean();
    m_stockCode = code;
    m_stockType =
        DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_feed->port().securities(), code);
    // The old security's subscription ends here; the fetch below starts the new one under its own rule.
    m_feed->disappear();
    m_feed->changeStockCode(code);
    m_view->changeStockItem(code, m_stockType);
    onUpdateCmd();
}

void StockDetailOfBuySellViewController::onUpdateCmd() {
    if (m_stockCode.empty() || !m_isDisplayInScreen) {
        return;
    }
    const int64_t rule =
        KQGetDataRules(m_user, m_feed->port().blockTree()).requestDataRulesWithStock(m_stockCode);
    // With any other rule nothing is fetched, and the cleared flag makes onReceiveL10Data drop
    // reports that still arrive.
    if (rule != KQGetDataRules::kRuleOnce && rule != KQGetDataRules::kRulePush) {
        m_isShowData = false;
        return;
    }
    // Set before the feed is touched: the cached report is handed over at once, and
    // onReceiveL10Data would discard it while the flag is false.
    m_isShowData = true;
    initHeightOfView();
    // Also has to precede the feed calls, because the feed reads this flag through the callback
    // given in the constructor.
    m_channelAllowed = rule == KQGetDataRules::kRulePush;
    // The feed asks for the full report, hands the cached one on at once and opens the channel if allowed.
    if (m_feed->isAppeared()) {
        m_feed->update();
    } else {
        m_feed->appear();
    }
}

void StockDetailOfBuySellViewController::closeChannel() {
    m_feed->closeChannel();
}

void StockDetailOfBuySellViewController::clean() {
    if (m_view) {
        m_view->removeDataSource();
    }
}

void StockDetailOfBuySellViewController::serverDidReLogin() {
    if (m_isDisplayInScreen) {
        play();
    }
}

void StockDetailOfBuySellViewController::didResetSystem() {
    if (m_isDisplayInScreen) {
        play();
    }
}

void StockDetailOfBuySellViewController::onReceiveL10Data(const std::shared_ptr<const DetailQuote>& quote) {
    // The code comparison rejects a late report of the previous security, which would otherwise
    // fill the new one's ladder.
    if (!m_isShowData || !m_view || !quote || quote->code() != m_stockCode) {
        return;
    }
    m_view->showL5L1L10Data(quote, m_stockType);
}

void StockDetailOfBuySellViewController::appear() {
    m_isDisplayInScreen = true;
    play();
}

void StockDetailOfBuySellViewController::disappear() {
    m_isDisplayInScreen = false;
    stop();
    m_feed->disappear();
}

void StockDetailOfBuySellViewController::_viewWillAppear() {
    if (!m_isDisplayInScreen) {
        appear();
    }
}

void StockDetailOfBuySellViewController::_viewWillDisappear() {
    if (m_isDisplayInScreen) {
        // The card list's hide acts at once, so a delayed platform hide still waiting is dropped;
        // otherwise it would run disappear a second time.
        OwnerTimers::cancel(m_pendingDisappear);
        m_pendingDisappear = 0;
        disappear();
    }
}

void StockDetailOfBuySellViewController::viewWillAppear() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    // After a hide shorter than the delay the flag is still true, so appear is skipped and the
    // open channel simply carries on.
    if (!m_isDisplayInScreen) {
        appear();
    }
}

void StockDetailOfBuySellViewController::viewWillDisappear() {
    if (!m_isDisplayInScreen) {
        return;
    }
    // A platform hide is often a moment's re-layout: the channel stays open unless it lasts.
    OwnerTimers::cancel(m_pendingDisappear);
    // Only the latest hide counts, as the earlier timer was just cancelled. Until this one fires,
    // m_isDisplayInScreen stays true and reports are still shown.
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_view, [this] {
        m_pendingDisappear = 0;
        disappear();
    });
}

}  // namespace kq
