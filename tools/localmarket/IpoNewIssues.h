#pragma once

#include "localmarket/SecurityUniverse.h"

#include <cstddef>
#include <vector>

namespace kq::localmarket {

// The Hong Kong shares on offer and waiting to list: securities of their own, with codes no listed security
// of the universe holds, kept out of the universe itself, so that no quote or day bar answers for them
// before they list; the security master names them (listing after today), so a search finds them. The IPO
// centre's lists and briefs and the broker's IPO tab name the same ones: the first kApplyCount are open for
// application, the next kListingCount wait for their first day. Each carries its offer price as
// `previousClose` (for the ones still open, the top of the range).
class IpoNewIssues {
public:
    static constexpr size_t kApplyCount = 3;
    static constexpr size_t kListingCount = 7;

    static std::vector<SecurityUniverse::Security> of(const SecurityUniverse& universe);
};

}  // namespace kq::localmarket
