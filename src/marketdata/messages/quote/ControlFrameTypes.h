#pragma once

#include <cstdint>

namespace kq {

// The control frames of the market-data link, which have no reply class: the data service takes them whole.
struct ControlFrameTypes {
    // The account was signed in elsewhere (the private edition).
    static constexpr int16_t kForcedLogout = 30004;
    // The same for the public edition, with its guest record.
    static constexpr int16_t kKick = 11084;
    // A notice of the operator, and one of a broker.
    static constexpr int16_t kNotice = 11096;
    static constexpr int16_t kBrokerNotice = 11102;
};

}  // namespace kq
