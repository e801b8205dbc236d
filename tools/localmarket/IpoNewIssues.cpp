#include "localmarket/IpoNewIssues.h"

#include "platform/Transliterator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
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

struct IssueRange {
    Issue issue;
    float rangeFloor;
};

// The four open for application first (their range's top as the price), then the seven waiting to list at
// their offer prices, over the range 3.00-6.00: both ends, each band and the midpoint, and one just inside
// the top band.
constexpr std::array<IssueRange, IpoNewIssues::kApplyCount + IpoNewIssues::kListingCount> kIssues = {{
    {{"海港新能源", "海港新能源", "Harbour New Energy", "HGXNY", 1000, 3.2f, 3}, 2.5f},
    {{"启明医疗科技", "啟明醫療科技", "Qiming Medical Technology", "QMYLKJ", 500, 6.0f, 4}, 4.8f},
    {{"云帆物流", "雲帆物流", "Yunfan Logistics", "YFWL", 2000, 2.5f, 0}, 2.0f},
    {{"嘉禾电力", "嘉禾電力", "Jiahe Power", "JHDL", 1000, 3.8f, 3}, 3.0f},
    {{"澜石生物", "瀾石生物", "Lanshi Biotech", "LSSW", 1000, 3.0f, 4}, 3.0f},
    {{"星桥半导体", "星橋半導體", "Xingqiao Semiconductor", "XQBDT", 500, 3.5f, 0}, 3.0f},
    {{"鹏程智造", "鵬程智造", "Pengcheng Smart Manufacturing", "PCZZ", 1000, 4.2f, 5}, 3.0f},
    {{"锦湾食品", "錦灣食品", "Jinwan Foods", "JWSP", 2000, 4.5f, 7}, 3.0f},
    {{"北辰数据", "北辰數據", "Beichen Data", "BCSJ", 500, 4.8f, 0}, 3.0f},
    {{"南岭矿业", "南嶺礦業", "Nanling Mining", "NLKY", 1000, 5.5f, 3}, 3.0f},
    {{"东岸文旅", "東岸文旅", "Dong'an Culture and Tourism", "DAWL", 1000, 6.0f, 2}, 3.0f},
}};

struct AShareText {
    const char* nameHans;
    const char* nameEn;
    const char* industry;
    const char* industryEn;
    const char* business;
    const char* businessEn;
};

// The A shares of the home lists that do not trade yet: two open for subscription, three to be issued, two
// waiting to list.
constexpr std::array<AShareText, IpoNewIssues::kAShareIssueCount> kAShareIssues = {{
    {"华晟精密", "Huasheng Precision", "通用设备", "General Equipment",
     "精密轴承及传动部件的研发、生产和销售",
     "Research, production and sale of precision bearings and transmission parts"},
    {"青禾农业", "Qinghe Agriculture", "农业", "Agriculture", "优质稻米及种子的育种、种植与销售",
     "Breeding, growing and sale of quality rice and its seeds"},
    {"蓝湾海洋", "Lanwan Marine", "船舶制造", "Shipbuilding", "海洋工程船舶及配套设备的设计与建造",
     "Design and building of offshore engineering vessels and their equipment"},
    {"云启软件", "Yunqi Software", "软件开发", "Software", "面向制造业的工业软件及云服务",
     "Industrial software and cloud services for manufacturers"},
    {"金石新材", "Jinshi New Materials", "化工新材料", "Chemical Materials",
     "高性能工程塑料及改性材料的生产与销售",
     "Production and sale of high-performance engineering plastics and modified materials"},
    {"康泰医药", "Kangtai Pharmaceutical", "医药制造", "Pharmaceuticals",
     "化学原料药及制剂的研发、生产和销售",
     "Research, production and sale of chemical ingredients and medicines"},
    {"瑞丰电气", "Ruifeng Electric", "电气设备", "Electrical Equipment",
     "输配电设备及智能电网产品的研发与制造",
     "Research and manufacture of power distribution equipment and smart-grid products"},
}};

constexpr AShareText kAShareListingToday = {
    "华辰智能",
    "Huachen Intelligent",
    "专用设备",
    "Special Equipment",
    "工业机器人及智能产线的研发、生产与销售",
    "Research, production and sale of industrial robots and smart production lines"};

// Shanghai codes from here up that no listed security holds.
constexpr int kFirstAShareNumber = 603901;

std::chrono::sys_days dayOf(int32_t date) {
    using namespace std::chrono;
    return sys_days{year_month_day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                                   day{static_cast<unsigned>(date % 100)}}};
}

// Codes from here up that no listed security holds.
constexpr int kFirstNumber = 2600;

}  // namespace

std::vector<SecurityUniverse::Security> IpoNewIssues::of(const SecurityUniverse& universe) {
    std::vector<SecurityUniverse::Security> issues;
    int number = kFirstNumber;
    for (const auto& [issue, rangeFloor] : kIssues) {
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

double IpoNewIssues::rangeFloorOf(size_t issue) {
    return issue < kIssues.size() ? std::round(static_cast<double>(kIssues[issue].rangeFloor) * 100) / 100
                                  : 0;
}

IpoNewIssues::Calendar IpoNewIssues::calendarOf(size_t issue, int32_t today) {
    if (issue < kApplyCount) {
        return {shifted(today, -2), shifted(today, 3), shifted(today, 6), shifted(today, 8)};
    }
    // Waiting to list: two a day from the day after tomorrow.
    const int listing = 2 + static_cast<int>((issue - kApplyCount) / 2);
    return {shifted(today, -6), shifted(today, -1), shifted(today, 1), shifted(today, listing)};
}

int32_t IpoNewIssues::shifted(int32_t date, int days) {
    using namespace std::chrono;
    const year_month_day moved{dayOf(date) + std::chrono::days{days}};
    return static_cast<int>(moved.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(moved.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(moved.day()));
}

std::string IpoNewIssues::dashed(int32_t date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

int IpoNewIssues::daysBetween(int32_t from, int32_t to) {
    return static_cast<int>((dayOf(to) - dayOf(from)).count());
}

std::vector<IpoNewIssues::AShareIssue> IpoNewIssues::aShares(const SecurityUniverse& universe) {
    std::vector<AShareIssue> issues;
    int number = kFirstAShareNumber;
    for (const AShareText& text : kAShareIssues) {
        std::string code;
        do {
            code = "B" + std::to_string(number++);
        } while (universe.find(code));
        AShareIssue issue;
        issue.security.code = code;
        issue.security.exchange = SecurityUniverse::Exchange::Shanghai;
        issue.security.nameHans = text.nameHans;
        issue.security.nameHant =
            Transliterator::transform("Hans-Hant", text.nameHans).value_or(text.nameHans);
        issue.security.nameEn = text.nameEn;
        issue.security.lot = 100;
        issue.industry = text.industry;
        issue.industryEn = text.industryEn;
        issue.business = text.business;
        issue.businessEn = text.businessEn;
        issues.push_back(std::move(issue));
    }
    return issues;
}

IpoNewIssues::AShareIssue IpoNewIssues::aShareListingToday(const SecurityUniverse& universe) {
    const AShareText& text = kAShareListingToday;
    AShareIssue issue;
    issue.industry = text.industry;
    issue.industryEn = text.industryEn;
    issue.business = text.business;
    issue.businessEn = text.businessEn;
    for (const auto& security : universe.securities()) {
        if (security.firstDay) {
            issue.security = security;
            return issue;
        }
    }
    // The first code after the issues' that no listed security holds.
    const auto issues = aShares(universe);
    int number = kFirstAShareNumber;
    std::string code;
    const auto taken = [&](const std::string& wanted) {
        return universe.find(wanted) || std::any_of(issues.begin(), issues.end(), [&](const AShareIssue& i) {
                   return i.security.code == wanted;
               });
    };
    do {
        code = "B" + std::to_string(number++);
    } while (taken(code));
    issue.security.code = code;
    issue.security.exchange = SecurityUniverse::Exchange::Shanghai;
    issue.security.nameHans = text.nameHans;
    issue.security.nameHant = Transliterator::transform("Hans-Hant", text.nameHans).value_or(text.nameHans);
    issue.security.nameEn = text.nameEn;
    issue.security.initials = "HCZN";
    issue.security.lot = 100;
    issue.security.previousClose = kAShareListingTodayPrice;
    issue.security.firstDay = true;
    return issue;
}

void IpoNewIssues::addTo(SecurityUniverse& universe) {
    universe.add(aShareListingToday(universe).security);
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
