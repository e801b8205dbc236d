/*
 * Runs one ranking panel: a title above a table, a query whose replies go straight into the table,
 * and a timer that repeats the request while the market is open. The owner sets the codes and
 * sorting first and then calls reloadData, which marks the panel as having a ranking. Appearing
 * starts the timer; disappearing stops it and ends the subscription. Requests from the timer and
 * from the owner pass through requestData, which applies the same conditions to both.
 */
#include "features/marketoverview/ui/KQRankingListView_OfSonViewController.h"

#include "features/marketoverview/core/RankingTables.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonView.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColor.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kq {

namespace {

RankingRowTexts rankingRowTextsOf(const StockBaseInfroManager& master, const RankingRow& tick) {
    std::string name;
    // A code the master does not find leaves the name empty; the row is still shown.
    if (const auto row = master.searchStockByCode(tick.ItemCode)) name = row->stockName;
    // Membership is read from the colour key stored for the code: blue counts as in the portfolio.
    const bool inPortfolio = Preferences::portfolioColorKey(tick.ItemCode) == ThemeColor::kBlue;
    return RankingRowTexts::of(tick, std::move(name), AppUser::defaultUser().isOverSea(), inPortfolio);
}

}  // namespace

// The sender the service counts this panel's rankings under, so that a newer request replaces a queued one.
class KQRankingListView_OfSonViewController::Sender {};

KQRankingListView_OfSonViewController::KQRankingListView_OfSonViewController(Environment environment)
    : m_environment(std::move(environment)), m_sender(std::make_shared<Sender>()) {
    m_environment.port = requirePort(std::move(m_environment.port), "KQRankingListView_OfSonViewController");
}

KQRankingListView_OfSonViewController::~KQRankingListView_OfSonViewController() {
    // The timer's callback holds a plain this, so it must not outlive the panel.
    stopTimer();
}

QLabel* KQRankingListView_OfSonViewController::nameTextField() {
    // The label exists only after addSubViews, and the grid sets the title before it calls
    // reloadData.
    view();
    return m_nameTextField;
}

KQRankingListView_OfSonView* KQRankingListView_OfSonViewController::tableView() {
    view();
    return m_table;
}

void KQRankingListView_OfSonViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void KQRankingListView_OfSonViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName(kPanelBackgroundKey));
}

void KQRankingListView_OfSonViewController::addSubViews() {
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, kTitleTop, 0, 0);
    layout->setSpacing(kTableTop);
    m_nameTextField = new QLabel(view());
    m_nameTextField->setFont(Fonts::boldSystemFontOfSize(kTitleFontSize));
    m_nameTextField->setAlignment(Qt::AlignCenter);
    QPalette palette = m_nameTextField->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(ThemeColor::kAppColor));
    m_nameTextField->setPalette(palette);
    layout->addWidget(m_nameTextField);
    m_table = new KQRankingListView_OfSonView(view());
    // Names are looked up as a reply's rows are converted, not while painting. The callback holds
    // its own copy of the port and does not need this.
    m_table->setRowTextsOf([port = m_environment.port](const RankingRow& tick) {
        return rankingRowTextsOf(port->securities(), tick);
    });
    m_table->onOpenStock = [this](const std::string& code) {
        // The handler is optional; without one a double click opens nothing.
        if (m_environment.openStock) m_environment.openStock(code);
    };
    layout->addWidget(m_table, 1);
}

void KQRankingListView_OfSonViewController::reloadData() {
    // The flag stays set even if requestData returns early off screen, so a later call can still
    // ask with the stored codes.
    m_hasRanking = true;
    requestData();
}

void KQRankingListView_OfSonViewController::clean() {
    // Until reloadData sets the flag again, requestData returns without asking, also when the
    // timer calls it.
    m_hasRanking = false;
    m_query.unsubscribe();
}

void KQRankingListView_OfSonViewController::requestData() {
    // Off screen a panel neither asks nor hears: it asks again as it comes on screen.
    if (!m_hasRanking || !isDisplayInScreen()) return;
    // Uses the codes as they are at this moment, and the same sender object for the panel's whole
    // life.
    m_query.send(
        *m_environment.port, m_groupCode, m_securityType, m_sortingType, m_sender,
        [this](const RankingQuery::Rows& rows) { m_table->showDadasource(rows); },
        m_environment.together.get());
}

void KQRankingListView_OfSonViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    play();
}

void KQRankingListView_OfSonViewController::viewWillDisappear() {
    // The timer stops before the subscription ends, and the base class comes last, the reverse of
    // appearing.
    stop();
    m_query.unsubscribe();
    KQBaseViewController::viewWillDisappear();
}

void KQRankingListView_OfSonViewController::play() {
    KQBaseViewController::play();
    startTimer();
}

void KQRankingListView_OfSonViewController::stop() {
    KQBaseViewController::stop();
    stopTimer();
}

void KQRankingListView_OfSonViewController::startTimer() {
    // Cancels a running timer first, so that calling play twice still leaves a single one.
    stopTimer();
    m_timer = OwnerTimers::every(kRefreshInterval, view(), [this] { onTimer(); });
}

void KQRankingListView_OfSonViewController::stopTimer() {
    if (m_timer != 0) OwnerTimers::cancel(m_timer);
    // 0 means no timer; resetting it makes a second stop do nothing.
    m_timer = 0;
}

void KQRankingListView_OfSonViewController::onTimer() {
    const auto& request = m_query.request();
    if (!request) return;
    // The group comes from the query's own request, not from m_groupCode, which a setter may have
    // changed since it was sent.
    const std::string index(RankingTables::referenceIndexOfGroup(request->groupCode));
    bool open = false;
    if (m_environment.isOpenMarket) {
        open = m_environment.isOpenMarket(index);
    } else {
        // The market data the panel asks is the one whose clock says whether the market trades.
        open = m_environment.port->isMarketOpen(index);
    }
    // A closed market skips just this tick; the timer keeps running and asks again once the market
    // opens.
    if (open) requestData();
}

}  // namespace kq
