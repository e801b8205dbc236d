#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace kq::localmarket {

// The broker queues of the Hong Kong securities: how the simulation lays a side out, and the broker-list
// request (15049) answered with both sides (15050). A side reads as the seats of the best price, then for
// each price behind it its marker (-n, n steps behind the best) and its seats, up to forty entries; a few
// levels only, so the tail stays empty, and now and then the undisclosed seat 32767 or a seat outside every
// published range, which no broker name covers.
class BrokerQueueDesk {
public:
    static constexpr int16_t kTypeRequest = 15049;
    static constexpr int16_t kTypeReply = 15050;
    static constexpr int16_t kUndisclosedSeat = 32767;
    // Just past the last published range of the broker-number file.
    static constexpr int16_t kUnlistedSeat = 1240;
    static constexpr size_t kMaxLevels = 5;
    // One seat in this many is undisclosed, and as many are unlisted; one price behind the best in this many
    // has no seats.
    static constexpr uint32_t kUndisclosedOdds = 30;
    static constexpr uint32_t kEmptyLevelOdds = 8;

    using Queue = std::array<int16_t, MarketSimulation::kQueueLength>;
    using Brokers = std::array<int16_t, MarketSimulation::kLevels>;

    // Lays out one side from the broker counts of its price levels, mostly with seats of the published
    // ranges.
    // Whether the security trades through the exchange's broker queue: the Hong Kong stocks, funds and
    // warrants; no index and no futures contract, which trade on the futures exchange without seats.
    static bool hasQueue(const SecurityUniverse::Security& security) {
        return security.exchange == SecurityUniverse::Exchange::HongKong && security.type != 'F' &&
               security.type != 'I';
    }
    static void fillQueue(Queue& queue, const Brokers& brokersPerLevel, std::mt19937& random);

    // The reply to a request frame (head included): both sides of a Hong Kong security; for any other code
    // the reply that carries no queue.
    static std::vector<Bytes> answer(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                     ByteView frame);
    static Bytes reply(std::string_view code, const Queue* bid, const Queue* ask);
};

}  // namespace kq::localmarket
