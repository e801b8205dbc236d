/*
 * Joins a quote feed to the summary view. Whole reports and pushes from the feed are turned into
 * display values under the quote rights and drawn by the view, the view's refresh goes back to the
 * feed, and the feed's current state drives a banner. The stock code is kept in the feed alone, so
 * a change of code asks the feed first. Show and hide events tell the feed whether the panel is on
 * screen.
 */
#include "features/trade/depth/ui/TradeDetailDataViewController.h"

#include "features/trade/depth/core/TradeQuoteSummaryFeed.h"
#include "features/trade/depth/ui/TradeDetailDataView.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/port/QuotesPort.h"
#include "ui/LocalizedText.h"
#include "ui/TopNotice.h"

#include <QVBoxLayout>

namespace kq {

TradeDetailDataViewController::TradeDetailDataViewController(TradingQuoteRights rights,
                                                             std::shared_ptr<QuotesPort> port,
                                                             QWidget* parent)
    : QWidget(parent),
      m_rights(std::move(rights)),
      m_feed(TradeQuoteSummaryFeed::create(m_rights, std::move(port))) {
    // Draws nothing of its own: a change of width repaints only what its children repaint.
    setAttribute(Qt::WA_StaticContents);
    m_view = new TradeDetailDataView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // A whole report is passed on as a pointer, but a push is dereferenced, so the feed must not
    // hand over a null quote with whole false.
    m_feed->setReportHandler([this](const std::shared_ptr<const QuoteSnapshot>& quote, bool whole) {
        m_view->showValues(whole ? QuoteSummaryValues::loadReport(quote.get(), m_rights)
                                 : QuoteSummaryValues::loadPush(*quote, m_rights));
    });
    m_view->setRefreshHandler([this] { m_feed->onUpdateCmd(); });
    m_feed->setCurrentHandler([this](bool current) { showNotCurrent(!current); });
}

// Made when it first shows: a panel whose link never drops has no use for it.
void TradeDetailDataViewController::showNotCurrent(bool shown) {
    if (!m_notCurrentBanner) {
        if (!shown) return;
        m_notCurrentBanner = new TopNotice(localizedText(QuoteFreshness::kTextNotCurrent), this);
        m_notCurrentBanner->setObjectName("notCurrentBanner");
    }
    m_notCurrentBanner->setShown(shown);
}

TradeDetailDataViewController::~TradeDetailDataViewController() {
    // Once ~QWidget runs, the hideEvent override here is no longer reached, so the feed is told
    // now. After an earlier hide this is a second call.
    m_feed->disappear();
}

const std::string& TradeDetailDataViewController::itemCode() const {
    return m_feed->itemCode();
}

void TradeDetailDataViewController::importStockCode(const std::string& code) {
    onItemChangeWithStockCode(code);
}

void TradeDetailDataViewController::onItemChangeWithStockCode(const std::string& code) {
    // Only a repeated non-empty code stops here; an empty one goes through each time.
    if (!code.empty() && code == m_feed->itemCode()) {
        return;
    }
    // Emptied first: the feed answers at once from the cache for the new code.
    if (m_feed->isAppeared()) {
        m_view->clean();
    }
    m_feed->changeStockCode(code);
}

void TradeDetailDataViewController::loadPriceData(const std::string& code,
                                                  const QuoteSummarySnapshot& snapshot) {
    // The feed decides whether the record may be shown; on false the view keeps what it has.
    if (m_feed->loadWithSnapshot(code)) {
        m_view->showValues(QuoteSummaryValues::loadSnapshot(code, snapshot, m_rights));
    }
}

void TradeDetailDataViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_feed->appear();
}

void TradeDetailDataViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_feed->disappear();
}

}  // namespace kq
