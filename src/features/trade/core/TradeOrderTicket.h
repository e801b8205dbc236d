#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/core/TradeOrderTicketChecks.h"
#include "features/trade/core/TradeOrderTicketQuote.h"
#include "features/trade/core/TradeOrderTicketRepeatGuard.h"
#include "marketdata/port/KQSubscription.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeOrderConfirmations.h"

namespace kq {

class AppUser;
class MarketDataPort;
class RDSTTFRAME_DATA_ZQXXResponse;
class ReqOrderFee;
class ResMaxBuy;
class ResQueryTradeFee;
class TradeInstancetype;
class TradeProxy;
class UserTradeAccountInfor;

// What the ticket's screen shows for it: prompts, questions and alerts, and a redraw after the ticket
// changed. Every method runs on the main thread; questions run modally and answer true for OK.
class TradeOrderTicketPresenter {
public:
    virtual ~TradeOrderTicketPresenter() = default;
    // A transient failure prompt.
    virtual void showError(const std::string& /*text*/) {}
    // A step tip beside the price field (`price`) or the quantity field.
    virtual void showTip(const std::string& /*text*/, bool /*price*/) {}
    // A question with the title "提示" (Cancel and OK).
    virtual bool ask(const std::string& /*content*/) { return true; }
    // The warning of a refused quick repeat; Return must not dismiss it.
    virtual void showRepeatWarning() {}
    // The fee estimate failed or timed out: go on to the confirmation anyway?
    virtual bool askAfterFeeFailure(const std::string& /*message*/) { return false; }
    // The broker's account is not logged in: the screen offers its login.
    virtual void showLoginNeeded(const std::string& /*org*/) {}
    // Any shown value or state of the ticket changed.
    virtual void ticketChanged() {}
};

// The order ticket without its controls: side, market, price type, security, price, stop-loss price and
// quantity; the maximum buy (queried from the broker, debounced) and sell (from the stored holdings); the
// steppers and menus; the ordered checks, the repeat guard, the fee request and the hand-over to the
// confirmation. Main thread only; trade requests go through the broker's session off the main thread and come
// back on the main queue. Made shared so that late replies find it gone instead of dangling.
class TradeOrderTicket : public std::enable_shared_from_this<TradeOrderTicket> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr std::string_view kOrgJQW = "JQW";
    static constexpr std::string_view kOrgWJX = "WJX";
    // The broker account type of a margin account (0 is a cash account).
    static constexpr int32_t kAccountTypeMargin = 1;
    // The order type numbers of "竞价盘" and "市价盘".
    static constexpr int32_t kPriceTypeAuction = 3;
    static constexpr int32_t kPriceTypeMarket = 6;
    static constexpr std::chrono::milliseconds kMaxBuyDelay{400};
    static constexpr std::chrono::milliseconds kConfirmationDelay{100};

    // Keys of the ticket's own prompts.
    static constexpr std::string_view kKeyNotLoggedIn = "未登录交易账户";
    static constexpr std::string_view kKeyLoginFirst = "请先登录交易账户";
    static constexpr std::string_view kKeyLocked = "交易账户已锁定,请先解锁";
    static constexpr std::string_view kKeyUnlockFirst = "解锁后才可输价格";
    static constexpr std::string_view kKeyFeeFailed = "请求佣金税费失败";
    static constexpr std::string_view kKeyContinueOrdering = "If_you_want_to_continue_ordering";
    static constexpr std::string_view kKeyStepTip = "价差:";
    static constexpr std::string_view kKeyLotTip = "每手:";

    // The price menu's levels and the quantity menu's entries.
    static constexpr int kPriceLevels = 5;
    static constexpr int kQuantityMenuEntries = 5;

    // Reads the security's quote and trading status through `port` (required); sends to the broker's session
    // in `sessions` with the account of `user`, the signed-in one; both outlive the ticket.
    static std::shared_ptr<TradeOrderTicket> create(std::shared_ptr<TradeOrderTicketPresenter> presenter,
                                                    std::shared_ptr<MarketDataPort> port,
                                                    TradeInstancetype& sessions, const AppUser& user);
    TradeOrderTicket(Private, std::shared_ptr<TradeOrderTicketPresenter> presenter,
                     std::shared_ptr<MarketDataPort> port, TradeInstancetype& sessions, const AppUser& user);
    ~TradeOrderTicket();
    TradeOrderTicket(const TradeOrderTicket&) = delete;
    TradeOrderTicket& operator=(const TradeOrderTicket&) = delete;

    // --- collaborators, settable for tests ---
    void setQuoteLookup(TradeOrderTicketQuoteLookup lookup) { m_quoteLookup = std::move(lookup); }
    void setFactsLookup(TradeOrderTicketFactsLookup lookup) { m_factsLookup = std::move(lookup); }
    // Given by the ticket's trading window; null: a submission opens no confirmation.
    void setConfirmationOpener(std::shared_ptr<TradeOrderConfirmations> opener) {
        m_opener = std::move(opener);
    }
    void setRepeatGuardClock(TradeOrderTicketRepeatGuard::Clock clock) {
        m_guard = TradeOrderTicketRepeatGuard(std::move(clock));
    }
    void setMaxBuyDelay(std::chrono::milliseconds delay) { m_maxBuyDelay = delay; }
    void setConfirmationDelay(std::chrono::milliseconds delay) { m_confirmationDelay = delay; }
    // How the ticket asks its trading screen for exchange rates (`TradeRateisExist`); a ticket outside the
    // trading window, as in the quick-trade window, has none and asks nothing.
    void setRateRequester(std::function<void()> requester) { m_rateRequester = std::move(requester); }

    // --- broker and security ---
    // The broker the ticket trades with; the simulated account trades as "RIREDEVO".
    void setBroker(const std::string& org, bool simulated);
    const std::string& org() const { return m_org; }
    // Loads a security (nothing for the one already loaded or an empty code). False, with a prompt, when the
    // broker does not trade its market.
    bool loadStock(const std::string& code, const std::string& name = {});
    // Empties the security and every figure; side, market and price type stay.
    void clean();
    // Forgets what the account told (its maximum buy and sell, answers still on their way): the account's
    // session ended. The security and what the user typed stay.
    void forgetAccountFigures();

    // The broker's markets and, for the current market, its price types, as (number, title).
    using Choice = std::pair<int32_t, std::string>;
    std::vector<Choice> markets() const;
    std::vector<Choice> priceTypes() const;

    void setBuySide(bool buy);
    void setMarket(int32_t market);
    void setPriceType(int32_t priceType);

    // --- typing ---
    void editPrice(const std::string& text);
    void editStopLoss(const std::string& text);
    void editQuantity(const std::string& text);

    // --- steppers and menus ---
    void stepPrice(bool up);
    void stepStopLoss(bool up);
    void stepQuantity(bool up);
    // 0 unlocks the price; 1 to 5 lock it to that level of the opposite side of the book.
    void choosePriceLevel(int index);
    // 0 one lot, 1 a quarter, 2 a third, 3 a half, 4 all of the maximum of the side.
    void chooseQuantityMenu(int index);
    // A click on a price or a volume in the depth panel.
    void pickQuote(bool isPrice, const std::string& price, const std::string& number);
    // A quote the depth panel showed for `code` (its book and name). From a snapshot or a click quote the
    // book becomes the ticket's and the price follows the side's level (the first one when none is locked);
    // a push moves only a price locked to a level.
    void applyDepthQuote(const std::string& code, const TradeOrderTicketQuote& quote, bool fromSnapshot);

    // --- maximum quantities ---
    // Schedules the maximum-buy query; a burst of calls sends one request, kMaxBuyDelay after the last.
    void getMaxbuyVol();
    // The maximum sell from the stored holdings; no request.
    void queryMaxSellQty();
    // A pick in the holdings: the sell side with the whole sellable quantity of the loaded security.
    void sellHolding();

    // --- submission ---
    // The Buy or Sell button, or Return in the quantity field.
    void submit(bool buy);
    // One submission is outstanding from its fee request until its confirmation has closed.
    bool hasOutstandingSubmission() const { return m_outstanding != 0; }

    // --- what the screen shows ---
    bool isBuy() const { return m_buy; }
    int32_t market() const { return m_market; }
    int32_t priceType() const { return m_priceType; }
    TradeOrderPriceClass priceClass() const { return priceClassOfType(m_priceType); }
    const std::string& stockCode() const { return m_stockCode; }
    const std::string& stockName() const { return m_stockName; }
    const std::string& priceText() const { return m_priceText; }
    const std::string& stopLossText() const { return m_stopLossText; }
    const std::string& quantityText() const { return m_quantityText; }
    const std::string& referenceText() const { return m_referenceText; }
    const std::string& maxBuyText() const { return m_maxBuyText; }
    const std::string& maxSellText() const { return m_maxSellText; }
    const std::string& cashMaxBuyText() const { return m_cashMaxBuyText; }
    const std::string& marginMaxBuyText() const { return m_marginMaxBuyText; }
    const std::string& limitUpText() const { return m_limitUpText; }
    const std::string& limitDownText() const { return m_limitDownText; }
    bool showsLimitPrices() const;
    bool showsStopLoss() const { return priceClass() == TradeOrderPriceClass::StopLoss; }
    bool priceEnabled() const { return priceClass() != TradeOrderPriceClass::NoPrice; }
    int priceLevel() const { return m_buy ? m_buyLevel : m_sellLevel; }
    bool buyButtonEnabled() const { return m_buyEnabled; }
    bool sellButtonEnabled() const { return m_sellEnabled; }
    int64_t lots() const { return m_lots; }
    int64_t maxBuy() const { return m_maxBuy; }
    int64_t maxSell() const { return m_maxSell; }
    int32_t actype() const { return m_actype; }
    // The currency of the order: the quote's, or the market's.
    std::string currency() const;
    // The caption key of the reference amount for the current market.
    std::string referenceCaptionKey() const;

    // Requests sent so far, for the screens' developer view and the tests.
    int maxBuyRequestsSent() const { return m_maxBuyRequests; }
    int feeRequestsSent() const { return m_feeRequests; }
    int confirmationsOpened() const { return m_confirmations; }

    // The record a submission would send now (checks not run).
    std::shared_ptr<ReqOrderFee> makeOrderRecord(bool buy) const;
    // The check input of the current state.
    TradeOrderTicketChecks::Input checkInput(bool buy) const;

private:
    bool extraMarket() const { return TradeOrderMarket::isExtra(m_market); }
    std::optional<TradeOrderTicketQuote> quote() const;
    TradeOrderTicketNumbers::StepTable stepTable() const;
    std::shared_ptr<UserTradeAccountInfor> account() const;
    std::shared_ptr<TradeProxy> session() const;
    std::string marketTitle() const;
    void changed();
    // After the list of price types changed: a type no longer listed gives way to the first one.
    void keepPriceTypeListed();
    void updateReference();
    void setMaxBuyText(std::string text);

    // The maximum-quantity query; `generation` is the debounced query's (none for the margin query of a JQW
    // buy). `done` learns whether an answer for this ticket's broker came and was shown.
    using QueryDone = std::function<void(bool answered)>;
    void queryMaxBuy(std::optional<uint64_t> generation, bool margin, QueryDone done);
    void sendMaxBuy(std::optional<uint64_t> generation, bool margin, std::shared_ptr<TradeProxy> proxy,
                    std::string currency, QueryDone done);
    bool onMaxBuy(const std::string& org, int32_t msgnum, bool margin,
                  const std::shared_ptr<ResMaxBuy>& reply);
    std::string availableBalance(const std::string& currency) const;
    void TradeRateisExist() const;

    void sendFee(uint64_t serial, bool buy);

    void onFeeReply(uint64_t serial, const std::shared_ptr<ReqOrderFee>& record,
                    const std::shared_ptr<ResQueryTradeFee>& reply);
    void openConfirmationLater(uint64_t serial, std::shared_ptr<ReqOrderFee> record,
                               std::shared_ptr<const ResQueryTradeFee> fee);
    void endSubmission(uint64_t serial);
    void onLinkCleaned(const std::string& org);
    // The trading-status record of a loaded mainland security (reply and pushes) while it stays loaded.
    void followTradingStatus();
    void onTradingStatus(const RDSTTFRAME_DATA_ZQXXResponse& status);

    std::shared_ptr<TradeOrderTicketPresenter> m_presenter;
    const std::shared_ptr<MarketDataPort> m_port;
    TradeInstancetype& m_sessions;
    const AppUser& m_user;
    std::shared_ptr<TradeOrderConfirmations> m_opener;
    TradeOrderTicketQuoteLookup m_quoteLookup;
    TradeOrderTicketFactsLookup m_factsLookup;
    TradeOrderTicketRepeatGuard m_guard;
    std::function<void()> m_rateRequester;
    std::chrono::milliseconds m_maxBuyDelay = kMaxBuyDelay;
    std::chrono::milliseconds m_confirmationDelay = kConfirmationDelay;
    ObserverToken m_cleanToken;
    std::vector<ObserverToken> m_pushTokens;

    std::string m_org;
    bool m_simulated = false;
    bool m_buy = true;
    int32_t m_market = 0;
    int32_t m_priceType = 2;
    std::string m_stockCode;
    std::string m_stockName;
    std::string m_priceText;
    std::string m_stopLossText;
    std::string m_quantityText;
    std::string m_referenceText;
    std::string m_maxBuyText = "0";
    std::string m_maxSellText = "0";
    std::string m_cashMaxBuyText = "--";
    std::string m_marginMaxBuyText = "--";
    std::string m_limitUpText;
    std::string m_limitDownText;
    // The limits of the last trading-status record; they stand before the cached quote's.
    // The book of the depth panel's last snapshot or click quote of the loaded security; it stands before the
    // cached quote's, which a delayed user's cache holds late.
    std::optional<TradeOrderTicketQuote> m_depthBook;
    std::optional<Decimal> m_statusLimitUp;
    std::optional<Decimal> m_statusLimitDown;
    KQSubscription m_statusSubscription;
    int m_buyLevel = 0;
    int m_sellLevel = 0;
    int64_t m_lots = 0;
    int64_t m_maxBuy = 0;
    int64_t m_maxSell = 0;
    // A holding picked at a broker whose sellable quantity comes with the maximum-buy answer.
    bool m_sellHoldingWhenAnswered = false;
    int32_t m_actype = 0;
    std::string m_marginAmountMarginQuantity = "--";
    std::string m_marginBalanceMarginQuantity = "--";
    bool m_buyEnabled = true;
    bool m_sellEnabled = true;

    uint64_t m_maxBuyGeneration = 0;
    uint64_t m_submissionSerial = 0;
    uint64_t m_outstanding = 0;  // the serial of the outstanding submission; 0 for none
    int m_maxBuyRequests = 0;
    int m_feeRequests = 0;
    int m_confirmations = 0;
};

}  // namespace kq
