/*
 * Builds one or both quote panels over a shared set of dependencies and keeps them in step with
 * the trading window's selection. The stock and broker flow from the selection into the panels
 * through follow, while depth quotes, clicked prices and the number of levels flow back into it.
 * The click-quote button is reconsidered on each selection change and on two broker notifications.
 * Unset dependencies are filled in before any panel is made, so the rest of the code uses them
 * without testing them again.
 */
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/depth/core/DepthEntitlements.h"
#include "features/trade/depth/core/DepthRows.h"
#include "features/trade/depth/ui/TradeDetailDataView.h"
#include "features/trade/depth/ui/TradeDetailDataViewController.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewController.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bundle.h"
#include "ui/controls/XQPromptView.h"

#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kq {

namespace {

constexpr int32_t kMarketHongKong = 1;
constexpr int32_t kMarketOther = 0;

// Runs in the constructor's initializer list, so a refused set of dependencies throws before any
// child widget exists. What the caller supplied is kept; only unset entries get a default.
TradeQuoteDepthPart::Dependencies completed(TradeQuoteDepthPart::Dependencies dependencies) {
    const AppUser* signedIn = dependencies.user;
    // A null user passes only for Pieces::Summary with rights, tradeLinked and tradeAccount all
    // given. Pieces::Depth with all three set still throws, because the depth controller takes the
    // user by reference.
    if (!signedIn && (dependencies.pieces != TradeQuoteDepthPart::Pieces::Summary || !dependencies.rights ||
                      !dependencies.tradeLinked || !dependencies.tradeAccount)) {
        throw std::invalid_argument(
            "TradeQuoteDepthPart needs the signed-in user for its depth and defaults");
    }
    if (!dependencies.rights) {
        dependencies.rights = TradingQuoteRights::defaultRights(dependencies.port, *signedIn);
    }
    if (!dependencies.tradeLinked) {
        // The default callbacks keep a plain pointer to the user, so the user must outlive the
        // part. An empty org or an unknown broker counts as not linked.
        dependencies.tradeLinked = [signedIn](const std::string& org) {
            const auto trader = org.empty() ? nullptr : signedIn->findTradeUser(org);
            return trader && trader->isTradeLogin();
        };
    }
    if (!dependencies.tradeAccount) {
        dependencies.tradeAccount = [signedIn](const std::string& org) -> std::optional<std::string> {
            const AppUser& user = *signedIn;
            // The current broker's account is read from the user directly; another broker's comes
            // from its trader's login. An empty result means there is no account for org.
            if (user.currTradeOrg() == org) {
                return user.currTradeaccount();
            }
            const auto trader = org.empty() ? nullptr : user.findTradeUser(org);
            return trader ? trader->loginAccount() : std::nullopt;
        };
    }
    if (!dependencies.prompt) {
        dependencies.prompt = [](const std::string& text) {
            XQPromptView::showError(QString::fromStdString(text));
        };
    }
    return dependencies;
}

std::string volumeText(float volume) {
    char text[32];
    // The floor is needed because %.0f rounds to nearest: 1234.7 prints as 1234, where without it
    // the text would be 1235.
    std::snprintf(text, sizeof text, "%.0f", std::floor(static_cast<double>(volume)));
    return text;
}

}  // namespace

TradeQuoteDepthPart::TradeQuoteDepthPart(TradeWindowSelection& selection, Dependencies dependencies,
                                         QWidget* parent)
    : QWidget(parent), m_selection(selection), m_dependencies(completed(std::move(dependencies))) {
    // Draws nothing of its own: a change of width repaints only what its children repaint.
    setAttribute(Qt::WA_StaticContents);
    const Pieces pieces = m_dependencies.pieces;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (pieces != Pieces::Depth) {
        m_summary = new TradeDetailDataViewController(*m_dependencies.rights, m_dependencies.port, this);
        m_summary->setFixedHeight(TradeDetailDataView::kHeight);
        layout->addWidget(m_summary);
    }
    if (pieces != Pieces::Summary) {
        m_depth = new TradingOfBuySell_MiniViewController(*m_dependencies.rights, m_dependencies.port,
                                                          m_dependencies.service, *m_dependencies.user, this);
        // The stretch of 1 gives the depth the spare height, while the summary keeps its fixed
        // one.
        layout->addWidget(m_depth, 1);
        TradingOfBuySell_MiniViewController::Host host;
        host.hadSelectRefreshButton = [this] { hadSelectRefreshButton(); };
        host.changD = [this](bool tenLevels) { fitLevels(tenLevels); };
        host.hadSelectRefreshButton_GedData = [this](const std::shared_ptr<const QuoteSnapshot>& quote,
                                                     bool fromSnapshot) {
            m_selection.showDepthQuote(quote, fromSnapshot);
        };
        m_depth->setHost(std::move(host));
        m_depth->mTradingOfBuySell_MiniView()->setPickHandler(
            [this](const DepthRows::Click& click, const std::string& code) {
                TradeWindowSelection::QuotePick pick;
                pick.isPrice = click.isPrice;
                // A zero price or volume becomes an empty string instead of "0", and the pick is
                // still sent. The price is formatted for the code that came with the click, not
                // for the selection's present code.
                pick.price = click.price != 0 ? ReportBase::formatPrice(click.price, code) : std::string();
                pick.number = click.volume != 0 ? volumeText(click.volume) : std::string();
                m_selection.pickQuote(pick);
            });
    }
    // Comes before observe, so the setTenLevels call inside cannot come back into follow through
    // this part's own observer.
    fitLevels(false);
    m_selectionToken = m_selection.observe([this] { follow(); });
    auto& center = NotificationCenter::defaultCenter();
    m_loginToken = center.addObserver(std::string(kNotificationTradeLoginSuccess),
                                      [this](const Notification&) { offerClickQuote(); });
    m_brokerToken = center.addObserver(std::string(kNotificationChangeOnlineBroker),
                                       [this](const Notification&) { offerClickQuote(); });
    // Takes over the stock and broker the selection already holds, without waiting for its next
    // change.
    follow();
}

TradeQuoteDepthPart::~TradeQuoteDepthPart() {
    // The callbacks capture this object, so their tokens are given up before any member or child
    // widget is destroyed.
    m_selectionToken.reset();
    m_loginToken.reset();
    m_brokerToken.reset();
}

void TradeQuoteDepthPart::follow() {
    const std::string& code = m_selection.stockCode();
    if (m_summary) m_summary->importStockCode(code);
    if (!m_depth) return;
    m_depth->changeStockCode(code, ReportBase::isHK(code) ? kMarketHongKong : kMarketOther);
    offerClickQuote();
    // The remaining count is requested on a change of broker, not on each change of stock. m_org
    // starts empty, so a first pass with no broker requests nothing.
    if (m_selection.org() != m_org) {
        m_org = m_selection.org();
        m_depth->requestClickReportRemain();
    }
}

// Needs both a stock and the entitlement. The account is put together afresh on each call, since a
// login can change the link while the selection stays the same.
void TradeQuoteDepthPart::offerClickQuote() {
    if (!m_depth) return;
    const std::string& code = m_selection.stockCode();
    const DepthEntitlements::Account account{m_selection.isSimulated(),
                                             m_dependencies.tradeLinked(m_selection.org())};
    m_depth->isShowDelectReflashAction(
        !code.empty() && DepthEntitlements::offersClickQuote(code, account, *m_dependencies.rights));
}

// Reached through the depth panel's host, so m_depth is set here. A missing stock is reported
// before a missing account, and only one prompt is shown per click.
void TradeQuoteDepthPart::hadSelectRefreshButton() {
    const std::string& code = m_selection.stockCode();
    if (code.empty()) {
        m_dependencies.prompt(LocalizedString("请输入股票代码"));
        return;
    }
    const std::string& org = m_selection.org();
    // The lookup runs before org is tested, so a supplied tradeAccount must accept an empty org.
    const auto account = m_dependencies.tradeAccount(org);
    if (org.empty() || !account || account->empty()) {
        m_dependencies.prompt(LocalizedString("请先登录交易账户"));
        return;
    }
    m_depth->onItemChangeStockCode(code, *account, org);
}

// Sets the least size for the pieces present. A part with only the summary needs its height alone
// and leaves the selection's level setting untouched; with the depth, two columns double the least
// width but not the height.
void TradeQuoteDepthPart::fitLevels(bool tenLevels) {
    m_tenLevels = tenLevels;
    const int summaryHeight = m_summary ? TradeDetailDataView::kHeight : 0;
    if (!m_depth) {
        setMinimumHeight(summaryHeight);
        return;
    }
    const int columns = tenLevels ? 2 : 1;
    // The columns narrow to what the order column leaves beside the ticket, down to their least width.
    setMinimumWidth(columns * TradingOfBuySell_MiniView::kMinColumnWidth);
    setMinimumHeight(summaryHeight + TradingOfBuySell_MiniView::kContentHeight);
    // The window and the quick-trade window widen for two columns.
    m_selection.setTenLevels(tenLevels);
}

TradeWindowPartMaker makeQuoteSummaryTradeWindowPart(TradeQuoteDepthPart::Pieces pieces,
                                                     std::shared_ptr<MarketDataPort> port,
                                                     std::shared_ptr<ClickQuoteService> service,
                                                     const AppUser& user) {
    // The maker holds the address of the user but shares ownership of the port and service. They
    // are copied out on each call, so one maker can build several parts.
    return [pieces, port = std::move(port), service = std::move(service), signedIn = &user](
               QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
        TradeQuoteDepthPart::Dependencies dependencies;
        dependencies.pieces = pieces;
        dependencies.user = signedIn;
        dependencies.port = port;
        dependencies.service = service;
        return new TradeQuoteDepthPart(selection, std::move(dependencies), parent);
    };
}

}  // namespace kq
