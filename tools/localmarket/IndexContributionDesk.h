#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

namespace kq::localmarket {

// How much each constituent moves the Hang Seng ("EHSI") and China Enterprises ("EHSCEI") indices (12122 →
// 12123): the members of the universe's index blocks, each contributing its change against the previous
// close, weighted by its price, in index points; the last minute's share a tenth of it. Any other code gets
// an empty list.
class IndexContributionDesk {
public:
    static constexpr int16_t kTypeRequest = 12122;
    static constexpr int16_t kTypeReply = 12123;

    // The reply to a request frame (head included).
    static std::vector<Bytes> answer(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                     ByteView frame);
};

}  // namespace kq::localmarket
