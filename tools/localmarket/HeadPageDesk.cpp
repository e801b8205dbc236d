/*
 * Serves generated market pages as JSON over HTTP. The constructor fills one set of securities
 * that no method changes afterwards, so the request handlers only read. addRoutes binds each path
 * to a method that builds a whole reply; headPage picks its sections by market, and the sections
 * that list securities select them from the set and turn each into a row with stockRow or rankRow.
 * Current prices are not stored: priceOf computes them from the security and the system clock.
 * Trading states, the status time and the quotas follow the shared market clocks instead.
 */
#include "localmarket/HeadPageDesk.h"

#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/StatusBarIndices.h"
#include "peers/HttpApiPeer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <span>

namespace kq::localmarket {

namespace {

using nlohmann::json;
using peers::HttpApiPeer;

// Counted per exchange, so the section that covers Shanghai and Shenzhen can hold eight rows.
constexpr size_t kIndexRows = 4;
// Also sent as text in the "cn" field of the sort lists, so a change here alters both the rankings
// and that field.
constexpr size_t kRankRows = 10;
// One limit for the blocks of all families together, not for each family.
constexpr size_t kHotBlocks = 6;
// How far a price drifts from its previous close, at most.
constexpr double kDriftRange = 0.06;

// The envelope shared by the public reply methods, which return through here, so a direct caller
// sees the same shape as an HTTP client.
json reply(json data) {
    return json{{"result", 1}, {"msg", ""}, {"data", std::move(data)}};
}

HttpApiPeer::Reply asReply(const json& body) {
    return HttpApiPeer::json(body.dump());
}

// Keeps trailing zeros, which a json number would lose: 5 goes out as "5.00".
std::string twoDecimals(double value) {
    return fmt::format("{:.2f}", value);
}

}  // namespace

// The three additions come after generate because they extend the set it returns. The clocks are
// dereferenced without a check whenever a state, a time or a quota is built, so hours must not be
// null.
HeadPageDesk::HeadPageDesk(uint32_t seed, std::shared_ptr<const MarketHours> hours)
    : m_universe(SecurityUniverse::generate(seed)), m_hours(std::move(hours)) {
    KeyFigureSecurities::addTo(m_universe);
    RelatedWarrants::addTo(m_universe);
    StatusBarIndices::addTo(m_universe);
}

// The handlers capture this as a plain pointer, so the desk has to outlive the server's use of
// these routes. Replies are built anew on each request, which is what lets prices and states move
// between two calls.
void HeadPageDesk::addRoutes(peers::HttpTestServer& server) const {
    for (const std::string_view market : kMarkets) {
        // The captured market is a view of a constant in kMarkets, so it stays valid after the
        // loop has ended.
        server.route("GET", std::string(kPricePrefix) + std::string(market) + std::string(kIndexSuffix),
                     [this, market](const HttpApiPeer::Request&) { return asReply(headPage(market)); });
    }
    // The empty name selects the connect-through branch of headPage; it is not among kMarkets and
    // so gets its route here.
    server.route("GET", std::string(kConnectPath),
                 [this](const HttpApiPeer::Request&) { return asReply(headPage("")); });
    server.route("GET", std::string(kMarketStatusPath),
                 [this](const HttpApiPeer::Request&) { return asReply(marketStatus()); });
    server.route("POST", std::string(kCBBCStreetPath),
                 [this](const HttpApiPeer::Request&) { return asReply(cbbcStreet()); });
    server.route("POST", std::string(kBBIStatisticsPath), [this](const HttpApiPeer::Request& request) {
        // With exceptions turned off, a malformed body parses to a discarded value, which is not
        // an object, so it ends as the empty market, just as a missing or non-text field does.
        // contains must come before the subscripts: body is const, and reading an absent key of a
        // const json object is undefined behaviour.
        const json body = json::parse(request.body, nullptr, false);
        const auto market = body.is_object() && body.contains("market") && body["market"].is_string()
                                ? body["market"].get<std::string>()
                                : std::string();
        return asReply(bbiStatistics(market));
    });
}

// Each branch lists its sections in the order they go out. The names are compared exactly, so a
// market that should get its own page needs a branch here as well as an entry in kMarkets.
json HeadPageDesk::headPage(std::string_view market) const {
    json sections = json::array();
    if (market == "mkt_hk") {
        sections = {indexSection({Exchange::HongKong}),
                    hotBlocksSection(),
                    rankSection(Exchange::HongKong, true),
                    rankSection(Exchange::HongKong, false),
                    ahSection(),
                    sortListSection("lk_gg", Exchange::HongKong),
                    sortListSection("lk_gjqh", Exchange::HongKong),
                    cbbcSection("LK_CBBC")};
    } else if (market == "mkt_us") {
        sections = {indexSection({Exchange::US}), hotBlocksSection(), rankSection(Exchange::US, true),
                    rankSection(Exchange::US, false), sortListSection("lk_gg", Exchange::US)};
    } else if (market == "mkt_hs") {
        sections = {indexSection({Exchange::Shanghai, Exchange::Shenzhen}), hotBlocksSection(),
                    rankSection(Exchange::Shanghai, true), rankSection(Exchange::Shenzhen, true),
                    sortListSection("lk_gg", Exchange::Shanghai)};
    } else if (market == "mkt_hgt" || market == "mkt_sgt") {
        const Exchange exchange = market == "mkt_hgt" ? Exchange::Shanghai : Exchange::HongKong;
        sections = {indexSection({exchange}), quotaSection(), rankSection(exchange, true), ahSection()};
    } else if (market.empty()) {
        // The connect-through page: both sides' indices in two sections, the quotas, the pairs.
        sections = {indexSection({Exchange::HongKong}),
                    indexSection({Exchange::Shanghai, Exchange::Shenzhen}),
                    quotaSection(),
                    ahSection(),
                    rankSection(Exchange::HongKong, true),
                    cbbcSection("lk_CBBC")};
    } else {
        // Reached by "mkt_glob", "mkt_other" and any unrecognised name: a page of index rows
        // alone, the US ones first, and never an error.
        sections = {indexSection({Exchange::US, Exchange::HongKong})};
    }
    // The states go out in full here, whereas marketStatus drops two of the letters.
    return reply(json{{"sections", std::move(sections)}, {"mkt_sta", marketStates()}});
}

json HeadPageDesk::marketStatus() const {
    // One reading of the clock supplies both date and time, so they cannot straddle midnight. The
    // date is packed as year, month and day digits and taken apart by division; 34230 seconds
    // gives 34230 / 3600 = 9, 34230 / 60 % 60 = 30 and 34230 % 60 = 30, hence 09:30:30.
    const auto now = m_hours->now(Exchange::HongKong);
    const int32_t seconds = now.secondsOfDay;
    const std::string time =
        fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", now.date / 10000, now.date / 100 % 100,
                    now.date % 100, seconds / 3600, seconds / 60 % 60, seconds % 60);
    // marketStates returns a fresh object, so erasing and adding keys here leaves the head pages
    // as they are.
    json states = marketStates();
    states.erase("F");
    states.erase("X");
    states["hkdelay"] = "15";
    return reply(json{{"time", time}, {"mkt_sta", std::move(states)}});
}

// Takes the two Hong Kong stocks that have risen most, or fewer if there are not as many, and lays
// five price bands around each. The counts are formulas of the band alone, so they are the same
// for both underlyings.
json HeadPageDesk::cbbcStreet() const {
    json list = json::array();
    for (const Security* underlying : byChange(Exchange::HongKong, true, 2)) {
        // This is the current drifting price, on which the bands are centred; the previous close
        // goes out separately as "IndexPrvClose".
        const double close = priceOf(*underlying);
        json rows = json::array();
        // The bands run from 2% below to 2% above the price. Bulls grow from 40 to 40 + 4 * 13 =
        // 92 while bears shrink from 90 to 90 - 4 * 17 = 22, so both stay positive; widening the
        // range would soon take the bears below zero.
        for (int band = -2; band <= 2; ++band) {
            const int bulls = 40 + (band + 2) * 13;
            const int bears = 90 - (band + 2) * 17;
            rows.push_back(json{{"jl", twoDecimals(close * (1.0 + band * 0.01))},
                                {"N_ZS", std::to_string(bulls)},
                                {"N_JH", twoDecimals(bulls * 0.37)},
                                {"X_ZS", std::to_string(bears)},
                                {"X_JH", twoDecimals(bears * 0.41)}});
        }
        list.push_back(json{{"block", underlying->code},
                            {"name", underlying->nameHans},
                            {"more", "1"},
                            {"list", json{{"IndexPrvClose", twoDecimals(underlying->previousClose)},
                                          {"data", std::move(rows)}}}});
    }
    return reply(json{{"type", "lk_CBBC"}, {"name", "牛熊街货"}, {"list", std::move(list)}});
}

// The standard promises equal hashes for equal text only within one run of the program, so the
// figures repeat between requests but should not be written into a test as constants.
json HeadPageDesk::bbiStatistics(std::string_view market) const {
    // Days to expiry and contracts expiring then, drawn from the market text so each market has its own.
    const size_t salt = std::hash<std::string_view>{}(market);
    json bull = json::array();
    json bear = json::array();
    // Gives the days 1, 8, 15, 22 and 29. Each shift exposes other bits of the hash, so the counts
    // vary along the list; the remainders keep bulls within 20 to 99 and bears within 10 to 79.
    for (int days = 1; days <= 30; days += 7) {
        bull.push_back(json::array({days, 20 + static_cast<int>((salt >> days) % 80)}));
        bear.push_back(json::array({days, 10 + static_cast<int>((salt >> (days + 3)) % 70)}));
    }
    return reply(json{{"bull", std::move(bull)}, {"bear", std::move(bear)}});
}

// The clock is cut to whole minutes, so repeated calls for a security agree within a minute.
// Nothing here looks at the trading phase: prices keep moving while a market is closed.
double HeadPageDesk::priceOf(const Security& security) const {
    // A steady walk per security: the phase comes from the code, the motion from the minute.
    const auto minutes =
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // 999 / 159 is about 6.28, so the phases spread over one full turn of the sine and securities
    // do not move in step. Dividing the minutes by 30 makes one swing last about 188 minutes.
    const double phase = static_cast<double>(std::hash<std::string>{}(security.code) % 1000) / 159.0;
    const double drift = kDriftRange * std::sin(phase + static_cast<double>(minutes) / 30.0);
    // A previous close of 100 moves between 94 and 106 before it is put on the exchange's price
    // grid.
    return SecurityUniverse::onGrid(security.exchange, security.previousClose * (1.0 + drift));
}

// The figures go out as text here, unlike in rankRow. There is no intraday series behind a row, so
// the high and low are simply the larger and smaller of the price and the previous close.
json HeadPageDesk::stockRow(const Security& security) const {
    const double price = priceOf(security);
    const double close = security.previousClose;
    const double change = price - close;
    // Without a positive previous close there is nothing to divide by, and the row shows "0.00%".
    const std::string ratio = twoDecimals(close > 0 ? change / close * 100.0 : 0.0) + "%";
    // Volume grows with the size of the move, and the lot term keeps it above zero for an unmoved
    // price. A change of 0.50 with a lot of 100 gives 500000 + 10000 = 510000.
    const auto volume = static_cast<int64_t>(std::fabs(change) * 1.0e6) + security.lot * 100;
    return json{{"code", security.code},
                {"name", security.nameHans},
                {"type", std::string(1, security.type)},
                {"xj", twoDecimals(price)},
                {"zd", twoDecimals(change)},
                {"zdf", ratio},
                {"hs", twoDecimals(std::fabs(change) / std::max(close, 0.01))},
                {"ze", std::to_string(volume * static_cast<int64_t>(price))},
                {"gx", ""},
                {"org", ""},
                {"market", std::string(MarketHours::nameOf(security.exchange))},
                {"jk", twoDecimals(close)},
                {"zs", twoDecimals(close)},
                {"msje", ""},
                {"hi", twoDecimals(std::max(price, close))},
                {"lo", twoDecimals(std::min(price, close))},
                {"zf", twoDecimals(std::fabs(change) / std::max(close, 0.01) * 100.0)},
                {"sy", ""},
                {"zx", ""},
                {"zl", std::to_string(volume)},
                {"sz", ""},
                {"lot", std::to_string(security.lot)}};
}

// Rounding is done by scaling: a rise from 10.00 to 10.50 is 0.05, times 10000 is 500, over 100 is
// 5.0 percent with two decimals kept. An unchanged price counts as up in "flag".
json HeadPageDesk::rankRow(const Security& security) const {
    const double price = priceOf(security);
    const double close = security.previousClose;
    // Prices and ratios go out as numbers here, as the ranking service writes them.
    return json{{"code", security.code},
                {"name", security.nameHans},
                {"type", std::string(1, security.type)},
                {"xj", std::round(price * 1000.0) / 1000.0},
                {"zdf", close > 0 ? std::round((price - close) / close * 10000.0) / 100.0 : 0.0},
                {"flag", price >= close ? "1" : "0"},
                {"ze", std::to_string(static_cast<int64_t>(price * security.lot * 1000))}};
}

// The order is relative: the falling list starts with the lowest ratio even when all stocks are
// up. count is an upper limit, and a short exchange gives a shorter list. The pointers come from
// m_universe, so they are good only while the desk lives.
std::vector<const SecurityUniverse::Security*> HeadPageDesk::byChange(Exchange exchange, bool rising,
                                                                      size_t count) const {
    std::vector<const Security*> stocks;
    for (const Security* security : m_universe.ofExchange(exchange)) {
        // The check on the previous close also protects the division in ratio below.
        if (security->type == 'A' && security->previousClose > 0) stocks.push_back(security);
    }
    const auto ratio = [this](const Security* s) { return priceOf(*s) / s->previousClose; };
    // A stable sort leaves stocks with equal ratios in the order of the universe, so ties do not
    // reshuffle between requests.
    std::stable_sort(stocks.begin(), stocks.end(), [&](const Security* a, const Security* b) {
        return rising ? ratio(a) > ratio(b) : ratio(a) < ratio(b);
    });
    if (stocks.size() > count) stocks.resize(count);
    return stocks;
}

json HeadPageDesk::indexSection(const std::vector<Exchange>& exchanges) const {
    json list = json::array();
    for (const Exchange exchange : exchanges) {
        // Starts again for each exchange, so the first one cannot use up the rows of the next.
        size_t taken = 0;
        for (const Security* security : m_universe.ofExchange(exchange)) {
            if (security->type != 'I' || taken == kIndexRows) continue;
            list.push_back(stockRow(*security));
            ++taken;
        }
    }
    return json{{"type", "lk_idx"}, {"name", "指数"}, {"list", std::move(list)}};
}

// Takes the first six usable blocks in the order of the universe; they are not sorted by their
// change. A block's change is the plain average of its members: +1%, +3% and +5% give "3.00%",
// with the third as lead.
json HeadPageDesk::hotBlocksSection() const {
    json list = json::array();
    for (const auto& family : m_universe.families()) {
        for (const auto& block : family.blocks) {
            // Leaves only the inner loop. The list stays full, so the blocks of later families
            // stop at this same check.
            if (list.size() == kHotBlocks) break;
            const Security* lead = nullptr;
            double sum = 0;
            size_t members = 0;
            for (const std::string& code : block.codes) {
                const Security* member = m_universe.find(code);
                // Codes the universe does not know, or without a previous close to compare with,
                // count neither in the sum nor in the number of members.
                if (!member || member->previousClose <= 0) continue;
                const double ratio = priceOf(*member) / member->previousClose - 1.0;
                sum += ratio;
                ++members;
                // The strict comparison keeps the earlier member when two have risen equally.
                if (!lead || ratio > priceOf(*lead) / lead->previousClose - 1.0) lead = member;
            }
            // lead is set by the first member that counts, so getting past this line also means
            // members is at least 1 and the average below can be divided.
            if (!lead) continue;
            list.push_back(json{{"code", block.id},
                                {"name", block.nameHans},
                                {"zdf", twoDecimals(sum / static_cast<double>(members) * 100.0) + "%"},
                                {"lead", stockRow(*lead)}});
        }
    }
    return json{
        {"type", "lk_ind"}, {"name", "热门板块"}, {"more", "1"}, {"code", "hot"}, {"list", std::move(list)}};
}

// The rows are already sorted by byChange, and "asc" tells the client which way: 0 for the rising
// list, 1 for the falling one.
json HeadPageDesk::rankSection(Exchange exchange, bool rising) const {
    json list = json::array();
    for (const Security* security : byChange(exchange, rising, kRankRows))
        list.push_back(rankRow(*security));
    const json cols = json::array({json{{"code", "name"}, {"name", "名称"}, {"sort", 0}},
                                   json{{"code", "xj"}, {"name", "现价"}, {"sort", 6}},
                                   json{{"code", "zdf"}, {"name", "涨跌幅"}, {"sort", "16"}}});
    return json{{"type", "lk_rank"},
                {"name", rising ? "涨幅榜" : "跌幅榜"},
                {"more", "1"},
                {"group", std::string(MarketHours::nameOf(exchange))},
                {"para", "16"},
                {"code", rising ? "rise" : "fall"},
                {"asc", rising ? 0 : 1},
                {"cols", cols},
                {"list", std::move(list)}};
}

// Walks the Hong Kong side only, so a pair is not listed a second time from its mainland half. A
// pair whose other code is not in the universe is left out, and the number of rows is not limited.
json HeadPageDesk::ahSection() const {
    json list = json::array();
    for (const Security& security : m_universe.securities()) {
        if (security.exchange != Exchange::HongKong || security.pairCode.empty()) continue;
        const Security* aShare = m_universe.find(security.pairCode);
        if (!aShare) continue;
        // The Hong Kong price is turned into yuan first. Were the rate 0.9, an A share at 18
        // against an H share at 10 would give 18 / 9 - 1, shown as "100.00%".
        const double premium = priceOf(*aShare) / (priceOf(security) * SecurityUniverse::kRMBPerHKD) - 1.0;
        list.push_back(json{{"name", security.nameHans},
                            {"bj", twoDecimals(premium * 100.0) + "%"},
                            {"a", rankRow(*aShare)},
                            {"h", rankRow(security)}});
    }
    return json{{"type", "lk_ah"},
                {"name", "AH股"},
                {"more", "1"},
                {"cols", json::array({json{{"code", "bj"}, {"name", "溢价"}, {"sort", 1}}})},
                {"list", std::move(list)}};
}

json HeadPageDesk::quotaSection() const {
    // The day's quota and what is left of it, in hundred millions of yuan.
    struct Quota {
        const char* code;
        const char* name;
        double fix;
    };
    static constexpr Quota kQuotas[] = {{"hgt", "沪股通", 520},
                                        {"sgt", "深股通", 520},
                                        {"ggt_sh", "港股通(沪)", 420},
                                        {"ggt_sz", "港股通(深)", 420}};
    json list = json::array();
    // Whole minutes of the Shanghai day drive all four rows, the Hong Kong bound ones included.
    const auto minutes = m_hours->now(Exchange::Shanghai).secondsOfDay / 60;
    for (const Quota& quota : kQuotas) {
        // The remainder keeps the used part below a third of the quota, so more than two thirds is
        // always left; on reaching the third it starts again from zero. For 520 at 10:00, 600 *
        // 0.37 + 13 = 235, less 173.33 leaves 61.67 used and 458.33 left, or "88.14%".
        const double used = std::fmod(minutes * 0.37 + quota.fix / 40.0, quota.fix / 3.0);
        list.push_back(json{{"code", quota.code},
                            {"name", quota.name},
                            {"jye", twoDecimals(quota.fix - used)},
                            {"fix", twoDecimals(quota.fix)},
                            {"per", twoDecimals((quota.fix - used) / quota.fix * 100.0) + "%"},
                            {"flow", twoDecimals(used)},
                            {"f_fix", twoDecimals(quota.fix)}});
    }
    return json{{"type", "lk_jye"}, {"name", "额度"}, {"list", std::move(list)}};
}

// Carries no securities, only the names and sort settings of lists. Any type other than "lk_gjqh"
// gets the stock entries.
json HeadPageDesk::sortListSection(std::string_view type, Exchange exchange) const {
    const bool futures = type == "lk_gjqh";
    struct Entry {
        const char* name;
        const char* code;
        int asc;
    };
    static constexpr Entry kStocks[] = {{"涨幅榜", "16", 0}, {"跌幅榜", "16", 1}, {"成交额", "8", 0}};
    static constexpr Entry kFutures[] = {{"恒指期货", "6", 0}, {"国企期货", "6", 0}};
    json list = json::array();
    // The two tables differ in length, so both arms are made spans to give the conditional one
    // type. The tables are static, so the span never outlives them.
    for (const Entry& entry : futures ? std::span<const Entry>(kFutures) : std::span<const Entry>(kStocks)) {
        list.push_back(json{{"name", entry.name},
                            {"more", "1"},
                            {"code", entry.code},
                            {"block", std::string(MarketHours::nameOf(exchange))},
                            {"baseCode", futures ? "EHSI" : ""},
                            {"cn", std::to_string(kRankRows)},
                            {"asc", entry.asc}});
    }
    return json{{"type", type}, {"name", futures ? "期货" : "个股"}, {"list", std::move(list)}};
}

// The type is passed through as given because the Hong Kong page and the connect-through page
// spell it with different capitals.
json HeadPageDesk::cbbcSection(std::string_view type) const {
    json list = json::array();
    for (const Security* underlying : byChange(Exchange::HongKong, true, 3)) {
        list.push_back(json{{"block", underlying->code}, {"name", underlying->nameHans}, {"more", "1"}});
    }
    return json{{"type", type}, {"name", "牛熊证"}, {"list", std::move(list)}};
}

// Shanghai and Hong Kong are read once each and reused, so the letters that share a market cannot
// disagree within a reply. "X" follows no clock and is closed at all times.
json HeadPageDesk::marketStates() const {
    const std::string hongKong = stateOf(Exchange::HongKong);
    const std::string shanghai = stateOf(Exchange::Shanghai);
    return json{{"A", stateOf(Exchange::Shenzhen)},
                {"B", shanghai},
                {"C", shanghai},
                {"E", hongKong},
                {"N", stateOf(Exchange::US)},
                {"EQ", hongKong},
                {"F", hongKong},
                {"X", std::string(kClosedMarker) + "休市"}};
}

// A state is a marker followed by the text to show. Pre-opening carries the open marker, while the
// lunch break carries the closed one.
std::string HeadPageDesk::stateOf(Exchange exchange) const {
    switch (m_hours->now(exchange).phase) {
    case MarketHours::Phase::Open:
        return std::string(kOpenMarker) + "交易中";
    case MarketHours::Phase::PreOpen:
        return std::string(kOpenMarker) + "开盘前";
    case MarketHours::Phase::LunchBreak:
        return std::string(kClosedMarker) + "午间休市";
    case MarketHours::Phase::Closed:
        return std::string(kClosedMarker) + "已收盘";
    }
    // The switch has no default, which lets a compiler warn about a phase added later; a value
    // outside the enumeration ends here as closed.
    return std::string(kClosedMarker) + "已收盘";
}

}  // namespace kq::localmarket
