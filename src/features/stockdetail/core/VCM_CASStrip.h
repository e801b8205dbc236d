#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;
class RDSTTFRAME_DATA_CASResponse;
class RDSTTFRAME_DATA_IEPVResponse;
class RDSTTFRAME_DATA_POSResponse;
class RDSTTFRAME_DATA_VCMResponse;
class SnapshotAfterHourTradeInfo;
class VEZBaseResponse;
class VEZ_SnapshotAfterHourTradeInfoResponse;

// The strip under a stock's key figures: a Hong Kong stock's indicative equilibrium price (IEP), closing
// auction (CAS), pre-opening (POS) and volatility control (VCM) panels while their latest frames say they
// are in force, and a STAR-board stock's after-hours panel over the whole strip. Its height `high` is the
// sum of the panels' height slots (CAS and POS share one: the later frame wins), 75 while the after-hours
// panel is on, and 0 with nothing in force.
//
// It fetches the full item report once per appearance and change of security and otherwise lives on the
// session pushes of its security. It holds channel 8 of its code only between openChannel and stop: the
// market-data service counts channel holders, so that stop never takes away the header's or the tick card's
// channel. Main thread only.
class VCM_CASStrip : public std::enable_shared_from_this<VCM_CASStrip> {
public:
    static constexpr int kIEPHigh = 20;
    static constexpr int kSessionHigh = 20;
    static constexpr int kSessionMarkedHigh = 60;
    static constexpr int kVCMHigh = 40;
    static constexpr int kAfterHoursHigh = 75;
    static constexpr int16_t kChannelLevel10 = QuoteChannel::kLevel10;

    enum Panel : size_t { IEP = 0, CAS = 1, POS = 2, VCM = 3 };

    using SessionRows = std::array<std::optional<std::string>, 3>;

    // What the strip's screen is told, as the panels' texts; every call is optional. A row left unset keeps
    // the text it shows.
    class Listener {
    public:
        virtual ~Listener() = default;
        // Every assignment of `high`, also one that keeps the value.
        virtual void highDidChange(int /*high*/) {}
        virtual void panelHeightsDidChange() {}
        virtual void showCAS(const SessionRows& /*rows*/) {}
        virtual void showPOS(const SessionRows& /*rows*/) {}
        virtual void showVCM(const std::array<std::string, 4>& /*rows*/) {}
        // The indicative price's text, coloured by the price against the previous close.
        virtual void showIEP(const std::string& /*text*/, float /*price*/, float /*previousClose*/) {}
        // The four auction panels blank their values.
        virtual void removeData() {}
        virtual void showAfterHours(const std::array<std::string, 6>& /*values*/) {}
        // The after-hours panel comes onto (true) or leaves (false) the strip; leaving blanks it.
        virtual void afterHoursDidChange(bool /*shown*/) {}
    };

    struct Environment {
        // Required.
        std::shared_ptr<MarketDataPort> port;
        // Null: the port's full quote report.
        std::function<void(const std::string& code, std::weak_ptr<void> sender)> requestFullReport;
        // Null: the connect lists of the port's sector tree.
        std::function<bool(const std::string& code)> isTong;
        // Null: the organisation switch of `user`, then required (std::invalid_argument).
        std::function<bool()> isRemoveAService;
        // The signed-in user, which outlives the strip.
        const AppUser* user = nullptr;
    };

    static std::shared_ptr<VCM_CASStrip> create(Environment environment);
    ~VCM_CASStrip();

    void setListener(Listener* listener) { m_listener = listener; }

    const std::string& mStockCode() const { return m_stockCode; }
    int high() const { return m_high; }
    int CAShigh() const { return m_CAShigh; }
    int VCMhigh() const { return m_VCMhigh; }
    int VPIhigh() const { return m_VPIhigh; }
    // The panels' own heights: their creation heights until their first frames.
    int panelHeight(Panel panel) const { return m_panelHeights[panel]; }
    // The height a panel takes on screen: 0 until its first frame, so an untouched panel neither shows its
    // empty rows nor pushes the panels under it down.
    int shownHeight(Panel panel) const { return m_framed[panel] ? m_panelHeights[panel] : 0; }
    // Where a panel's top edge lies: IEP at the top, CAS and POS under it, VCM under the taller of those
    // two, so a closing-auction panel gone to 0 never lets it cover a pre-opening panel in force.
    int panelTop(Panel panel) const;
    bool isAfterHoursShown() const { return m_afterHoursShown; }

    void onItemChangeWithStockCode(const std::string& code);
    // The strip's view entering or leaving a window: subscribe and fetch, close and unsubscribe.
    void viewWillAppear();
    void viewWillDisappear();
    bool isSubscribed() const { return static_cast<bool>(m_subscription); }

    void play() { onUpdateCmd(); }
    void stop() { closeChannel(); }
    void onUpdateCmd();
    void requestFromServer();
    void openChannel();
    void closeChannel();
    void clean();

    void serverDidDisConnected() { stop(); }
    void willResetSystem() {
        stop();
        clean();
    }
    // Re-login and the end of a reset fetch again while the strip's view is in a window.
    void serverDidReLogin(bool inWindow) {
        if (inWindow) {
            play();
        }
    }
    void didResetSystem(bool inWindow) { serverDidReLogin(inWindow); }

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);
    void onReceiveTTFRAME_DATA_CAS(const RDSTTFRAME_DATA_CASResponse& frame);
    void onReceiveTTFRAME_DATA_POS(const RDSTTFRAME_DATA_POSResponse& frame);
    void onReceiveTTFRAME_DATA_VCM(const RDSTTFRAME_DATA_VCMResponse& frame);
    void onReceiveRDSTTFRAME_DATA_IEPVResponse(const RDSTTFRAME_DATA_IEPVResponse& frame);
    void onReceiveVEZ_SnapshotAfterHourTradeInfoResponse(const VEZ_SnapshotAfterHourTradeInfoResponse& reply);
    void reflshHeigh();
    void addAfterTradeInfoView();
    void removeAfterTradeInfoView();

private:
    explicit VCM_CASStrip(Environment environment);
    bool isOwnCode(const std::optional<std::string>& code) const;
    // Subscribes for the current code's session pushes and the after-hours trades.
    void listen();
    // The common step of the four auction frames: the panel's height and its slot.
    void setPanel(Panel panel, int& slot, int inForce);
    void setHigh(int high);

    std::shared_ptr<MarketDataPort> m_port;
    Environment m_environment;
    Listener* m_listener = nullptr;
    KQSubscription m_subscription;

    std::string m_stockCode;
    int m_high = 0;
    int m_CAShigh = 0;
    int m_VCMhigh = 0;
    int m_VPIhigh = 0;
    std::array<int, 4> m_panelHeights{kIEPHigh, kSessionHigh, kSessionHigh, kVCMHigh};
    std::array<bool, 4> m_framed{};
    bool m_afterHoursShown = false;
    KQSubscription m_channel;  // the level-10 channel of m_stockCode, from openChannel to closeChannel
};

}  // namespace kq
