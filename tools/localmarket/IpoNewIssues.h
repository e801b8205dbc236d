#pragma once

#include "localmarket/SecurityUniverse.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kq::localmarket {

// The Hong Kong shares on offer and waiting to list: securities of their own, with codes no listed security
// of the universe holds, kept out of the universe itself, so that no quote or day bar answers for them
// before they list; the security master names them (listing after today), so a search finds them. The IPO
// centre's lists and briefs and the broker's IPO tab name the same ones: the first kApplyCount are open for
// application, the next kListingCount wait for their first day. Each carries its offer price as
// `previousClose` (for the ones still open, the top of the range), and each runs to a calendar about the
// market's today, which the centre's rows and briefs and the broker's offers all read.
//
// The A shares open for subscription, still to be issued and waiting to list are issues of their own too,
// with codes no listed security holds, so that none of them trades before its listing day.
class IpoNewIssues {
public:
    static constexpr size_t kApplyCount = 4;
    static constexpr size_t kListingCount = 7;

    static std::vector<SecurityUniverse::Security> of(const SecurityUniverse& universe);
    // The bottom of the offer price range of issue `issue`; its top is its `previousClose`.
    static double rangeFloorOf(size_t issue);

    // An issue's days, yyyymmdd: its application period, the day of its result and its first trading day.
    struct Calendar {
        int32_t start = 0;
        int32_t end = 0;
        int32_t result = 0;
        int32_t listing = 0;
    };
    // The calendar of Hong Kong issue `issue` about `today`: the ones open for application opened two days
    // ago and close in three; the ones waiting to list closed yesterday and list within days.
    static Calendar calendarOf(size_t issue, int32_t today);
    // `date` (yyyymmdd) moved by `days` calendar days.
    static int32_t shifted(int32_t date, int days);
    // `date` (yyyymmdd) written "yyyy-MM-dd".
    static std::string dashed(int32_t date);
    // The days from `from` to `to`, both yyyymmdd.
    static int daysBetween(int32_t from, int32_t to);

    // An A-share issue: its security (not listed yet) with the industry and business its brief tells.
    struct AShareIssue {
        SecurityUniverse::Security security;
        std::string industry;
        std::string industryEn;
        std::string business;
        std::string businessEn;
    };
    static constexpr size_t kAShareIssueCount = 7;
    static std::vector<AShareIssue> aShares(const SecurityUniverse& universe);
    // The A share whose first trading day is today: a stock of its own (Security::firstDay), at its issue
    // price; the universe's own once addTo has added it.
    static constexpr float kAShareListingTodayPrice = 12.36f;
    static AShareIssue aShareListingToday(const SecurityUniverse& universe);
    static void addTo(SecurityUniverse& universe);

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
