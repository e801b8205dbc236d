#pragma once

#include <memory>
#include <string>

#include "platform/NotificationCenter.h"

namespace kq {

struct QuoteSnapshot;

// What one trading window is on: the broker it trades with and the security it shows. The trading window and
// the quick-trade window each own one; their children (order panel, account column, quote summary and depth,
// order lists, funds) observe it instead of being told by the window, so a child from any area follows the
// window without the window knowing its type. Main thread only.
class TradeWindowSelection {
public:
    TradeWindowSelection();

    // The broker's organisation code; empty while no broker is chosen. The simulated account has its own
    // flag.
    const std::string& org() const { return m_org; }
    bool isSimulated() const { return m_simulated; }
    // The security code as the security master spells it; empty while none is chosen.
    const std::string& stockCode() const { return m_stockCode; }

    void setBroker(std::string org, bool simulated);
    void setStockCode(std::string code);

    // `onChange` runs after every change that alters the broker or the security; the observation ends with
    // the token.
    [[nodiscard]] ObserverToken observe(std::function<void()> onChange);

    // A click on a price or volume in the quote summary or depth: the ticket copies it in. `isPrice` tells a
    // price click from a volume click; either text may be empty.
    struct QuotePick {
        bool isPrice = true;
        std::string price;
        std::string number;
    };
    void pickQuote(const QuotePick& pick);
    // A quote the depth panel showed: from a snapshot or a click quote (`fromSnapshot`), or from a push.
    void showDepthQuote(std::shared_ptr<const QuoteSnapshot> quote, bool fromSnapshot);
    [[nodiscard]] ObserverToken observeDepthQuotes(
        std::function<void(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot)> onQuote);
    // The last quote the depth panel showed; none before the first.
    const std::shared_ptr<const QuoteSnapshot>& lastDepthQuote() const { return m_lastDepthQuote; }
    // A pick in the holdings: after the security follows `code`, the order panel turns to selling it.
    void pickHolding(const std::string& code);
    [[nodiscard]] ObserverToken observeHoldingPicks(std::function<void()> onPick);
    [[nodiscard]] ObserverToken observePicks(std::function<void(const QuotePick&)> onPick);

    // The window's session events that its children act on: a clean empties them (the account column only
    // when `includeAccount`: a switch to the simulated account keeps it), a refresh re-queries what they show
    // for the current broker after a login, an order or a broker switch.
    void requestClean(bool includeAccount);
    [[nodiscard]] ObserverToken observeClean(std::function<void(bool includeAccount)> onClean);
    // `afterLogin` marks the refresh of a trade login, after which the account column queries its cash once,
    // when the login's account information has arrived.
    void requestRefresh(bool afterLogin = false);
    [[nodiscard]] ObserverToken observeRefresh(std::function<void()> onRefresh);
    [[nodiscard]] ObserverToken observeRefreshWithCause(std::function<void(bool afterLogin)> onRefresh);

    // The ticket wants exchange rates (`QueryTradeCashRate`): the account column asks the broker for them
    // when the broker's configuration wants rates queried.
    void requestCashRate();
    [[nodiscard]] ObserverToken observeCashRateRequests(std::function<void()> onRequest);

    // The order panel's depth panel shows ten levels instead of five: the trading window widens its order
    // column, the quick-trade window its whole window.
    bool isTenLevels() const { return m_tenLevels; }
    void setTenLevels(bool ten);
    [[nodiscard]] ObserverToken observeTenLevels(std::function<void(bool ten)> onLevels);

private:
    void changed();

    QuotePick m_lastPick;
    std::shared_ptr<const QuoteSnapshot> m_lastDepthQuote;
    bool m_lastDepthFromSnapshot = false;

    std::shared_ptr<NotificationCenter> m_center;
    std::string m_org;
    bool m_simulated = false;
    bool m_tenLevels = false;
    std::string m_stockCode;
};

}  // namespace kq
