#pragma once

#include "features/stockdetail/core/DetailCardScheduler.h"
#include "features/stockdetail/core/DetailTickThrottle.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/VQMinutesTime.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppUser;
class MarketDataPort;
class StockBaseInfroManager;
class RDSMONEYFLOW_ITEM_HISTORYResponse;
class VEZBaseRequest;
class VEZBaseResponse;

// The life cycle that the list cards of the stock page share (money flow, fund distribution, and the index
// and warrant cards after them): one card object serves every security the page shows; it hears its code's
// replies and pushes of the kinds it names only while shown; it fetches only while shown, after the data rule
// and the user's channel permission; a tick-able security keeps channel 8 open for its pushed ticks, an index
// is polled every 15 s instead. A card whose view leaves its window hides 0.2 s later unless the view comes
// back first; the page's own disappearance hides it at once.
//
// The card's screen calls the display hooks and the system hooks and supplies the scheduler; a card reports
// what it shows through its own handlers. Main thread only.
class DetailCardFrame : public std::enable_shared_from_this<DetailCardFrame> {
public:
    static constexpr double kHideDelay = 0.2;
    static constexpr double kPollInterval = 15;
    static constexpr int16_t kChannelLevel10 = QuoteChannel::kLevel10;

    // What a security is to the money-flow cards: a stock, warrant or bull/bear contract follows its ticks,
    // an index is polled, anything else gets nothing.
    enum class Kind { None, Tickable, Index };

    // The service's look-ups as the cards read them; unset entries give nothing.
    struct CacheLookups {
        std::function<std::optional<CStock::TickList>(const std::string& code)> heldTicks;
        std::function<std::optional<std::vector<VQMoneyFlowOL>>(const std::string& code)> moneyFlows;
        std::function<std::vector<VQMinutesTime>(const std::string& code)> openTimes;
        std::function<std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse>(const std::string& code)>
            heldHistory;

        static CacheLookups of(std::shared_ptr<MarketDataPort> port);
    };

    struct Environment {
        // Required.
        std::shared_ptr<MarketDataPort> port;
        // Required: the signed-in user whose rights the card follows; it outlives the card.
        const AppUser* user = nullptr;
        // Unset: the port's look-ups.
        std::optional<CacheLookups> cache;
        std::shared_ptr<DetailCardScheduler> scheduler;
        // Null: the card data rules of the page.
        std::function<int64_t(const std::string& code)> dataRule;
        // Null: the signed-in user's market-data rights. Code and security-master type letter.
        std::function<bool(const std::string& code, const std::string& type)> channelPermission;
    };

    virtual ~DetailCardFrame();
    DetailCardFrame(const DetailCardFrame&) = delete;
    DetailCardFrame& operator=(const DetailCardFrame&) = delete;

    // The security-master test of a code.
    Kind kindOfStockCode(const std::string& code) const;
    std::string securityTypeOfStockCode(const std::string& code) const;

    const std::string& mStockCode() const { return m_stockCode; }
    bool is_DisplayInScreen() const { return m_displayInScreen; }
    bool isShowData() const { return m_showData; }
    bool isHidePending() const { return m_hideCall != 0; }
    bool isTimerRunning() const { return m_timer != 0; }
    bool isChannelOpen() const { return static_cast<bool>(m_channel); }

    // The same non-empty code again does nothing; anything else ends the old code's channel or timer, drops
    // the data shown, stores the code and runs the gate.
    void onItemChangeWithStockCode(const std::string& code);

    // Display hooks: the card's view about to enter or leave a window, the page about to come on or leave.
    void viewWillAppear();
    void viewWillDisappear();
    void _viewWillAppear();
    void _viewWillDisappear();
    void appear();
    void disappear();

    // System hooks: the link went down, a re-login, the daily reset of the market-data system.
    void serverDidDisConnected();
    void serverDidReLogin();
    void willResetSystem();
    void didResetSystem();

    void play() { onUpdateCmd(); }
    void stop() { closeChannel(); }

    // The gate: while shown with a code, the permission and the rule decide: 1 requests once, 2 requests and
    // opens the channel (or starts the index timer), anything else shows nothing.
    virtual void onUpdateCmd();
    virtual void requestFromServer() = 0;
    virtual void clean() = 0;
    // The base follows the money-flow cards: channel 8 for a tick-able security, the 15-s timer for an index.
    virtual void openChannel();
    // Closes the channel this card opened and stops its timer.
    virtual void closeChannel();
    void startTimer();
    void stopTimer();
    // What the 15-s timer does; the base asks again (requestFromServer).
    virtual void onTimer() { requestFromServer(); }

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

    // The pace of recomputes on pushed ticks; kept across changes of security.
    const DetailTickThrottle& throttle() const { return m_throttle; }

protected:
    explicit DetailCardFrame(Environment environment);

    // Retargets the card for a new code; the base ends the channel, cleans, then stores and runs the gate.
    virtual void changeStockCode(const std::string& code);
    // A reply or push, offered only while `isShowData`.
    virtual void handleResponse(const std::shared_ptr<const VEZBaseResponse>& response) = 0;

    void setShowData(bool show) { m_showData = show; }
    // Stores the code; while shown, the card then hears that code's messages.
    void storeStockCode(const std::string& code);
    // The reply and push kinds the card handles.
    virtual std::vector<int16_t> messageKinds() const = 0;
    int64_t dataRule() const;
    bool hasChannelPermission() const;
    // A reply's code is the card's and the rule lets data through.
    bool acceptsCode(const std::optional<std::string>& code) const;
    Kind kind() const { return kindOfStockCode(m_stockCode); }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request);
    // Without the card's code as merge key: a request of a list of codes is nobody's to merge with.
    void sendListRequest(std::shared_ptr<VEZBaseRequest> request);
    // Sends today's ticks request (only what the held ticks lack) and returns the ticks held.
    CStock::TickList requestTickFromServer();
    // The money-flow cards' request: a tick-able security's ticks (`recompute` at once when some are held),
    // an index's query; nothing for any other security.
    void requestTicksOrIndex(const std::function<void()>& recompute, const std::function<void()>& index);
    // A ticks reply (11036) or push (11040) of the card's code that should recompute now: pushes only as the
    // throttle lets them.
    bool isTicksToRecompute(const std::shared_ptr<const VEZBaseResponse>& response);
    const CacheLookups& cache() const { return m_cache; }
    // The security master of the card's port.
    const StockBaseInfroManager& securities() const;
    const AppUser& user() const { return *m_user; }
    DetailCardScheduler& scheduler() const { return *m_scheduler; }

private:
    void listen();

    std::shared_ptr<MarketDataPort> m_port;
    const AppUser* m_user;
    CacheLookups m_cache;
    std::shared_ptr<DetailCardScheduler> m_scheduler;
    std::function<int64_t(const std::string&)> m_dataRule;
    std::function<bool(const std::string&, const std::string&)> m_channelPermission;

    std::string m_stockCode;
    bool m_displayInScreen = false;
    bool m_showData = false;
    KQSubscription m_subscription;
    DetailCardScheduler::Id m_hideCall = 0;
    DetailCardScheduler::Id m_timer = 0;
    // Channel 8 of the code it was opened for, held while set.
    std::string m_channelCode;
    KQSubscription m_channel;
    DetailTickThrottle m_throttle;
};

}  // namespace kq
