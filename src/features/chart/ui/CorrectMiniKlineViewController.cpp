/*
 * Loads one security's minutes into a KlineItemFS shared with the chart widget and feeds the title
 * strip from the market data port's quote. onUpdateCmd() is the full path: it clears the old
 * contents, requests the day and opens the channel, while refreshLive() fetches again and ends in
 * the same applyDay() step. An empty stock code turns both requests into no-ops, and clean()
 * brings the controller back to that state.
 */
#include "features/chart/ui/CorrectMiniKlineViewController.h"

#include "features/chart/ui/VQReportTitleView.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"

namespace kq {

CorrectMiniKlineViewController::CorrectMiniKlineViewController(std::shared_ptr<MarketDataPort> manager,
                                                               ViewController* parentVC)
    : KQMiniChartController(std::move(manager), parentVC) {}

CorrectMiniKlineViewController::~CorrectMiniKlineViewController() = default;

QWidget* CorrectMiniKlineViewController::makeStrip(QWidget* parent) {
    m_reportView = new VQReportTitleView(parent);
    return m_reportView;
}

int CorrectMiniKlineViewController::stripHeight() const {
    return VQReportTitleView::kHeight;
}

void CorrectMiniKlineViewController::cleanContext() {
    if (m_item) {
        m_item->cleanContext();
    }
    // m_reportView is null until makeStrip() has run, so view() comes first, here and in
    // updateStrip().
    view();
    m_reportView->clean();
}

void CorrectMiniKlineViewController::clean() {
    closeChannel();
    cleanContext();
    nextLoad();
    m_item.reset();
    klineView()->setKlineItem(nullptr);
    klineView()->stopLoading();
    klineView()->hidErrorView();
    klineView()->update();
    // Once the code is empty, onUpdateCmd() and requestFS() return at once.
    m_stockCode.clear();
}

void CorrectMiniKlineViewController::onUpdateCmd() {
    if (m_stockCode.empty()) {
        return;
    }
    cleanContext();
    requestFS();
    openChannel();
}

void CorrectMiniKlineViewController::requestFS() {
    if (m_stockCode.empty()) {
        return;
    }
    showDarkPoolSign();
    m_item = std::make_shared<KlineItemFS>(m_stockCode, KlineItem::kModeSmall);
    m_item->setJszbType(1);
    KlineView* host = klineView();
    host->hiddenScaleView();
    host->setKlineItem(m_item);
    host->reset();
    host->hidErrorView();
    host->update();
    nextLoad();
    startLoading();
    loadFS(1, [this](const TimeSharingViewController::Day& day) {
        stopLoading();
        applyDay(day);
        // A day without minutes still counts as an answer: the chart shows its nothing view and
        // loaded() is emitted all the same.
        if (day.minutes.empty()) {
            klineView()->showNothingView();
        }
        emit loaded();
    });
    updateStrip();
}

void CorrectMiniKlineViewController::applyDay(const TimeSharingViewController::Day& day) {
    // A day that arrives after clean() finds no item and is dropped.
    if (!m_item) {
        return;
    }
    TimeSharingViewController::putDay(*m_item, day);
    klineView()->redrawChanged();
    klineView()->showScaleViewAfter(kScaleViewDelay);
    updateStrip();
}

// Keeps the current item and refills it: no loading state, no nothing view and no loaded() signal.
void CorrectMiniKlineViewController::refreshLive() {
    loadFS(
        1, [this](const TimeSharingViewController::Day& day) { applyDay(day); }, false);
}

void CorrectMiniKlineViewController::updateStrip() {
    view();
    const auto quote = manager() ? manager()->quote(m_stockCode) : nullptr;
    // Without a port or a quote the strip keeps what it shows.
    if (!quote) {
        return;
    }
    m_reportView->updateWithTitle(quote->stockName, m_stockCode, quote->value(QuoteSnapshot::kLast),
                                  quote->value(QuoteSnapshot::kPrevClose));
}

}  // namespace kq
