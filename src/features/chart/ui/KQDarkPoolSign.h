#pragma once

#include <memory>
#include <string>

namespace kq {

class KlineView;
class ReferencePort;

// The grey-market sign of a chart: on the security's grey-market day, the venue's operator label (the
// primary venue's when the venue has none) or, before the session opens, the session's times. Returns
// whether the sign is shown; on other days the chart is left as it is.
bool showDarkPoolSign(KlineView& view, const std::shared_ptr<ReferencePort>& manager,
                      const std::string& code);

}  // namespace kq
