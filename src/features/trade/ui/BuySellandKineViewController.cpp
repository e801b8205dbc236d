#include "features/trade/ui/BuySellandKineViewController.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "features/trade/ui/TradeTipinforView.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {

namespace {

// The titled placeholder of an area without a maker.
QWidget* placeholder(QWidget* parent, const QString& title, QSize size) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(size.width());
    frame->setMinimumHeight(size.height());
    auto* label = new QLabel(title, frame);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label);
    return frame;
}

}  // namespace

BuySellandKineViewController::BuySellandKineViewController(QWidget* parent, TradeWindowSelection& selection,
                                                           std::shared_ptr<MarketDataPort> port,
                                                           TradeInstancetype& sessions, const AppUser& user,
                                                           const AppSetting& settings, int16_t type,
                                                           Lent lent)
    : QWidget(parent), m_selection(selection), m_sessions(sessions), m_type(type) {
    // A depth switch widens or narrows the panel in place. It draws nothing of its own: the strip and the
    // depth, which change size, repaint themselves, and the ticket keeps its place and its pixels.
    setAttribute(Qt::WA_StaticContents);
    m_strip = new TradeTipinforView(this);
    m_strip->setFixedHeight(TradeTipinforView::kHeight);

    m_ticketView = new TradeOrderTicketView(this, std::move(port), sessions, user, settings, nullptr,
                                            std::move(lent.ticket));
    m_ticketView->onCodeChosen([this](const std::string& code) { m_selection.setStockCode(code); });
    // Only the trading window's ticket asks its screen for exchange rates.
    if (m_type == 0) m_ticketView->ticket()->setRateRequester([this] { m_selection.requestCashRate(); });
    m_depth = lent.depth ? lent.depth(this, m_selection) : nullptr;
    if (!m_depth) {
        m_depth = placeholder(this, localizedText("盘口"), QSize(kDepthWidth, m_ticketView->minimumHeight()));
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_ticketView, 0, Qt::AlignTop);
    body->addWidget(m_depth, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addLayout(body, 1);

    m_selectionToken = m_selection.observe([this] { followSelection(); });
    m_pickToken = m_selection.observePicks([this](const TradeWindowSelection::QuotePick& pick) {
        m_ticketView->ticket()->pickQuote(pick.isPrice, pick.price, pick.number);
    });
    m_depthQuoteToken =
        m_selection.observeDepthQuotes([this](const std::shared_ptr<const QuoteSnapshot>& quote,
                                              bool fromSnapshot) { applyDepthQuote(quote, fromSnapshot); });
    m_holdingToken = m_selection.observeHoldingPicks([this] { m_ticketView->ticket()->sellHolding(); });
    // The account and holdings screens post it after each cash ("1") and holdings ("2") refresh.
    m_maxToken = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationMaxBuyOrMaxSell), [this](const Notification& notification) {
            const auto side = notification.userInfo.value("order_side", std::string());
            if (side == "1") m_ticketView->ticket()->getMaxbuyVol();
            if (side == "2") m_ticketView->ticket()->queryMaxSellQty();
        });
    // A session that ended (logged out, kicked off, dropped) or an account switched away from leaves nothing
    // of its account here: not its maxima, not its last log-in. A new broker's own come with the selection.
    m_cleanToken = m_selection.observeClean([this](bool includeAccount) {
        if (!includeAccount) return;
        m_ticketView->ticket()->forgetAccountFigures();
        m_ticketView->refresh();
        m_strip->cleanLastLoginInfo();
    });
    // A log-in again with the same broker leaves the selection as it was: the refresh that follows every
    // log-in shows the new session's own reply.
    m_refreshToken = m_selection.observeRefresh([this] { showLastLoginInfo(); });
    followSelection();
}

BuySellandKineViewController::~BuySellandKineViewController() = default;

void BuySellandKineViewController::followSelection() {
    const auto& ticket = m_ticketView->ticket();
    const std::string previous = ticket->org();
    ticket->setBroker(m_selection.org(), m_selection.isSimulated());
    // Another broker's figures mean nothing here: the security loads again for the new one. Answers still on
    // their way for the old broker are dropped by the ticket.
    if (ticket->org() != previous) ticket->clean();
    if (m_selection.stockCode().empty()) {
        ticket->clean();
    } else if (ticket->loadStock(m_selection.stockCode()) && ticket->org() != previous) {
        // The depth panel keeps its security over a broker switch and shows nothing new: its last book
        // gives the reloaded ticket its price, as the first snapshot did.
        applyDepthQuote(m_selection.lastDepthQuote(), true);
    }
    m_ticketView->refresh();
    showLastLoginInfo();
}

void BuySellandKineViewController::applyDepthQuote(const std::shared_ptr<const QuoteSnapshot>& quote,
                                                   bool fromSnapshot) {
    if (!quote) return;
    TradeOrderTicketQuote shown;
    shown.name = quote->stockName.value_or("");
    if (quote->book) {
        for (size_t i = 0; i < TradeOrderTicketQuote::kLevels; ++i) {
            shown.bid[i] = TradeOrderTicketQuote::fromFloat(quote->book->bid[i]);
            shown.ask[i] = TradeOrderTicketQuote::fromFloat(quote->book->ask[i]);
        }
    }
    m_ticketView->ticket()->applyDepthQuote(quote->code, shown, fromSnapshot);
}

void BuySellandKineViewController::showLastLoginInfo() {
    m_strip->showLastLoginOf(m_sessions, m_ticketView->ticket()->org());
}

}  // namespace kq
