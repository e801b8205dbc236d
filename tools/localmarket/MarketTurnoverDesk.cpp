/*
 * Sums the live quotes of Hong Kong securities into a market figure and its parts, and wraps them
 * in a reply frame. answer() reads the request and calls totals() only when a record is due.
 * Nothing is kept between calls.
 */
#include "localmarket/MarketTurnoverDesk.h"

#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"

namespace kq::localmarket {

using peers::FrameBuilder;

MarketTurnoverDesk::Totals MarketTurnoverDesk::totals(const SecurityUniverse& universe,
                                                      const MarketSimulation& simulation) {
    Totals totals;
    const auto& securities = universe.securities();
    for (size_t index = 0; index < securities.size(); ++index) {
        const auto& security = securities[index];
        // An index's turnover is its members' again.
        if (security.exchange != SecurityUniverse::Exchange::HongKong || security.type == 'I') continue;
        // Each call locks the simulation anew, so trades may land between two reads and the sum
        // need not belong to one instant.
        const float turnover = simulation.quote(index).turnover;
        totals.market += turnover;
        if (security.type == 'W') {
            totals.warrant += turnover;
        } else if (security.type == 'N') {
            totals.cbbc += turnover;
        } else {
            totals.stock += turnover;
        }
    }
    return totals;
}

std::vector<Bytes> MarketTurnoverDesk::answer(const SecurityUniverse& universe,
                                              const MarketSimulation& simulation, int32_t date,
                                              ByteView frame) {
    // A short frame gets no reply at all, while a full-length one for another group or kind gets a
    // reply with zero records.
    if (frame.size() < kRequestSize) return {};
    const auto group = Wire::at<uint8_t>(frame, 6);
    const int32_t stateType = Wire::int32At(frame, 7);
    const int16_t first = Wire::int16At(frame, 11);
    // There is only one record, so a request starting past 0 finds none.
    const bool hasRecord = group == 'E' && stateType == kStateTurnover && first == 0;
    FrameBuilder reply(kTypeReply);
    reply.u8(group).i32(stateType).i16(first).i16(hasRecord ? 1 : 0).i32(hasRecord ? 1 : 0);
    if (hasRecord) {
        const Totals t = totals(universe, simulation);
        reply.i32(date).f32(t.market).f32(t.stock).f32(t.warrant).f32(t.cbbc);
    }
    return {reply.build()};
}

}  // namespace kq::localmarket
