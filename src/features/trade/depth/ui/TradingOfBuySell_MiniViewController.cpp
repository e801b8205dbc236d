/*
 * Joins a quote feed, a click-quote service and an allowance counter to one depth view. Quotes
 * from the feed and from click replies meet in showL5L1L10Data, which keeps the quote, draws it
 * and hands it to the host. The feed runs from showEvent to hideEvent, while the remaining count
 * is asked for on show, on a login that is not simulated and on a change of broker. Remain
 * requests and clicks share m_allowance, which turns their replies into what the user sees.
 * Service replies may come after the panel is gone, so they test a weak m_alive before touching
 * it.
 */
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewController.h"
#include "foundation/JsonNumber.h"

#include "features/trade/depth/core/ClickQuoteService.h"
#include "features/trade/depth/core/TradingDepthFeed.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/KQTradeBrokerDifferenceProtocol.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/TopNotice.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace kq {

namespace {

// The trade user is looked up only when an org is set. With no org, or no trade user found for it,
// tradeLoggedIn is false and no null pointer is followed.
ClickQuoteAllowance::Context userContext(const AppUser& user) {
    ClickQuoteAllowance::Context context;
    context.hkAuthority = user.hkAuthority();
    context.tradeAccount = user.currTradeaccount();
    context.tradeOrg = user.currTradeOrg();
    const auto trader = context.tradeOrg ? user.findTradeUser(*context.tradeOrg) : nullptr;
    context.tradeLoggedIn = trader && trader->isTradeLogin();
    return context;
}

// Reads a loosely typed flag: true, a non-zero number such as 1 or 0.5, and exactly "1", "YES" or
// "true" count as set. The match is case-sensitive, so "yes" is false, as are null, arrays and
// objects.
bool truthy(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return JsonNumber::of<double>(value).value_or(0) != 0;
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        return text == "1" || text == "YES" || text == "true";
    }
    return false;
}

// A panel without its click-quote service is a fault of whoever made it, told at once.
std::shared_ptr<ClickQuoteService> requireService(std::shared_ptr<ClickQuoteService> service) {
    if (!service) {
        throw std::invalid_argument(
            "TradingOfBuySell_MiniViewController: made without its click-quote service");
    }
    return service;
}

}  // namespace

// The feed takes its rights in the initialiser list, before the body moves them into the view, so
// that move must stay last. The context lambda keeps a pointer to the user and reads it at each
// call, so a change of account or org is seen without telling the panel.
TradingOfBuySell_MiniViewController::TradingOfBuySell_MiniViewController(
    TradingQuoteRights rights, std::shared_ptr<MarketDataPort> port,
    std::shared_ptr<ClickQuoteService> service, const AppUser& user, QWidget* parent)
    : QWidget(parent),
      m_feed(TradingDepthFeed::create(rights, std::move(port))),
      m_service(requireService(std::move(service))),
      m_context([signedIn = &user] { return userContext(*signedIn); }),
      m_alert([](const std::string& org) {
          // An org with no broker difference object gets no alert.
          if (const auto difference = KQTradeBrokerDifferenceObj().objForOrg(org)) {
              difference->runClickReportRemainAlert();
          }
      }),
      m_prompt([](const std::string& text) { XQPromptView::showError(QString::fromStdString(text)); }) {
    m_view = new TradingOfBuySell_MiniView(std::move(rights), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Host callbacks are tested when they fire, not when they are wired, so setHost may come after
    // construction and a host may leave some of them empty.
    m_view->setRefreshHandler([this] {
        if (m_host.hadSelectRefreshButton) m_host.hadSelectRefreshButton();
    });
    m_view->setLevelsHandler([this](bool tenLevels) {
        if (m_host.changD) m_host.changD(tenLevels);
    });
    m_view->isShowDelectReflashAction(false);
    m_feed->setReportHandler([this](const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot) {
        showL5L1L10Data(quote, fromSnapshot);
    });
    // The feed tells whether its quotes are current and the banner shows the opposite, hence the
    // negation.
    m_feed->setCurrentHandler([this](bool current) { showNotCurrent(!current); });

    auto& center = NotificationCenter::defaultCenter();
    m_loginObserver =
        center.addObserver(std::string(kNotificationTradeLoginSuccess), [this](const Notification& note) {
            // A login to the simulated account has no allowance to show.
            if (note.userInfo.is_object() && note.userInfo.contains("simulate") &&
                truthy(note.userInfo["simulate"])) {
                return;
            }
            requestClickReportRemain();
        });
    m_brokerObserver = center.addObserver(std::string(kNotificationChangeOnlineBroker),
                                          [this](const Notification&) { requestClickReportRemain(); });
}

// Made when it first shows: a panel whose link never drops has no use for it.
void TradingOfBuySell_MiniViewController::showNotCurrent(bool shown) {
    // Hiding a banner that was never made does nothing, so a report that quotes are current
    // creates no widget.
    if (!m_notCurrentBanner) {
        if (!shown) return;
        m_notCurrentBanner = new TopNotice(localizedText(QuoteFreshness::kTextNotCurrent), this);
        m_notCurrentBanner->setObjectName("notCurrentBanner");
    }
    m_notCurrentBanner->setShown(shown);
}

// The feed is stopped here as well as in hideEvent, because ~QWidget can no longer reach that
// override. The observers go first so that no notification starts a request during teardown. After
// an earlier hide, disappear runs a second time.
TradingOfBuySell_MiniViewController::~TradingOfBuySell_MiniViewController() {
    *m_alive = false;
    m_loginObserver.reset();
    m_brokerObserver.reset();
    m_feed->disappear();
}

const std::string& TradingOfBuySell_MiniViewController::mStockCode() const {
    return m_feed->stockCode();
}

bool TradingOfBuySell_MiniViewController::isShowData() const {
    return m_feed->isShowData();
}

// Each show asks for the allowance again, so a count that went stale while the panel was hidden is
// replaced.
void TradingOfBuySell_MiniViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_feed->appear();
    requestClickReportRemain();
}

void TradingOfBuySell_MiniViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_feed->disappear();
}

// The market is used only with an empty code; with a stock code it is ignored. Dropping
// m_saveQuote keeps shownQuote from returning the stock that was just cleared.
void TradingOfBuySell_MiniViewController::changeStockCode(const std::string& code, int32_t market) {
    if (code.empty()) {
        m_feed->changeStockCode(code);
        m_saveQuote.reset();
        m_view->removeDataSourceWithMarket(market);
        return;
    }
    onItemChangeWithStockCode(code);
}

// Setting the code the feed already has changes nothing, so the levels on screen stay. An empty
// code is left out of that test and goes through each time.
void TradingOfBuySell_MiniViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_feed->stockCode()) {
        return;
    }
    // The view is reset before the feed answers from its cache for the new code.
    m_view->removeDataSource();
    m_view->onItemChangeWithStockCode(code);
    m_feed->changeStockCode(code);
}

// The code is switched first because the click takes its stock from m_feed, not from an argument.
// When the code is already the current one, only the click is sent.
void TradingOfBuySell_MiniViewController::onItemChangeStockCode(const std::string& code,
                                                                const std::string& account,
                                                                const std::string& org) {
    if (code.empty()) {
        return;
    }
    onItemChangeWithStockCode(code);
    onUpdateCmd_DleckAccount(account, org);
}

void TradingOfBuySell_MiniViewController::isShowDelectReflashAction(bool show) {
    m_view->isShowDelectReflashAction(show);
}

// A null quote returns early and leaves the last one showing. m_saveQuote is set before the host
// is called, so a host that reads shownQuote inside its callback gets the new quote.
void TradingOfBuySell_MiniViewController::showL5L1L10Data(const std::shared_ptr<const QuoteSnapshot>& quote,
                                                          bool fromSnapshot) {
    if (!quote) {
        return;
    }
    m_saveQuote = quote;
    m_view->showL5L1L10Data(quote);
    if (m_host.hadSelectRefreshButton_GedData) {
        m_host.hadSelectRefreshButton_GedData(quote, fromSnapshot);
    }
}

// The context is read afresh here, and when it yields no key no request goes out.
void TradingOfBuySell_MiniViewController::requestClickReportRemain() {
    if (const auto key = ClickQuoteAllowance::remainKeyFor(m_context())) {
        initNumberOfReflashAccount(*key);
    }
}

// beginRemainRequest can refuse, and then nothing is sent. A request it lets through is closed by
// finishRemainRequest in the reply.
void TradingOfBuySell_MiniViewController::initNumberOfReflashAccount(const std::string& accountKey) {
    if (!m_allowance.beginRemainRequest()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_service->requestRemain(accountKey, [this, alive, accountKey](std::optional<int32_t> count,
                                                                   const std::string& error) {
        if (alive.expired()) {
            return;
        }
        // The account key dates from the request but the org is read now, so the allowance gets
        // both sides of a broker change made while the reply was on its way.
        const auto tooltip = m_allowance.finishRemainRequest(accountKey, m_context().tradeOrg, count, error);
        m_view->selectPriceButton()->setToolTip(plainToolTip(QString::fromStdString(tooltip.text)));
    });
}

// The button is disabled from the click until the reply, so it cannot send a second click while
// the first is open. The org is captured from the call, so an alert names the broker the click was
// made for, even if the user has since changed broker.
void TradingOfBuySell_MiniViewController::onUpdateCmd_DleckAccount(const std::string& account,
                                                                   const std::string& org) {
    const std::string key = ClickQuoteAllowance::accountKey(org, account);
    m_view->selectPriceButton()->setEnabled(false);
    std::weak_ptr<bool> alive = m_alive;
    m_service->clickQuote(m_feed->stockCode(), key,
                          [this, alive, org](std::shared_ptr<const QuoteSnapshot> quote,
                                             std::optional<int32_t> count, const std::string& error) {
                              if (alive.expired()) {
                                  return;
                              }
                              m_view->selectPriceButton()->setEnabled(true);
                              // The parts of the outcome are tested one by one, not as
                              // alternatives, so a single reply can draw a quote, update the count
                              // and raise the alert.
                              const auto outcome = m_allowance.finishClick(quote != nullptr, count, error);
                              if (outcome.showReport) {
                                  showL5L1L10Data(quote, true);
                              }
                              if (outcome.remaining) {
                                  m_view->showVQPower(*outcome.remaining);
                              }
                              if (outcome.alert) {
                                  showAlertandZQK(org);
                              }
                              if (outcome.error && m_prompt) {
                                  m_prompt(*outcome.error);
                              }
                          });
}

// The test is needed because setAlert accepts an empty function, and calling one throws
// std::bad_function_call.
void TradingOfBuySell_MiniViewController::showAlertandZQK(const std::string& org) {
    if (m_alert) {
        m_alert(org);
    }
}

}  // namespace kq
