#pragma once

#include "localmarket/SecurityUniverse.h"

#include <cstddef>
#include <cstdint>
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

    // Brokerage 1%, levy 0.0027%, exchange fee 0.005%: what an applicant pays on top of the shares' price.
    static constexpr int64_t kChargesPerMillion = 1'010'077;
    // What `shares` at `price` cost an applicant with the charges, rounded to the cent, in ten-thousandths of
    // a dollar as the broker's books keep money: the broker's application form, its tiers and the IPO
    // centre's entry fee all take it from here.
    static int64_t applicationAmount(int64_t shares, int64_t priceTenThousandths);
    // The entry fee of one lot at `price`, in dollars.
    static double entryFee(int32_t lot, double price);
};

}  // namespace kq::localmarket
