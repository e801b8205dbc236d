/*
 * Feeds the ticker row with quotes and opens a mini chart when the pointer rests on an item.
 * Quotes arrive through the feed's handler and go into the model; when the model reports a change,
 * its whole item list is handed to the row. The row calls back through its delegate: a click goes
 * to the opener, a hover starts a delay timer, and leaving cancels that timer and hides the chart.
 * The feed appears and disappears with the view.
 */
#include "features/statusbar/ui/CycleInfoShowViewController.h"

#include "features/statusbar/ui/CycleInfoShowView.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "platform/Bundle.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QVBoxLayout>

namespace kq {
namespace {

// The values fill IndexQuote by position, so their order here has to follow the order of that
// struct's members.
IndexQuote indexQuoteOf(const SecurityQuote& quote) {
    return {quote.nominal, quote.change, quote.changePercent, quote.turnover, quote.shares};
}

}  // namespace

CycleInfoShowViewController::CycleInfoShowViewController(std::shared_ptr<QuotesPort> port,
                                                         const AppSetting& setting,
                                                         KQStateKlineShowView::ChartMaker chart)
    : m_feed(SecurityQuoteFeed::create(requirePort(std::move(port), "CycleInfoShowViewController"),
                                       QuoteChannel::kLevel0)),
      m_model([](std::string_view key) { return LocalizedString(key); }),
      m_chartMaker(std::move(chart)),
      m_setting(setting) {
    m_feed->setQuoteHandler([this](const std::string& code, const SecurityQuote& quote) {
        applyQuote(code, indexQuoteOf(quote));
    });
}

// Pending timers and the quote handler capture this, so both are dropped before the members go. A
// chart that was shown has a parent and is deleted by it; one made but not yet parented is deleted
// here.
CycleInfoShowViewController::~CycleInfoShowViewController() {
    OwnerTimers::cancelAll(this);
    m_feed->setQuoteHandler(nullptr);
    m_feed->disappear();
    if (m_klineView && !m_klineView->parent()) {
        delete m_klineView.data();
    }
}

// m_showView is set in viewDidLoad, so view() is called first to have the view loaded.
CycleInfoShowView* CycleInfoShowViewController::showView() {
    view();
    return m_showView;
}

KQStateKlineShowView* CycleInfoShowViewController::klineView() {
    if (!m_klineView) {
        m_klineView = new KQStateKlineShowView(m_chartMaker);
    }
    return m_klineView;
}

void CycleInfoShowViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    auto shown = std::make_unique<CycleInfoShowView>(m_setting);
    shown->setDelegate({[this](const CycleInfoItem& item) {
                            if (m_opener) {
                                m_opener(item.itemCode);
                            }
                        },
                        [this](const CycleInfoItem& item, QPoint location) { mouseChoosed(item, location); },
                        [this] { mouseExit(); }});
    m_showView = adoptByParent(std::move(shown), view());
    // The row fills whatever width the status bar gives the ticker.
    auto* fill = new QVBoxLayout(view());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_showView);
    addNotification();
}

void CycleInfoShowViewController::viewWillAppear() {
    m_feed->appear();
    play();
}

void CycleInfoShowViewController::viewWillDisappear() {
    stop();
    m_feed->disappear();
}

void CycleInfoShowViewController::setStockIndexCodes(std::vector<std::string> codes) {
    closeChannel();
    m_model.setIndexCodes(std::move(codes));
    // Whatever the cache holds of the new choice shows at once; the snapshot page corrects it.
    for (const std::string& code : m_model.requestCodes()) {
        // A nominal of 0 counts as no quote yet and is left out of the model.
        if (const auto quote = m_feed->cachedQuote(code); quote && quote->nominal != 0) {
            m_model.applyQuote(code, indexQuoteOf(*quote));
        }
    }
    // The feed gets the model's request codes, which can hold more than the chosen indices.
    m_feed->setCodes(m_model.requestCodes());
    refreshView();
    if (isDisplayInScreen()) {
        onUpdateCmd();
    }
}

void CycleInfoShowViewController::onUpdateCmd() {
    if (!m_model.indexCodes().empty()) {
        m_feed->update();
    }
}

void CycleInfoShowViewController::closeChannel() {
    m_feed->closeChannel();
}

std::vector<std::string> CycleInfoShowViewController::subscribeItemCodes() const {
    return m_feed->isAppeared() ? m_feed->codes() : std::vector<std::string>();
}

void CycleInfoShowViewController::applyQuote(const std::string& code, const IndexQuote& quote) {
    if (m_model.applyQuote(code, quote)) {
        refreshView();
    }
}

void CycleInfoShowViewController::refreshView() {
    if (CycleInfoShowView* shown = showView()) {
        shown->setUpInfos(m_model.items());
    }
}

// With the chart open, moving to another item switches it at once. Otherwise each new item
// restarts the wait: resting on one item at 0 s and on the next at 0.5 s opens the chart at 1.3 s,
// for the second.
void CycleInfoShowViewController::mouseChoosed(const CycleInfoItem& item, QPoint location) {
    m_mouseIn = true;
    KQStateKlineShowView* kline = klineView();
    if (kline->isShown()) {
        kline->updateViewInLocation(location, item.itemCode);
        return;
    }
    OwnerTimers::cancelAll(this);
    // The code is copied because the item is a reference that may no longer be valid when the
    // timer fires.
    const std::string code = item.itemCode;
    OwnerTimers::after(kKlineDelaySeconds, this, [this, code, location] {
        if (m_mouseIn && m_showView) {
            QWidget* window = m_showView->window();
            klineView()->showViewInLocation(location, code, window);
        }
    });
}

void CycleInfoShowViewController::mouseExit() {
    m_mouseIn = false;
    OwnerTimers::cancelAll(this);
    if (m_klineView) {
        m_klineView->removeView();
    }
}

}  // namespace kq
