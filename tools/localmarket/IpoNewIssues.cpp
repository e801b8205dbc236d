#include "localmarket/IpoNewIssues.h"

#include "platform/Transliterator.h"

#include <array>
#include <cmath>
#include <string>

namespace kq::localmarket {

namespace {

struct Issue {
    const char* nameHans;
    const char* nameHant;
    const char* nameEn;
    const char* initials;
    int32_t lot;
    float offerPrice;
    size_t sector;  // in the universe's sector table
};

// The three open for application first (their range's top as the price), then the seven waiting to list at
// the prices the IPO lists fix for them.
constexpr std::array<Issue, IpoNewIssues::kApplyCount + IpoNewIssues::kListingCount> kIssues = {{
    {"海港新能源", "海港新能源", "Harbour New Energy", "HGXNY", 1000, 3.2f, 3},
    {"启明医疗科技", "啟明醫療科技", "Qiming Medical Technology", "QMYLKJ", 500, 6.0f, 4},
    {"云帆物流", "雲帆物流", "Yunfan Logistics", "YFWL", 2000, 2.5f, 0},
    {"澜石生物", "瀾石生物", "Lanshi Biotech", "LSSW", 1000, 3.0f, 4},
    {"星桥半导体", "星橋半導體", "Xingqiao Semiconductor", "XQBDT", 500, 3.5f, 0},
    {"鹏程智造", "鵬程智造", "Pengcheng Smart Manufacturing", "PCZZ", 1000, 4.2f, 5},
    {"锦湾食品", "錦灣食品", "Jinwan Foods", "JWSP", 2000, 4.5f, 7},
    {"北辰数据", "北辰數據", "Beichen Data", "BCSJ", 500, 4.8f, 0},
    {"南岭矿业", "南嶺礦業", "Nanling Mining", "NLKY", 1000, 5.5f, 3},
    {"东岸文旅", "東岸文旅", "Dong'an Culture and Tourism", "DAWL", 1000, 6.0f, 2},
}};

// Codes from here up that no listed security holds.
constexpr int kFirstNumber = 2600;

}  // namespace

std::vector<SecurityUniverse::Security> IpoNewIssues::of(const SecurityUniverse& universe) {
    std::vector<SecurityUniverse::Security> issues;
    int number = kFirstNumber;
    for (const Issue& issue : kIssues) {
        std::string code;
        do {
            const std::string digits = std::to_string(number++);
            code = "E" + std::string(5 - digits.size(), '0') + digits;
        } while (universe.find(code));
        SecurityUniverse::Security security;
        security.code = code;
        security.exchange = SecurityUniverse::Exchange::HongKong;
        security.nameHans = issue.nameHans;
        // Written as the server's traditional replies write the simplified name.
        security.nameHant = Transliterator::transform("Hans-Hant", issue.nameHans).value_or(issue.nameHant);
        security.nameEn = issue.nameEn;
        security.initials = issue.initials;
        security.lot = issue.lot;
        security.previousClose = issue.offerPrice;
        security.sector = issue.sector;
        issues.push_back(std::move(security));
    }
    return issues;
}

int64_t IpoNewIssues::applicationAmount(int64_t shares, int64_t priceTenThousandths) {
    return (shares * priceTenThousandths * kChargesPerMillion / 1'000'000 + 50) / 100 * 100;
}

double IpoNewIssues::entryFee(int32_t lot, double price) {
    // The price in whole cents, as the broker's offer carries it.
    const auto cents = static_cast<int64_t>(std::llround(price * 100));
    return static_cast<double>(applicationAmount(lot, cents * 100)) / 10000.0;
}

}  // namespace kq::localmarket
