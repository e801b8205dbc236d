#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/service/DispatchObject.h"
#include "marketdata/service/older/HandleResult.h"
#include "marketdata/service/older/VEZDataManagerDelegate.h"

namespace kq {

// The older data manager's registry of everybody who waits for or listens to market data: completion handles
// that merge identical requests, channel subscriptions counted per code and channel, and one-shot listeners
// for the next reply of one type and code. A callback invoked on the registry is passed on to the subscribers
// of its code (every subscriber when it carries none), once per matching entry.
//
// Threads: any. The lists are guarded by one lock, which is never held while a completion, subscriber or
// listener is called: the registry takes out what is due under the lock and calls it afterwards, so a
// subscriber may call the registry again, and a handle or listener taken out once cannot fire a second time
// when a reply and its time-out race.
class DispatchManager : public VEZDataManagerDelegate {
public:
    using Selector = HandleResult::Selector;
    using Sender = std::shared_ptr<VEZDataManagerDelegate>;

    DispatchManager() = default;
    DispatchManager(const DispatchManager&) = delete;
    DispatchManager& operator=(const DispatchManager&) = delete;

    // --- Completion handles

    // True (send the request) when no handle of the same kind and code was waiting. The handle is added
    // unless
    // an equal one is already there.
    bool addHandle(HandleResult handle);
    // A handle of the same kind and code waits (any sender).
    bool hasRequestFromServer(const HandleResult& handle) const;
    bool containsObject(const HandleResult& handle) const;
    // Completes every waiting handle of the kind and code, in registration order, with `reply` (may be null)
    // and drops them; true when there was one.
    bool onCommandWithSelector(Selector selector, const std::string& stockCode,
                               const HandleResult::Reply& reply);
    bool onCommandFailureWithSelector(Selector selector, const std::string& stockCode);

    // --- Channel subscriptions

    // True when this is the first entry of the code and type; the entry is added unless an equal one is
    // there.
    bool addObject(const Sender& sender, const std::string& stockCode, int16_t protocolType);
    // Removes the sender's equal entries; true when no entry of the code and type is left.
    bool removeObject(const Sender& sender, const std::string& stockCode, int16_t protocolType);
    // Any entry of the code and type, including ones whose subscriber has gone.
    bool hasSubscribleChannel(int16_t protocolType, const std::string& stockCode) const;

    // --- One-shot listeners

    // Adds the listener unless an equal one waits; true when no channel entry of the code and type exists.
    bool subscribProtocolType(int16_t protocolType, const std::string& stockCode, const Sender& sender);
    // The listeners of that type and code receive the reply and are dropped; listeners whose subscriber has
    // gone
    // are dropped on the way.
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response, int64_t type,
                           const std::string& stockCode);

    // Forgets every handle, entry and listener without calling any.
    void clean();

    size_t handleCount() const;
    size_t dispatchObjectCount() const;
    size_t subscriberCount() const;

    // --- VEZDataManagerDelegate: forwarded to the subscribers

    void onReceiveTickData(const TickList& ticks, const std::string& stockCode) override;
    void onReceiveNewTickData(const Tick& tick, float prevClose, const std::string& stockCode) override;
    void onReceiveL10Data(const Report& report, const std::string& stockCode) override;
    void onReceiveLastSnapShot(const Report& report, const std::string& stockCode) override;
    void onReceiveBrokerList(const std::shared_ptr<VEZItemBrokersListResponse>& list,
                             const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_1(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>& message,
                                         float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
        const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>& message, float prevClose,
        const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_BID_ASK_10(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>& message,
                                          float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_SHARE_TURNOVER(
        const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>& message, float prevClose,
        const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>& message,
                                            float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_DOUBLE(const std::shared_ptr<VEZ_TTFRAME_DATA_DOUBLE_Response>& message,
                                      float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_FLOAT(const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>& message,
                                     float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_INT(const std::shared_ptr<VEZ_TTFRAME_DATA_INT_Response>& message,
                                   float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_ZQXX(const std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse>& message,
                                    const std::string& stockCode) override;
    void onReceiveComboSeries_PushItemData(const std::shared_ptr<VEZ_VAZFrame_PushItemData>& message,
                                           float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_NIGHTTRADE(const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& message,
                                          float prevClose, const std::string& stockCode) override;
    void onReceiveTTFRAME_DATA_NightTrade_Status(
        const std::shared_ptr<VEZ_NightTrade_Status_Response>& message) override;

private:
    struct Entry {
        DispatchObject object;
        std::weak_ptr<VEZDataManagerDelegate> delegate;
    };
    using Call = std::function<void(VEZDataManagerDelegate&)>;

    static Entry entryOf(const Sender& sender, const std::string& stockCode, int16_t protocolType);
    static bool contains(const std::vector<Entry>& list, const Entry& entry);
    // Passes `call` to the subscribers of `stockCode`, or of every entry when it is null.
    void forward(const std::optional<std::string>& stockCode, const Call& call);
    std::vector<HandleResult> takeHandlesLocked(Selector selector, const std::string& stockCode);

    mutable std::mutex m_mutex;
    std::vector<HandleResult> m_handles;   // guarded by m_mutex
    std::vector<Entry> m_dispatchObjects;  // guarded by m_mutex
    std::vector<Entry> m_subscribers;      // guarded by m_mutex
};

}  // namespace kq
