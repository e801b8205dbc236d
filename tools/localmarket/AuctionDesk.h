#pragma once

#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kq::localmarket {

// The Hong Kong auction and volatility frames of a few stocks and the STAR-board stock's after-hours
// trading: the pre-opening session with its indicative equilibrium price, a volatility-control trigger on
// 00700, the closing auction, and after-hours fixed-price trading. Items data of types 18 (11048 closing
// auction), 30 (11074 pre-opening), 19 (11049 volatility control), 20 (11060 equilibrium price) and 26
// (10095 after hours) answer with the state now (a session only while in force); changes() gives the frames
// whose state changed, which the quote desk pushes on the security's channels.
//
// The schedule follows the exchanges' hours (pre-opening 09:00-09:30, closing auction 16:00-16:10, the
// trigger 10:15-10:20 and 14:00-14:05, after hours from 15:05 Shanghai time) or, with a cycle of N seconds,
// runs compressed from the start: pre-opening, trigger, closing auction, quiet, a quarter each; the
// after-hours data from the cycle's half on.
class AuctionDesk {
public:
    static constexpr int32_t kItemsCAS = 18;
    static constexpr int32_t kItemsVCM = 19;
    static constexpr int32_t kItemsIEP = 20;
    static constexpr int32_t kItemsAfterHours = 26;
    static constexpr int32_t kItemsPOS = 30;
    static constexpr int16_t kTypeCAS = 11048;
    static constexpr int16_t kTypeVCM = 11049;
    static constexpr int16_t kTypeIEP = 11060;
    static constexpr int16_t kTypePOS = 11074;
    static constexpr int16_t kTypeAfterHoursReply = 10095;
    static constexpr int16_t kTypeAfterHoursPush = 11073;
    static constexpr const char* kTriggerCode = "E00700";
    static constexpr const char* kStarCode = "B688888";
    static constexpr double kDefaultCycle = 0;

    // What is in force at one moment.
    struct State {
        bool preOpening = false;
        bool closingAuction = false;
        bool volatility = false;
        bool afterHours = false;
        bool operator==(const State&) const = default;
    };

    AuctionDesk(const SecurityUniverse& universe, const MarketSimulation& simulation,
                const MarketHours& hours);

    // Seconds of one compressed cycle; 0 follows the exchanges' hours.
    void setCycle(double seconds) { m_cycle = seconds; }
    double cycle() const { return m_cycle; }
    State stateNow() const;
    // The state `elapsed` seconds into a compressed cycle of `cycle` seconds.
    static State compressedState(double elapsed, double cycle);

    static bool handles(int32_t dataType);
    // Items-data frame (head included): one frame per listed code the desk serves.
    std::vector<Bytes> itemsData(int32_t dataType, ByteView frame) const;
    // Security index and frame for each frame whose state changed since the last call.
    std::vector<std::pair<size_t, Bytes>> changes();

    // The frames of one security now (without their reply count for after hours).
    Bytes sessionFrame(int16_t type, const std::string& code, bool inForce) const;
    Bytes volatilityFrame(const std::string& code, bool inForce) const;
    Bytes equilibriumFrame(const std::string& code, bool inForce) const;
    Bytes afterHoursRecord(const std::string& code, bool trading) const;

private:
    std::vector<std::string> auctionCodes() const;
    Bytes frameOf(int16_t type, const std::string& code, const State& state) const;
    MarketSimulation::Quote quoteOf(const std::string& code) const;

    const SecurityUniverse& m_universe;
    const MarketSimulation& m_simulation;
    const MarketHours& m_hours;
    std::atomic<double> m_cycle{kDefaultCycle};
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();

    std::mutex m_mutex;
    // (type, code) → in force, as last pushed; guarded by m_mutex.
    std::map<std::pair<int16_t, std::string>, bool> m_pushed;
};

}  // namespace kq::localmarket
