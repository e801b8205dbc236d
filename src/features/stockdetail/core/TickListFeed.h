#pragma once

#include "features/stockdetail/core/JZVTickModel.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class MarketDataPort;
class QuoteReport;
class VEZBaseResponse;

// The data of the live tick list: while the list is on screen it hears its security's ticks and report
// pushes, asks once for the security's ticks (only those newer than the ticks already held) and keeps the
// security's ten-level channel (8), which carries its tick pushes, open. After every today's-ticks reply
// (11036) and tick push (11040) of its security it hands the model the whole day's list again, which the
// quote model has already merged; it never merges ticks itself. The previous close and the grey-market flag
// come from the security's report. Main thread only.
class TickListFeed : public std::enable_shared_from_this<TickListFeed> {
public:
    static constexpr int16_t kChannelLevel10 = QuoteChannel::kLevel10;
    // The previous close among the float fields of a quote push.
    static constexpr int16_t kValTypePrevClose = 0;
    using TickList = JZVTickModel::TickList;
    // May the security's data be requested and its pushes shown: code and security-master type text.
    using ChannelPermission = std::function<bool(const std::string& code, const std::string& securityType)>;
    // The security-master type text of a code; "" when the master has no row.
    using SecurityTypeLookup = std::function<std::string(const std::string& code)>;

    // Over the market-data port (required).
    static std::shared_ptr<TickListFeed> create(std::shared_ptr<MarketDataPort> port);

    const std::shared_ptr<MarketDataPort>& port() const { return m_port; }
    JZVTickModel& model() { return m_model; }
    const JZVTickModel& model() const { return m_model; }
    // Called after every change of the model that the view must draw.
    void setReloadHandler(std::function<void()> handler) { m_reload = std::move(handler); }
    // Unset: everything is permitted.
    void setChannelPermission(ChannelPermission permission) { m_permission = std::move(permission); }
    // Unset: the security master.
    void setSecurityTypeLookup(SecurityTypeLookup lookup) { m_securityType = std::move(lookup); }
    // Set: decides in place of the permission, by the card data rules (0 nothing, 1 the request only, 2 the
    // request and the channel), and the list is shown whatever the permission says.
    void setDataRule(std::function<int64_t(const std::string& code)> rule) { m_dataRule = std::move(rule); }
    // Off: the previous close is read from the cached report at each request only; no snapshot is asked for
    // and report pushes are not followed. On by default.
    void setFollowsReport(bool follows) { m_followsReport = follows; }
    // On: every ten-level snapshot of the security sets the previous close and the grey-market flag from its
    // report again, and a float field push of the previous close sets it to the pushed value, known or not.
    // Off by default.
    void setFollowsEveryReport(bool follows) { m_followsEveryReport = follows; }

    const std::string& stockCode() const { return m_stockCode; }
    bool is_DisplayInScreen() const { return m_displayInScreen; }
    bool isChannelOpen() const { return static_cast<bool>(m_channel); }

    // The same non-empty code again does nothing; any other closes the old channel, empties the list and,
    // while showing, asks for the new security.
    void onItemChangeWithStockCode(const std::string& code);
    // Subscribes and updates; a second call does nothing.
    void appear();
    // Closes the channel and unsubscribes; a second call does nothing.
    void disappear();
    // The request and the channel opening, while showing with a permitted code.
    void onUpdateCmd();
    void requestFromServer();
    void openChannel();
    void closeChannel();
    // Empties the model (the code stays) and redraws.
    void clean();
    // The model's list becomes `ticks` (nothing without the permission), then a redraw.
    void showitemTradeTick(std::optional<TickList> ticks);
    // Fills the previous close and the grey-market flag while no previous close is known.
    void setReportData(const std::shared_ptr<const QuoteReport>& report);

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

private:
    explicit TickListFeed(std::shared_ptr<MarketDataPort> port);
    // Subscribes for the current code, or unsubscribes without one.
    void listen();
    bool permitted() const;
    void reload();

    const std::shared_ptr<MarketDataPort> m_port;
    JZVTickModel m_model;
    std::string m_stockCode;
    bool m_displayInScreen = false;
    KQSubscription m_subscription;
    KQSubscription m_channel;  // of m_stockCode
    std::function<void()> m_reload;
    ChannelPermission m_permission;
    SecurityTypeLookup m_securityType;
    std::function<int64_t(const std::string&)> m_dataRule;
    bool m_followsReport = true;
    bool m_followsEveryReport = false;
};

}  // namespace kq
