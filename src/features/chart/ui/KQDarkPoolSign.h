#pragma once

#include <memory>
#include <string>

namespace kq {

class MarketDataPort;
class KlineView;

// The grey-market sign of a chart: on the security's grey-market day, the venue's operator label (the
// primary venue's when the venue has none) or, before the session opens, the session's times. Returns
// whether the sign is shown; on other days the chart is left as it is.
bool showDarkPoolSign(KlineView& view, const std::shared_ptr<MarketDataPort>& manager,
                      const std::string& code);

}  // namespace kq
