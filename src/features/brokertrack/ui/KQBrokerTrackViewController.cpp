/*
 * Turns each search into a list of steps and carries them out in order. m_state holds the search
 * and decides the steps; run() performs them on the feed, the push channels, the two child
 * controllers and the layout. play() replays the current search and stop() undoes it, so a search
 * made off screen gets its live updates at the next play(). From then on report figures go to the
 * top ten, and ticks reach both children through getData.
 */
#include "features/brokertrack/ui/KQBrokerTrackViewController.h"

#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "features/brokertrack/ui/KQBrokerTrackAllViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackTop10ViewController.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQLineView.h"

namespace kq {
KQBrokerTrackViewController::KQBrokerTrackViewController(std::shared_ptr<MarketDataPort> port)
    : m_feed(port) {
    auto all = std::make_unique<KQBrokerTrackAllViewController>(port);
    all->onDoubleSelect = [this](const std::string& code, const std::string& broker) {
        // Read when the double click happens, so the page may set its handler after construction.
        if (onDoubleSelect) onDoubleSelect(code, broker);
    };
    // The raw pointer is taken before the move empties the unique_ptr; the child list owns the
    // controller from then on.
    m_all = all.get();
    addChildViewController(std::move(all));
    auto top10 = std::make_unique<KQBrokerTrackTop10ViewController>(std::move(port));
    m_top10 = top10.get();
    addChildViewController(std::move(top10));
}

KQBrokerTrackViewController::~KQBrokerTrackViewController() {
    // The callbacks use m_state and the children, so the subscriptions end before those are torn
    // down.
    m_quotes.reset();
    m_report.reset();
}

void KQBrokerTrackViewController::addSubViews() {
    QWidget* root = view();
    m_all->view()->setParent(root);
    m_line = adoptByParent(std::make_unique<KQLineView>(), root);
    m_top10->view()->setParent(root);
}

void KQBrokerTrackViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

void KQBrokerTrackViewController::relayout() {
    QWidget* root = view();
    const int width = root->width();
    // One point goes to the line: a root 700 high gives the holdings 387, the line at 387 and the
    // top ten from 388 to 700. With the top ten hidden the holdings take all 700 and the line
    // falls just below the edge.
    const int allHeight = m_topTenShown ? std::max(0, root->height() - kTopTenHeight - 1) : root->height();
    m_all->view()->setGeometry(0, 0, width, allHeight);
    m_line->setGeometry(0, allHeight, width, 1);
    m_top10->view()->setGeometry(0, allHeight + 1, width, kTopTenHeight);
    m_top10->view()->setVisible(m_topTenShown);
}

void KQBrokerTrackViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    play();
}

void KQBrokerTrackViewController::viewWillDisappear() {
    stop();
    KQBaseViewController::viewWillDisappear();
}

void KQBrokerTrackViewController::play() {
    // Set before run(), which subscribes to the stock only while playing.
    m_playing = true;
    run(m_state.replay());
    m_all->play();
    m_top10->play();
}

void KQBrokerTrackViewController::stop() {
    run(m_state.stop());
    // Has to follow run(): m_playing is still true there, so steps that were carried out may have
    // subscribed again.
    m_quotes.reset();
    m_report.reset();
    m_playing = false;
    m_all->stop();
    m_top10->stop();
}

void KQBrokerTrackViewController::onItemChangedWithStockCode(const std::optional<std::string>& code,
                                                             const std::optional<std::string>& broker,
                                                             bool all) {
    run(m_state.onItemChanged(code, broker, all));
}

void KQBrokerTrackViewController::run(const std::vector<BrokerTrackStep>& steps) {
    using Kind = BrokerTrackStep::Kind;
    m_channels.beginRun(steps);
    for (const BrokerTrackStep& step : steps) {
        switch (step.kind) {
        case Kind::CloseChannel:
            m_channels.close(step.code);
            break;
        case Kind::RequestTicks:
            m_feed.requestTodayTicks(step.code, m_sender);
            break;
        case Kind::RequestReport:
            // The figures already held are shown at once; the reply brings newer ones later.
            m_top10->setReportFigures(m_feed.reportOf(step.code));
            m_report =
                m_feed.requestLightReport(step.code, m_sender, [this, code = step.code](const auto& figures) {
                    // A reply may arrive after the user has moved to another stock, and its
                    // figures must not reach that stock's table. The code is captured by value
                    // because the step is gone by then.
                    if (!m_state.isCurrentStock(code)) return;
                    m_top10->setReportFigures(figures);
                    if (m_top10->tableViewBuy()) m_top10->tableViewBuy()->reloadData();
                });
            break;
        case Kind::OpenChannel:
            m_channels.open(step.code);
            break;
        case Kind::ForwardChildren:
            // The children get the search from m_state, not from the step, so the state must hold
            // the new search before its steps are run.
            m_all->onItemChangedWithStockCode(m_state.mStockCode(), m_state.mbrokerCode(), m_state.mAll());
            m_top10->onItemChangedWithStockCode(m_state.mStockCode(), m_state.mbrokerCode(), m_state.mAll());
            break;
        case Kind::ShowTopTen:
        case Kind::HideTopTen:
            m_topTenShown = step.kind == Kind::ShowTopTen;
            relayout();
            break;
        }
    }
    // No steps means nothing changed, and the present subscription is kept.
    if (!steps.empty() && m_playing) listenToStock();
}

void KQBrokerTrackViewController::listenToStock() {
    // Dropped before the mode is checked, so leaving a stock's all-brokers view also ends its
    // updates.
    m_quotes.reset();
    if (m_state.mode() != BrokerTrackMode::BrokersOfStock) return;
    m_quotes = m_feed.followStock(
        m_state,
        [this](const std::optional<BrokerTrackFeed::ReportFigures>& figures) {
            m_top10->setReportFigures(figures);
            if (m_top10->tableViewBuy()) m_top10->tableViewBuy()->reloadData();
        },
        [this] { getData(); });
}

void KQBrokerTrackViewController::getData() {
    m_all->getNotificationChangeTableView();
    m_top10->getNotificationChangeTableView();
}

}  // namespace kq
