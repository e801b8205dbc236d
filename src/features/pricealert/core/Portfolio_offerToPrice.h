#pragma once

#include "foundation/AppUserPreference.h"
#include "foundation/PriceNoticSeting.h"
#include "foundation/UserNotification.h"
#include "marketdata/port/KQSubscription.h"
#include "platform/NotificationCenter.h"

#include <bitset>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class QuoteReport;
class QuotesPort;
class VEZBaseResponse;

// Listens to the engine's lists; each call carries the whole current list.
class PriceNoticSetingDelegate {
public:
    virtual ~PriceNoticSetingDelegate() = default;
    virtual void changedGetNewPriceNoticS(const AppUserPreference::PriceNotices& /*alerts*/) {}
    virtual void changedGetNewHistoryPriceNoticS(const AppUserPreference::HistoryNotices& /*history*/) {}
};

// What the engine reaches outside market data and the preferences; an unset hook does nothing (answers
// false, no report).
struct PriceAlertHooks {
    std::function<bool(const std::string& code)> hasExistStockInPortfolio;
    std::function<bool(const std::string& code)> addStockInPortfolio;
    // The transient prompt of a refused add.
    std::function<void(const std::string& text)> showPrompt;
    // The desktop notification of a firing; the callback gets the additional action chosen, or none.
    std::function<void(const UserNotification& notification,
                       std::function<void(const std::optional<std::string>& action)> callback)>
        deliverNotification;
    // The security on the stock screen ("查看", "查看行情", a click on the notification).
    std::function<void(const std::string& code)> showStock;
    // The red dot on the left pane's price-alert tab.
    std::function<void()> showRedDot;
    // Mirrors a newly stored alert to the server; its outcome is not used.
    std::function<void(const PriceNoticSeting& alert)> updataTOserver;
    // The single-security query: sends it for `sender` and answers with the cached report (the port's light
    // report when unset).
    std::function<std::shared_ptr<const QuoteReport>(const std::string& code, std::weak_ptr<void> sender)>
        requestQuoteReport;
    // Local time; the system clock when unset.
    std::function<std::chrono::system_clock::time_point()> now;
};

// The one price-alert engine of the process: the signed-in user's alerts (at most 30 securities, one alert
// each, the newest first) and the alert history, both kept in the per-user preferences; every alerted
// security is in the watchlist, has its quote channel open and each fresh quote of it is tested against its
// thresholds. A threshold reached writes a history entry and shows a desktop notification, then deletes the
// alert (only once) or records the day (once a day). Main thread only.
class Portfolio_offerToPrice : public std::enable_shared_from_this<Portfolio_offerToPrice> {
public:
    static constexpr size_t kMaxAlerts = 30;
    // A new history entry that brings the list to this many drops the oldest.
    static constexpr size_t kHistoryTrimAt = 30;
    static constexpr int16_t kChannelQuote = 6;
    static constexpr std::string_view kActionView = "action1";
    static constexpr std::string_view kActionStop = "action2";

    // Over the market-data port (required). `preferences` gives the signed-in user's preferences (null
    // without a user); by default the shared one.
    explicit Portfolio_offerToPrice(
        std::shared_ptr<QuotesPort> port,
        std::function<std::shared_ptr<AppUserPreference>()> preferences = nullptr);
    ~Portfolio_offerToPrice();
    Portfolio_offerToPrice(const Portfolio_offerToPrice&) = delete;
    Portfolio_offerToPrice& operator=(const Portfolio_offerToPrice&) = delete;

    // The shared engine the shell installed; std::logic_error before one is.
    static std::shared_ptr<Portfolio_offerToPrice> defaultPortfolio_offerToPrice();
    // Replaces the shared engine (the shell's, with its hooks, or a test's).
    static void setDefaultPortfolio_offerToPrice(std::shared_ptr<Portfolio_offerToPrice> engine);

    void setHooks(PriceAlertHooks hooks) { m_hooks = std::move(hooks); }
    void setDelegate1(std::weak_ptr<PriceNoticSetingDelegate> delegate) { m_delegate1 = std::move(delegate); }
    void setDelegate2(std::weak_ptr<PriceNoticSetingDelegate> delegate) { m_delegate2 = std::move(delegate); }

    // Subscribes to market data; with alerts stored, queries and watches them and follows the link's and the
    // day's events.
    void starOfferPrice();

    // Adds, or replaces the alert of the same security; true only when it was tested, watched and mirrored.
    bool addPriceNoticSingle(const std::shared_ptr<PriceNoticSeting>& alert);
    // Deletes the alert of the record's security; true when there was one. Nothing goes to the server.
    bool removePriceNoticSingle(const std::shared_ptr<PriceNoticSeting>& alert);

    const AppUserPreference::PriceNotices& priceNoticS();
    const AppUserPreference::HistoryNotices& historyPriceNoticS();
    // The alert of `code`, or null.
    std::shared_ptr<PriceNoticSeting> alertOfStockCode(const std::string& code);
    // yyyyMMdd: the trading date of the last quote tested, else the local date.
    int32_t today();

    // History entries go by code and text: among equal ones the oldest is deleted. Always true.
    bool removeHistoryPriceNoticSingle(const HistoryPriceNotic& entry);
    void removeAllHistoryOfferToPrice();

    // The threshold test of one cached report.
    void showData(const std::shared_ptr<const QuoteReport>& report);
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

    // The engine's texts, as the notification and the history show them.
    static std::string alertText(std::string_view key, float value, const std::string& code, bool percent);

private:
    void loadIfNeeded();
    void store();
    void storeHistory();
    void changePriceNoticS();
    void onUpdateCmd();
    void onUpdateCmdWithPriceNoticeSingle(const PriceNoticSeting& alert);
    void play();
    void stop();
    // Holds (or gives back) the quote channel of an alert's security; holding it twice holds it once.
    void holdChannel(const std::string& code, bool held);
    void testCodeOfPush(const std::string& code);
    // A quick first test of a pushed code: false means it has no alert; true is confirmed by the map.
    bool mayBeAlerted(std::string_view code) const;
    // Rebuilt with every change of the alerted codes, and so is the subscription.
    void rebuildCodeFilter();
    void listen();
    static size_t filterBit(std::string_view code);
    void testReport(const QuoteReport& report, const std::shared_ptr<PriceNoticSeting>& alert);
    void fire(const std::shared_ptr<PriceNoticSeting>& alert, const QuoteReport& report,
              const std::string& text);
    void saveHistoryPriceNoticWitrStateString(const std::string& text, const QuoteReport& report);
    void showActionWindowWithData(const QuoteReport& report, const std::string& text);
    void addNotification();
    std::chrono::system_clock::time_point now() const;

    std::shared_ptr<QuotesPort> m_port;
    std::function<std::shared_ptr<AppUserPreference>()> m_preferences;
    PriceAlertHooks m_hooks;
    std::weak_ptr<PriceNoticSetingDelegate> m_delegate1;
    std::weak_ptr<PriceNoticSetingDelegate> m_delegate2;

    // The lists belong to the user they were loaded for; another user's sign-in loads that user's.
    std::optional<std::optional<std::string>> m_loadedFor;
    AppUserPreference::PriceNotices m_priceNoticS;
    std::map<std::string, std::shared_ptr<PriceNoticSeting>> m_priceMap;
    // One bit per hashed alerted code: most pushes of securities without an alert stop here.
    static constexpr size_t kFilterBits = 512;
    std::bitset<kFilterBits> m_codeFilter;
    AppUserPreference::HistoryNotices m_historyPriceNoticS;
    int32_t m_today = 0;
    std::string m_itemCode;

    KQSubscription m_subscription;
    std::map<std::string, KQSubscription> m_channels;  // by code
    bool m_started = false;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
