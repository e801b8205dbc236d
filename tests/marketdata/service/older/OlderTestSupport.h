#pragma once

// What the older manager's tests share: a subscriber that records what it hears, a model with a few Hong Kong
// stocks, and pushed frames written field by field from their layouts.

#include "VEZProxyTest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <mutex>
#include <string>
#include <vector>

namespace kq::test {

// Records "<callback>:<code>" for every callback it hears, from any thread.
class OlderSubscriber : public VEZDataManagerDelegate {
public:
    void onReceiveL10Data(const Report&, const std::string& code) override { note("L10:" + code); }
    void onReceiveLastSnapShot(const Report&, const std::string& code) override { note("snapshot:" + code); }
    void onReceiveTickData(const TickList&, const std::string& code) override { note("ticks:" + code); }
    void onReceiveNewTickData(const Tick& tick, float, const std::string& code) override {
        note("tick" + std::to_string(tick ? tick->tickId() : -1) + ":" + code);
    }
    void onReceiveTTFRAME_DATA_BID_ASK_1(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>&, float,
                                         const std::string& code) override {
        note("L1:" + code);
    }
    void onReceiveBrokerList(const std::shared_ptr<VEZItemBrokersListResponse>&,
                             const std::string& code) override {
        note("brokers:" + code);
    }
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>&) override { note("response"); }

    std::vector<std::string> heard() const {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }
    size_t count(const std::string& what) const {
        const auto all = heard();
        return static_cast<size_t>(std::count(all.begin(), all.end(), what));
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_heard.clear();
    }

private:
    void note(std::string what) {
        std::lock_guard lock(m_mutex);
        m_heard.push_back(std::move(what));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_heard;  // guarded by m_mutex
};

// A Hong Kong market holding `codes`.
inline std::shared_ptr<CMarketGroup> modelWith(const std::vector<std::string>& codes, const TempDir& data) {
    auto group = std::make_shared<CMarketGroup>();
    group->addMarketWithType('E', data.path().string(), "HK");
    const auto market = group->findMarketWithType('E');
    for (const auto& code : codes) {
        market->addToStockCopyFromStock(code, CStock::create());
    }
    return group;
}

inline constexpr int32_t kToday = 20261217;

// Best bid and ask with quantities (11012, 41 bytes): date, time, code[11], bid, bid quantity, ask, ask
// quantity, then two broker counts.
inline Bytes bidAsk1(const std::string& code, float bid, int32_t date = kToday) {
    return peers::FrameBuilder(11012)
        .i32(date)
        .i32(93000)
        .fixedText(code, 11)
        .f32(bid)
        .f32(1000)
        .f32(bid + 0.2f)
        .f32(2000)
        .build();
}

// A pushed trade tick (11040, 39 bytes): date, time in two-second units, code[11], type, price, shares,
// turnover, tick id, side.
inline Bytes tickPush(const std::string& code, uint16_t tickId) {
    return peers::FrameBuilder(11040)
        .i32(kToday)
        .u16(static_cast<uint16_t>(16200 + tickId))
        .fixedText(code, 11)
        .u8(' ')
        .f32(350.0f)
        .i32(100)
        .f32(35000.0f)
        .u16(tickId)
        .u8(0)
        .build();
}

// The broker queue push (11018) with nothing queued.
inline Bytes brokersPush(const std::string& code) {
    return peers::FrameBuilder(11018).i32(kToday).i32(93000).fixedText(code, 11).bytes(Bytes(64, 0)).build();
}

}  // namespace kq::test
