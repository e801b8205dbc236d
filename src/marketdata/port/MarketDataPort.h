#pragma once

#include "marketdata/port/BarsPort.h"
#include "marketdata/port/FilesPort.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"

#include <memory>
#include <string_view>

namespace kq {

// The one way a screen or a feature core reaches market data, by role: quotes and subscriptions, bars and
// ticks, reference and calendar look-ups, files. A screen or core that uses one role takes that role; this
// is for those that use several. Everything it hands out is a value the screen owns or an immutable record;
// the link, the send queue and the quote cache stay the service's own.
//
// No role has a default answer: a double that leaves one out does not compile, and one that answers
// nothing says so where it does.
class MarketDataPort : public QuotesPort, public BarsPort, public ReferencePort, public FilesPort {
public:
    ~MarketDataPort() override = default;
};

// The port a screen or a feed is made with (RequirePort.h: the same for one role of it).
std::shared_ptr<MarketDataPort> requirePort(std::shared_ptr<MarketDataPort> port, std::string_view who);

}  // namespace kq
