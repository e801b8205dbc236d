/*
 * Fills simulated broker queues and encodes them into reply frames. fillQueue writes one side from
 * random draws; answer looks up the requested code, takes both sides from the simulation's quote
 * and passes them to reply, which writes the same number of entries with or without a queue. The
 * desk holds no state of its own: the generator, the securities and the simulation come from the
 * caller.
 */
#include "localmarket/BrokerQueueDesk.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>

namespace kq::localmarket {
namespace {

// The request: head, 33 zero bytes, the language at 39, the code at 41. The reply: head, 35 bytes, the code
// at 41, the queue marker at 52 (-1: no queue), then forty bid and forty ask entries.
constexpr size_t kRequestCodeOffset = 41;
constexpr size_t kReplyLeadingZeros = 35;
constexpr int32_t kQueueMarker = 0;
constexpr int32_t kNoQueueMarker = -1;
// Ties the literal in the header to the broker data: if the broker count moves the end of the
// ranges, the build stops until kUnlistedSeat follows.
static_assert(BrokerQueueDesk::kUnlistedSeat == DataRootWriter::brokerNumber(DataRootWriter::kBrokerCount));

}  // namespace

void BrokerQueueDesk::fillQueue(Queue& queue, const Brokers& brokersPerLevel, std::mt19937& random) {
    queue.fill(0);
    const size_t levels = 1 + random() % kMaxLevels;
    size_t at = 0;
    for (size_t level = 0; level < levels && at < queue.size(); ++level) {
        if (level > 0) {
            queue[at++] = static_cast<int16_t>(-static_cast<int>(level));
            // The marker is already written, so a price without seats still counts as a step, for
            // example -1 followed directly by -2.
            if (random() % kEmptyLevelOdds == 0) continue;
        }
        // A count of zero or less still gives one seat.
        const auto count = static_cast<size_t>(std::max<int16_t>(brokersPerLevel[level], 1));
        for (size_t i = 0; i < count && at < queue.size(); ++i) {
            // The same draws for every seat, so that the rest of the simulation runs as before.
            const uint32_t draw = random() % kUndisclosedOdds;
            if (draw == 0) {
                queue[at++] = kUndisclosedSeat;
                continue;
            }
            const int broker = static_cast<int>(random() % DataRootWriter::kBrokerCount);
            const int seat = DataRootWriter::brokerNumber(broker) + static_cast<int>(random() % 10);
            // On draw 1 the computed seat is discarded, but its two random numbers are used up, so
            // the sequence continues as after an ordinary seat.
            queue[at++] = draw == 1 ? kUnlistedSeat : static_cast<int16_t>(seat);
        }
    }
}

std::vector<Bytes> BrokerQueueDesk::answer(const SecurityUniverse& universe,
                                           const MarketSimulation& simulation, ByteView frame) {
    const std::string code = Wire::textAt(frame, kRequestCodeOffset, kCodeWidth);
    const auto* security = universe.find(code);
    if (!security || !hasQueue(*security)) {
        return {reply(code, nullptr, nullptr)};
    }
    // The index is the distance from the start of the vector, so find must point into securities()
    // and the simulation must number its securities in the same order.
    const auto quote = simulation.quote(static_cast<size_t>(security - universe.securities().data()));
    return {reply(security->code, &quote.bidQueue, &quote.askQueue)};
}

Bytes BrokerQueueDesk::reply(std::string_view code, const Queue* bid, const Queue* ask) {
    peers::FrameBuilder frame(kTypeReply);
    frame.bytes(Bytes(kReplyLeadingZeros, 0)).fixedText(code, kCodeWidth);
    frame.i32(bid && ask ? kQueueMarker : kNoQueueMarker);
    for (const Queue* side : {bid, ask}) {
        for (size_t i = 0; i < MarketSimulation::kQueueLength; ++i)
            frame.i16(side ? (*side)[i] : 0);
    }
    return frame.build();
}

}  // namespace kq::localmarket
