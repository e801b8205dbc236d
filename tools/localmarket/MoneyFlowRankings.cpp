/*
 * Answers POST requests for ranked pages of stock and industry money flows. A route parses the
 * body, then stockPage or industryPage builds one row of figures per stock or block, sorts the
 * rows by the requested id, cuts out a page and formats it as JSON. Both draw on figuresOf, which
 * sums the desk's rows for one security, so the two rankings work from the same numbers. Figures
 * are computed anew for each request. The universe and the desk are held by reference and the
 * routes hold `this`, so all three must outlive the server's use of the routes.
 */
#include "localmarket/MoneyFlowRankings.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/MarketBreadth.h"
#include "peers/HttpApiPeer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace kq::localmarket {

namespace {

using peers::HttpApiPeer;
using peers::HttpTestServer;

// A field of the body as an integer: decimal text or a number; `fallback` for anything else.
int rankingBodyInt(const nlohmann::json& body, const char* key, int fallback) {
    if (!body.contains(key)) return fallback;
    const auto& value = body[key];
    // Only whole JSON numbers count here; 20.5 is neither an integer nor a string and gets the
    // fallback from the next check.
    if (value.is_number_integer()) return static_cast<int>(value.get<int64_t>());
    if (!value.is_string()) return fallback;
    const auto& text = value.get_ref<const std::string&>();
    int parsed = 0;
    // The whole text has to be consumed: "20" gives 20, while "20x", " 20", "+20", an empty text
    // and a number too large for int all give the fallback.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return ec == std::errc() && end == text.data() + text.size() ? parsed : fallback;
}

// A missing key and a value that is not a string both read as empty text, so callers need no
// separate check.
std::string rankingBodyText(const nlohmann::json& body, const char* key) {
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

// Empty pieces are dropped: "A,,B," gives A and B, and an empty text gives no codes.
std::vector<std::string> splitCodeList(const std::string& text) {
    std::vector<std::string> codes;
    size_t from = 0;
    while (from <= text.size()) {
        // Without another comma find returns npos, which min turns into the end of the text, so
        // the last code is cut like the others. The step past that end is what ends the loop.
        const size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) codes.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return codes;
}

// A change in percent drawn from the code and the period: the same for every request of the day.
double drawnChange(const std::string& code, int days) {
    // The period is part of the hashed text, so one code gets unrelated draws for 3, 5 and 20
    // days. std::hash promises equal results only within one run of the program, so these values
    // should not be stored or compared between runs.
    const size_t h = std::hash<std::string>{}(code + "/" + std::to_string(days));
    const double unit = static_cast<double>(h % 10007) / 10007.0;
    // The unit lies in [0, 1) and is spread evenly around zero, with a range that widens with the
    // period: 3 days stay within 3.8 percent either way, 20 days within 14.
    return (unit - 0.5) * 2.0 * (2.0 + days * 0.6);
}

// Two decimals; a value that rounds to zero is "0.00", never "-0.00".
std::string percentText(double value) {
    // A value such as -0.004 rounds to negative zero, which compares equal to zero and is replaced
    // by a plain 0.0 before formatting.
    const double rounded = std::round(value * 100) / 100;
    return fmt::format("{:.2f}", rounded == 0 ? 0.0 : rounded);
}

// The rows in the order of `key`, ties by code, then the page of them at `start`.
template <class Row, class Key>
std::vector<const Row*> pageOf(const std::vector<Row>& rows, Key key, bool ascending, int start, int count) {
    // The page holds pointers into `rows`, not copies, so the caller must keep that vector alive
    // and unchanged while it reads the page.
    std::vector<const Row*> order;
    for (const auto& row : rows)
        order.push_back(&row);
    // The sort is stable, so rows with equal keys keep the order in which the caller added them,
    // in both directions. This keeps consecutive pages consistent when many rows share a value
    // such as zero.
    std::stable_sort(order.begin(), order.end(), [&](const Row* a, const Row* b) {
        const double ka = key(*a), kb = key(*b);
        return ascending ? ka < kb : ka > kb;
    });
    // This check comes before the iterator arithmetic, which would be undefined for a start
    // outside the list.
    if (start < 0 || static_cast<size_t>(start) >= order.size()) return {};
    const auto first = order.begin() + start;
    // The last page may be short: with 25 rows, start 20 and count 10 it has 5. `count` must not
    // be negative, or the range would run backwards; both callers clamp it.
    const auto last = first + std::min<ptrdiff_t>(count, order.end() - first);
    return {first, last};
}

// Parsing is told not to throw, so malformed text becomes a discarded value. That is not an
// object, and the page function answers it with refusedBody like any other unusable body.
HttpTestServer::Reply rankingReply(const HttpTestServer::Request& request,
                                   const std::function<nlohmann::json(const nlohmann::json&)>& page) {
    return HttpApiPeer::json(page(nlohmann::json::parse(request.body, nullptr, false)).dump());
}

nlohmann::json refusedBody() {
    return {{"result", 0}, {"msg", "参数错误"}};
}

}  // namespace

// Only the Hong Kong industries family is copied; without it the industry list starts empty. The
// blocks are copied by value, so setIndustries can replace them without touching the universe.
MoneyFlowRankings::MoneyFlowRankings(const SecurityUniverse& universe, const MoneyFlowDesk& flows)
    : m_universe(universe), m_flows(flows) {
    for (const auto& family : universe.families()) {
        if (family.id != MarketBreadth::kHongKongIndustries) continue;
        for (const auto& block : family.blocks)
            m_industries.push_back({block.id, block.nameHans, block.codes, block.nameEn});
    }
}

void MoneyFlowRankings::addRoutes(peers::HttpTestServer& server) const {
    server.route("POST", std::string(kStockPath),
                 [this](const HttpTestServer::Request& request) { return stockReply(request); });
    server.route("POST", std::string(kIndustryPath),
                 [this](const HttpTestServer::Request& request) { return industryReply(request); });
}

HttpTestServer::Reply MoneyFlowRankings::stockReply(const HttpTestServer::Request& request) const {
    return rankingReply(request, [this, english = asksEnglish(request)](const nlohmann::json& body) {
        return stockPage(body, english);
    });
}

HttpTestServer::Reply MoneyFlowRankings::industryReply(const HttpTestServer::Request& request) const {
    return rankingReply(request, [this, english = asksEnglish(request)](const nlohmann::json& body) {
        return industryPage(body, english);
    });
}

std::string MoneyFlowRankings::amountText(double value) {
    // The units of the terminal's shared amount text: whole 万 from a million and whole 亿 from ten billion,
    // so that no amount takes more than four digits before its unit. A unit is chosen by the amount as the
    // smaller unit would round it, so 999,999 is "100万", never "100.00万".
    const double size = std::fabs(value);
    // The second argument is the last step the smaller unit can show. For 999,999 the two-decimal
    // 万 text moves in steps of 100, so the size rounds to 1,000,000 and passes the million bound.
    // The checks below must run from the largest bound down, since a large amount passes the lower
    // ones too.
    const auto reaches = [size](double bound, double smallerStep) {
        return std::round(size / smallerStep) * smallerStep >= bound;
    };
    if (reaches(1e12, 1e8)) return fmt::format("{:.2f}万亿", value / 1e12);
    if (reaches(1e10, 1e6)) return fmt::format("{:.0f}亿", value / 1e8);
    if (reaches(1e8, 1e4)) return fmt::format("{:.2f}亿", value / 1e8);
    if (reaches(1e6, 1e2)) return fmt::format("{:.0f}万", value / 1e4);
    if (reaches(1e4, 1)) return fmt::format("{:.2f}万", value / 1e4);
    const double whole = std::round(value);
    return fmt::format("{:.0f}", whole == 0 ? 0.0 : whole);
}

// This is the draw behind the change columns. It knows only the code, so the zero that figuresOf
// gives to a stock listing tomorrow is not applied here.
double MoneyFlowRankings::periodChange(const std::string& code, int days) {
    return drawnChange(code, days);
}

std::string MoneyFlowRankings::amountTextEn(double value) {
    // The letter units as the English interface writes big numbers: B, M or K from ten thousand up, with
    // as many of two decimals as are not zero; smaller amounts whole.
    const double size = std::fabs(value);
    static constexpr std::pair<double, char> kUnits[] = {{1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}};
    // Amounts from 1,000 to 9,999 stay whole although they would fit the K unit: 8,650 is "8650",
    // while 51,200 is "51.2K".
    if (size >= 1e4) {
        for (const auto& [unit, letter] : kUnits) {
            if (size < unit) continue;
            const double shown = std::round(size / unit * 100) / 100;
            // The two decimals as a number from 0 to 99 decide how many are printed: 51.23 leaves
            // 23 and keeps both, 51.20 leaves 20 and keeps one, 512.00 leaves 0 and keeps none.
            const auto cents = static_cast<int64_t>(std::llround(shown * 100)) % 100;
            const int decimals = cents % 10 != 0 ? 2 : cents != 0 ? 1 : 0;
            // `shown` comes from the absolute size, so the sign has to be put back here.
            return fmt::format("{}{:.{}f}{}", value < 0 ? "-" : "", shown, decimals, letter);
        }
    }
    const double whole = std::round(value);
    return fmt::format("{:.0f}", whole == 0 ? 0.0 : whole);
}

MoneyFlowRankings::StockFigures MoneyFlowRankings::figuresOf(size_t index) const {
    StockFigures f;
    // at() throws for an index outside the universe instead of reading past it.
    f.security = &m_universe.securities().at(index);
    // Rows run super-large, large, medium, small.
    for (const auto& row : m_flows.dayRows(index)) {
        // The two larger order sizes go to `main` and the two smaller to `retail`, so together
        // they make up the net inflow. Turnover adds both directions: 5 in and 3 out give a net of
        // 2 and a turnover of 8.
        for (size_t k = 0; k < 4; ++k) {
            const double net = row.inflow[k] - row.outflow[k];
            f.netInflow += net;
            f.turnover += row.inflow[k] + row.outflow[k];
            (k < 2 ? f.main : f.retail) += net;
        }
    }
    const auto history = m_flows.historyRows(index);
    // History rows are matched to these periods by position, so historyRows has to deliver them in
    // this order. Periods without a row keep their zeros.
    const int days[3] = {3, 5, MoneyFlowDesk::kHistoryDays};
    for (size_t r = 0; r < 3 && r < history.size(); ++r) {
        for (size_t k = 0; k < 4; ++k)
            f.net[r] += history[r].inflow[k] - history[r].outflow[k];
        // No past days, no change over them.
        f.change[r] = MoneyFlowDesk::listsTomorrow(*f.security) ? 0 : drawnChange(f.security->code, days[r]);
    }
    return f;
}

nlohmann::json MoneyFlowRankings::stockPage(const nlohmann::json& body, bool english) const {
    if (!body.is_object()) return refusedBody();
    const std::string code = rankingBodyText(body, "code");
    std::vector<StockFigures> rows;
    const auto& securities = m_universe.securities();
    // Listings only: a grey-market venue's copy of a stock ("E99" and its code) is the same stock.
    const auto isRanked = [](const SecurityUniverse::Security& s) {
        return s.exchange == SecurityUniverse::Exchange::HongKong && s.type == 'A' &&
               s.bareCode().size() == 5;
    };
    // A body without a code takes the list branch with an empty text and gets a successful reply
    // with no rows.
    if (code == kAllHongKong) {
        for (size_t i = 0; i < securities.size(); ++i) {
            if (isRanked(securities[i])) rows.push_back(figuresOf(i));
        }
    } else {
        std::set<std::string> seen;
        for (const auto& one : splitCodeList(code)) {
            const auto* security = m_universe.find(one);
            // Unknown, unranked and repeated codes are skipped without an error. A code repeated
            // in the same spelling would otherwise take two places in the ranking.
            if (!security || !isRanked(*security) || !seen.insert(one).second) continue;
            // The index is the distance from the start of the vector, which relies on find
            // returning a pointer into that same vector.
            rows.push_back(figuresOf(static_cast<size_t>(security - securities.data())));
        }
    }
    const int sortId = rankingBodyInt(body, "sortid", kDefaultStockSort);
    const auto key = [sortId](const StockFigures& f) {
        switch (sortId) {
        case 8:
            return f.turnover;
        case 122:
            return f.retail;
        case 119:
            return f.main;
        case 143:
            return f.net[0];
        case 153:
            return f.net[1];
        case 173:
            return f.net[2];
        case 146:
            return f.change[0];
        case 156:
            return f.change[1];
        case 176:
            return f.change[2];
        // The default id 102 has no case of its own: it sorts by net inflow, as does any id not
        // listed here.
        default:
            return f.netInflow;
        }
    };
    // A negative count becomes 0 and gives an empty list, and a large one stops at kMaxCount.
    const int count = std::clamp(rankingBodyInt(body, "count", kDefaultStockCount), 0, kMaxCount);
    const auto amount = english ? amountTextEn : amountText;
    const auto nameOf = [english](const SecurityUniverse::Security& s) {
        return english && !s.nameEn.empty() ? s.nameEn : s.nameHans;
    };
    nlohmann::json list = nlohmann::json::array();
    // Only the value 1, as text or number, sorts ascending. The pointers stay valid through the
    // loop because `rows` lives until the function returns.
    for (const StockFigures* f :
         pageOf(rows, key, rankingBodyInt(body, "asc", 0) == 1, rankingBodyInt(body, "start", 0), count)) {
        list.push_back({{"Code", f->security->code},
                        {"Name", nameOf(*f->security)},
                        {"NetInFlow", amount(f->netInflow)},
                        {"Turnover", amount(f->turnover)},
                        {"RetailNetinflow", amount(f->retail)},
                        {"MainNetinflow", amount(f->main)},
                        {"Day3Netinflow", amount(f->net[0])},
                        {"Day5Netinflow", amount(f->net[1])},
                        {"Day20Netinflow", amount(f->net[2])},
                        {"Day3Chgper", percentText(f->change[0])},
                        {"Day5Chgper", percentText(f->change[1])},
                        {"Day20Chgper", percentText(f->change[2])}});
    }
    return {{"result", 1}, {"msg", ""}, {"data", {{"list", list}}}};
}

nlohmann::json MoneyFlowRankings::industryPage(const nlohmann::json& body, bool english) const {
    if (!body.is_object()) return refusedBody();
    struct IndustryFigures {
        const Industry* industry = nullptr;
        double netInflow = 0, turnover = 0, change = 0, ledChange = 0;
        const SecurityUniverse::Security* led = nullptr;
    };
    std::vector<IndustryFigures> rows;
    for (const auto& industry : m_industries) {
        IndustryFigures f;
        f.industry = &industry;
        int counted = 0;
        for (const auto& member : industry.members) {
            const auto* security = m_universe.find(member);
            if (!security) continue;
            const auto index = static_cast<size_t>(security - m_universe.securities().data());
            const StockFigures s = figuresOf(index);
            // Today's change is the live quote's; without one it leans with the day's net inflow.
            const auto live = m_liveChange ? m_liveChange(index) : std::nullopt;
            // The estimate is the net share of turnover times 8: a net inflow of 25 on a turnover
            // of 100 gives 2 percent. A member without turnover counts as unchanged, which also
            // avoids a division by zero.
            const double change = live ? *live : s.turnover > 0 ? s.netInflow / s.turnover * 8.0 : 0.0;
            f.netInflow += s.netInflow;
            f.turnover += s.turnover;
            f.change += change;
            // The first member found leads whatever its change, so an industry in which all
            // members fall still has a leader, the one that falls least. On equal changes the
            // earlier member stays.
            if (!f.led || change > f.ledChange) {
                f.led = security;
                f.ledChange = change;
            }
            ++counted;
        }
        // The industry's change is the plain mean over the members found, not weighted by
        // turnover. With none found the row is still listed, with zeros and no leader.
        if (counted > 0) f.change /= counted;
        rows.push_back(f);
    }
    const int sortId = rankingBodyInt(body, "sortid", kDefaultIndustrySort);
    // Net inflow as a percentage of turnover, used both for sorting and for the NetinflowRate
    // column so that order and display agree.
    const auto rate = [](const IndustryFigures& f) {
        return f.turnover > 0 ? f.netInflow / f.turnover * 100 : 0.0;
    };
    const auto key = [sortId, rate](const IndustryFigures& f) {
        switch (sortId) {
        case 202:
            return f.change;
        case 206:
            return rate(f);
        case 207:
            return f.ledChange;
        // The default id 205 lands here, together with any id not listed.
        default:
            return f.netInflow;
        }
    };
    const int count = std::clamp(rankingBodyInt(body, "count", kDefaultIndustryCount), 0, kMaxCount);
    const auto amount = english ? amountTextEn : amountText;
    nlohmann::json list = nlohmann::json::array();
    for (const IndustryFigures* f :
         pageOf(rows, key, rankingBodyInt(body, "asc", 0) == 1, rankingBodyInt(body, "start", 0), count)) {
        list.push_back(
            {{"Code", f->industry->code},
             {"Name", english && !f->industry->nameEn.empty() ? f->industry->nameEn : f->industry->name},
             {"Netinflow", amount(f->netInflow)},
             {"Chgper", percentText(f->change)},
             {"NetinflowRate", percentText(rate(*f))},
             {"IndustryLedCode", f->led ? f->led->code : std::string()},
             {"IndustryLedName", !f->led                              ? std::string()
                                 : english && !f->led->nameEn.empty() ? f->led->nameEn
                                                                      : f->led->nameHans}});
    }
    return {{"result", 1}, {"msg", ""}, {"data", {{"list", list}}}};
}

}  // namespace kq::localmarket
