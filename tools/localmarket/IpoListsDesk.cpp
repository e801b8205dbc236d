/*
 * Generates the longer IPO lists from a stock universe and serves them: the paged listed stocks of
 * three markets, the filings of two boards, the A-share home lists with their briefs, and two
 * small HTML pages. setUniverse fills the vectors that the row builders read, so it has to run
 * before requests do. Rows start from fixed texts picked by index, and priceLive replaces their
 * prices when a live source knows the code. m_aShares holds the five home lists end to end;
 * aShareRow turns a list and an index into a position there, and aShareBrief goes the other way.
 * addRoutes registers the listed pages, the filings and the HTML, while aShareHome and aShareBrief
 * are left for a caller to route.
 */
#include "localmarket/IpoListsDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketHours.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WebPages.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace kq::localmarket {

namespace ipolistsdesk {

using nlohmann::json;
using peers::HttpTestServer;
using ListsReply = HttpTestServer::Reply;
using ListsRequest = HttpTestServer::Request;

// The IPO desk's listings come first in each exchange; these lists start after them.
constexpr size_t kSkipped = 30;
// The ceiling for a requested page size: a request for 500 rows gets pages of 100.
constexpr size_t kMaxPageSize = 100;

std::string bodyText(const std::string& body, const char* key) {
    // Parsing without exceptions yields a discarded value for malformed text, which is not an
    // object, so a bad body reads the same as a missing key. Numbers are turned back into text,
    // letting a page index arrive as 2 or as "2"; a 2.0 becomes "2.0", which positiveOf then
    // refuses.
    const auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key)) return {};
    const auto& value = parsed[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

// A whole positive decimal, else `fallback`.
size_t positiveOf(const std::string& text, size_t fallback) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both ends must meet, so "12a" falls back instead of reading as 12, and so do a sign, a
    // leading space and a number too large for size_t. Refusing zero matters to listedPage, which
    // divides by the page size.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return fallback;
    return value;
}

std::vector<IpoListsDesk::Listing> stocksOf(const SecurityUniverse& universe,
                                            SecurityUniverse::Exchange exchange, size_t count) {
    // These pointers into the universe are used during this call alone; the rows returned are
    // built from the stocks' own fields.
    std::vector<const SecurityUniverse::Security*> stocks;
    for (const auto* security : universe.ofExchange(exchange)) {
        if (security->type == 'A') stocks.push_back(security);
    }
    std::vector<IpoListsDesk::Listing> listings;
    // Without this return the modulo below would divide by zero. The caller gets either no rows at
    // all or exactly count of them.
    if (stocks.empty()) return listings;
    // A small universe lends its stocks more than once.
    for (size_t i = 0; i < count; ++i) {
        // The index wraps around: with 50 stocks, i = 20 gives (30 + 20) % 50 = 0, the first
        // stock. The skipped ones are thus used too once the list is long enough, and a code can
        // appear twice.
        const auto* stock = stocks[(kSkipped + i) % stocks.size()];
        const auto& sector = universe.sectors().at(stock->sector);
        listings.push_back({stock->code, stock->nameHans, stock->nameEn, sector.nameHans, sector.nameEn,
                            "从事" + sector.nameHans + "相关产品的研发、生产及销售",
                            "Research, production and sale of " + sector.nameEn + " products"});
    }
    return listings;
}

// The three tables are read with one index, taken modulo the size of kChanges, so they must keep
// the same length. The changes are measured from the offer price, not from the previous close
// beside them: 11.20 after 12.50 per cent means an offer of about 9.96.
const char* const kChanges[] = {"12.50", "-3.2", "0", "48.125", "-0.4"};
const char* const kPrices[] = {"11.20", "4.85", "6.00", "22.30", "9.96"};
const char* const kPrevCloses[] = {"10.00", "5.00", "6.00", "22.30", "10.00"};

// Days run backwards from 28 December: index 27 is 1 December and index 28 is 28 November. Staying
// within 28 days keeps each date valid in every month. From index 336 on the dates start again at
// December, so the newest-first order holds for 336 rows.
std::string listingDate(size_t index) {
    return fmt::format("2026-{:02}-{:02} 09:30:00", 12 - (index / 28) % 12, 28 - index % 28);
}

std::string filingDate(size_t index) {
    // The remainder picks the shape of the date: 3 gives none, 4 one with slashes, and the others
    // a day counted down from the 18th, so index 2 is 2026-12-16. filingRow overrides remainder 5
    // with a null.
    switch (index % 6) {
    case 3:
        return {};
    case 4:
        return "2026/12/05";
    default:
        return fmt::format("2026-12-{:02} 00:00:00", 18 - index % 18);
    }
}

// The pages follow the skin the terminal asks for ("style=w" white, else dark).
constexpr const char* kIpoPageStyle = R"(<style>
body{margin:16px;font:14px "WenQuanYi Micro Hei","DejaVu Sans",sans-serif;background:#1b1d22;color:#e6e6e6}
body.w{background:#ffffff;color:#222222}a{color:#3a8ee6}</style><script>
document.addEventListener('DOMContentLoaded', function () {
    if (/[?&]style=w(&|$)/.test(location.search)) document.body.className = 'w';
});
</script>)";

// The separators differ on purpose of variety: a full-width comma, a line break and a plain comma,
// so a reader has to split on all three.
const char* const kFilingSponsors[] = {
    "Harbour Capital Limited，Eastbridge Securities\nKowloon Partners",
    "Victoria Peak Securities",
    "",
    "Morning Research Capital,Harbour Capital Limited",
};

}  // namespace ipolistsdesk

using namespace ipolistsdesk;

IpoListsDesk::IpoListsDesk() {
    // Gives the desk a full set of lists from the start, so it can serve even if setUniverse is
    // never called from outside.
    setUniverse(SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed));
}

void IpoListsDesk::setUniverse(const SecurityUniverse& universe) {
    using Exchange = SecurityUniverse::Exchange;
    m_hongKong = stocksOf(universe, Exchange::HongKong, kListedRows);
    m_aShareListed = stocksOf(universe, Exchange::Shenzhen, kListedRows);
    m_us = stocksOf(universe, Exchange::US, kListedRows);
    // Open for subscription (list 0), to be issued (2) and waiting to list (3): issues that do not trade
    // yet. Listing today (1) and listed (4): stocks of the market.
    const auto issues = IpoNewIssues::aShares(universe);
    // One stock more than the list needs, because nextListed starts at 1 and entry 0 stays unused.
    // If Shanghai has no stock of type 'A' this is empty, and at() below throws instead of reading
    // past the end.
    const auto listed = stocksOf(universe, Exchange::Shanghai, 1 + kAShareCounts[4]);
    const auto first = IpoNewIssues::aShareListingToday(universe);
    // Clearing first lets a later call replace the lists; the other three vectors are assigned
    // whole.
    m_aShares.clear();
    // The order of insertion is the layout that aShareRow and aShareBrief compute with: all of
    // list 0, then list 1, and so on by kAShareCounts.
    size_t nextIssue = 0, nextListed = 1;
    for (size_t list = 0; list < std::size(kAShareCounts); ++list) {
        for (size_t i = 0; i < kAShareCounts[list]; ++i) {
            if (list == kAShareListingTodayList) {
                // The last value is the issue price, here the security's previous close. aShareRow
                // shows a positive one as it is, so the first day's change starts from the price
                // the row tells.
                m_aShares.push_back({first.security.code, first.security.nameHans, first.security.nameEn,
                                     first.industry, first.industryEn, first.business, first.businessEn,
                                     first.security.previousClose});
                continue;
            }
            if (list == kAShareListedList) {
                m_aShares.push_back(listed.at(nextListed++));
                continue;
            }
            // One counter runs on through the lists of coming issues, so no issue is used in two
            // of them. IpoNewIssues has to supply as many as these lists hold together, else at()
            // throws.
            const auto& issue = issues.at(nextIssue++);
            m_aShares.push_back({issue.security.code, issue.security.nameHans, issue.security.nameEn,
                                 issue.industry, issue.industryEn, issue.business, issue.businessEn});
        }
    }
}

int32_t IpoListsDesk::today() const {
    // A clock that was set wins; otherwise the day is Shanghai's, since the A-share calendars are
    // what this date drives.
    if (m_today) return m_today();
    // Built at the first call and kept; the language guarantees a single initialisation even if
    // several threads arrive together.
    static const MarketHours hours;
    return hours.today(SecurityUniverse::Exchange::Shanghai);
}

void IpoListsDesk::addRoutes(HttpTestServer& server) const {
    // This handler and the next capture the desk itself, so it must stay alive and in place for as
    // long as the server may call them.
    server.route("POST", std::string(kListedPath),
                 inAskedScript([this](const ListsRequest& request) { return listedPage(request); }));
    server.route("POST", std::string(kFilingsPath),
                 inAskedScript([this](const ListsRequest& request) { return filings(request); }));
    // Title and body go in as markup, unescaped, so callers pass finished HTML.
    const auto html = [](const std::string& title, const std::string& body) {
        ListsReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>" +
                     kIpoPageStyle + "</head><body>" + body + "</body></html>";
        return reply;
    };
    // The pages speak the language the terminal names in their address ("Lan=EN", "Lan=CN" or "Lan=Big"),
    // else the web engine's.
    const std::string prospectus(WebPages::kProspectusPath);
    const std::string calendar(kIpoCalendarPath);
    // Copies of the helper and the two paths are captured, not the desk: they are locals of
    // addRoutes and would be gone by the time a request comes.
    server.route("GET", std::string(kIpoPagePath), inAskedScript([=](const ListsRequest& request) {
                     if (pageAsksEnglish(request)) {
                         return html("New Issues", "<h3>IPO Calendar</h3><p><a href=\"" + prospectus +
                                                       "\">Prospectus (PDF)</a></p><p><a href=\"" + calendar +
                                                       "\">This week's new issues</a></p><p><a href=\"" +
                                                       calendar + "?tab=2\">Next week's new issues</a></p>");
                     }
                     return html("新股", "<h3>新股日历</h3><p><a href=\"" + prospectus +
                                             "\">招股书 (PDF)</a></p><p><a href=\"" + calendar +
                                             "\">本周新股</a></p><p><a href=\"" + calendar +
                                             "?tab=2\">下周新股</a></p>");
                 }));
    server.route("GET", calendar, inAskedScript([=](const ListsRequest& request) {
                     if (pageAsksEnglish(request)) {
                         return html("IPO Calendar",
                                     "<h3>This week's new issues</h3><p>The local market makes "
                                     "all of its new issues on this machine.</p>");
                     }
                     return html("新股日历", "<h3>本周新股</h3><p>本地行情的新股均由本机生成。</p>");
                 }));
}

std::optional<double> IpoListsDesk::priceLive(json& row, const std::string& code,
                                              double changeAtClose) const {
    // Each early return comes before the row is touched, so a caller that gets no offer price
    // still has its fixed texts whole. A previous close of zero or less counts as no price, as the
    // offer is derived from it.
    if (!m_livePrices) return std::nullopt;
    const auto live = m_livePrices(code);
    if (!live || live->previousClose <= 0) return std::nullopt;
    // With no last price yet the stock stands at its previous close, which shows the change at
    // close rather than a fall of 100 per cent.
    const double last = live->last > 0 ? live->last : live->previousClose;
    // The offer price is shown in cents: the change is taken against that shown price, so the row's three
    // figures agree.
    const double offer = std::round(live->previousClose / (1 + changeAtClose / 100) * 100) / 100;
    // With a previous close of 10.00, a change at close of 12.5 and a last price of 10.50, the
    // offer is 10 / 1.125, rounded to 8.89, and the change shown is 18.110. The offer hangs on the
    // previous close alone, so it holds still while the last price moves. changeAtClose must stay
    // above -100, where the divisor would reach zero.
    row["lastprice"] = fmt::format("{:.3f}", last);
    row["prevclose"] = fmt::format("{:.3f}", live->previousClose);
    row["cumulativechg"] = fmt::format("{:.3f}", (last / offer - 1) * 100);
    return offer;
}

const std::vector<IpoListsDesk::Listing>& IpoListsDesk::listed(std::string_view market) const {
    // An unknown market gets a reference to this lasting empty vector, so callers can ask for
    // size() without a check.
    static const std::vector<Listing> kNone;
    return market == "mkt_hk"   ? m_hongKong
           : market == "mkt_hs" ? m_aShareListed
           : market == "mkt_us" ? m_us
                                : kNone;
}

bool IpoListsDesk::isAShare(std::string_view code) const {
    // Looks through the five home lists, not through the Shenzhen stocks of the listed pages,
    // which sit in m_aShareListed.
    return std::any_of(m_aShares.begin(), m_aShares.end(),
                       [&](const Listing& listing) { return listing.code == code; });
}

json IpoListsDesk::listedRow(std::string_view market, size_t index, bool english) const {
    // The index is not checked here; listedPage keeps it below the size of the market's list.
    const auto& listing = listed(market)[index];
    const size_t k = index % std::size(kChanges);
    json row = {{"code", listing.code},
                {"name", listing.name},
                {"lastprice", kPrices[k]},
                {"prevclose", kPrevCloses[k]},
                {"cumulativechg", kChanges[k]}};
    priceLive(row, listing.code, std::atof(kChanges[k]));
    // Every thirteenth row writes its day with slashes, as some server rows do; the day stays the row's own,
    // so the list keeps its newest-first order.
    std::string date = listingDate(index);
    if (index % 13 == 7) {
        // Ten characters are the day without its time: index 7 turns 2026-12-21 09:30:00 into
        // 2026/12/21.
        date.resize(10);
        std::replace(date.begin(), date.end(), '-', '/');
    }
    if (market == "mkt_hk") {
        row["listeddate"] = date;
        // Runs through nine values, from 1.50 at index 0 over 38.75 at index 1 to 299.50 at index
        // 8, then repeats.
        row["subscribed"] = fmt::format("{:.2f}", 1.5 + 37.25 * static_cast<double>(index % 9));
        // Neighbouring entries are taken for the grey-market and first-day changes, so they differ
        // from each other and from the row's fixed change since listing.
        row["graypricechg"] = kChanges[(k + 1) % std::size(kChanges)];
        row["fistdaychg"] = kChanges[(k + 2) % std::size(kChanges)];
        row["industry"] =
            index % 4 == 3 ? json(nullptr) : json(english ? listing.industryEn : listing.industry);
    } else if (market == "mkt_hs") {
        row["listdate"] = date;
        row["openingprice"] = kPrevCloses[(k + 1) % std::size(kPrevCloses)];
        // The change since listing is the price against this offer price, live or fixed.
        const double offer = priceLive(row, listing.code, std::atof(kChanges[k]))
                                 .value_or(std::atof(kPrices[k]) / (1 + std::atof(kChanges[k]) / 100));
        // The second priceLive call also rewrites the row's prices, so they and this offer come
        // from the same quote. Without a live price the offer is worked back from the fixed texts:
        // 22.30 after 48.125 per cent gives 15.05.
        row["issueprice"] = fmt::format("{:.2f}", offer);
        row["pe"] = issuePe(index);
        row["allocationrate"] = index % 5 == 2 ? "0" : "0.0345";
    } else {
        row["listeddate"] = date;
        // The change since listing is the shown price against this offer price, as for the A shares.
        const double offer = priceLive(row, listing.code, std::atof(kChanges[k]))
                                 .value_or(std::atof(kPrices[k]) / (1 + std::atof(kChanges[k]) / 100));
        // The US list shows its texts as they come, so the change carries its own per-cent sign; a row
        // without an issue price has no change since listing to tell.
        const bool priced = index % 6 != 5;
        row["issueprice"] = priced ? json(fmt::format("{:.2f}", offer)) : json(nullptr);
        // The change is taken from the figures as printed, so anyone recomputing it from the row
        // gets the same result. For the fixed texts at index 0, 11.20 against a shown 9.96 is
        // 12.45%, not the 12.50 of the table.
        const double last = std::atof(row["lastprice"].get<std::string>().c_str());
        const double shownOffer = std::atof(fmt::format("{:.2f}", offer).c_str());
        // Overwrites the unsigned text that priceLive left. An offer that prints as 0.00 would
        // divide by zero, so it gets null like a row without an issue price.
        row["cumulativechg"] = priced && shownOffer > 0
                                   ? json(fmt::format("{:.2f}%", (last / shownOffer - 1) * 100))
                                   : json(nullptr);
    }
    return row;
}

ListsReply IpoListsDesk::listedPage(const ListsRequest& request) const {
    const std::string market = bodyText(request.body, "market");
    if (market != "mkt_hk" && market != "mkt_hs" && market != "mkt_us")
        return apiAnswer(0, "市场参数错误", nullptr);
    // A missing, zero or unreadable page index means the first page; an unknown market, by
    // contrast, is refused above.
    const size_t page = positiveOf(bodyText(request.body, "pageindex"), 1);
    const size_t size = std::min(positiveOf(bodyText(request.body, "pagesize"), kPageSize), kMaxPageSize);
    const size_t rows = listed(market).size();
    json data = json::array();
    // Pages past the last answer an empty list.
    if (page <= rows / size + 1) {
        // With 45 rows and a size of 20, page 3 covers rows 40 to 44 and page 4 is stopped by the
        // test above. That test also keeps a huge page index from overflowing the products here.
        // With exactly 40 rows page 3 passes it, but the loop finds nothing to add.
        for (size_t i = (page - 1) * size; i < std::min(page * size, rows); ++i)
            data.push_back(listedRow(market, i, asksEnglish(request)));
    }
    return apiAnswer(1, "", data);
}

std::string IpoListsDesk::issuePe(size_t issue) {
    // Spreads the ratios between 12.00 and 40.96 with no stored state: issue 1 gives 12 + 8 + 0.53
    // = 20.53 and issue 2 gives 28.09. The same number always gets the same ratio, which is what
    // lets a list and a brief agree.
    return fmt::format(
        "{:.2f}", 12.0 + static_cast<double>(issue * 37 % 29) + 0.01 * static_cast<double>(issue * 53 % 97));
}

json IpoListsDesk::filingRow(std::string_view board, size_t index) {
    const bool main = board == kMainBoard;
    json row = {{"InstitutionName", fmt::format("{}{}科技股份有限公司", main ? "港湾" : "新创", index + 1)},
                {"Sponsors", kFilingSponsors[index % std::size(kFilingSponsors)]},
                {"MajorBusiness", index % 3 == 1 ? "提供企业软件及云服务，并在大湾区经营数据中心、"
                                                   "支付网络与跨境物流平台，客户遍及零售、金融与制造业。"
                                                 : "制造及销售电子元件"},
                {"ApplicationLink",
                 index == 2 ? std::string("javascript:alert(1)") : std::string(WebPages::kProspectusPath)}};
    // A date can go missing in two ways that a reader must tell from a real one: remainder 5 sends
    // the key with null, while remainder 3 sends no key at all.
    const std::string date = filingDate(index);
    if (index % 6 == 5)
        row["ApplicationDate"] = nullptr;
    else if (!date.empty())
        row["ApplicationDate"] = date;
    // Row 9 has no date key either, since 9 % 6 is 3, so one row lacks both its name and its day.
    if (index == 9) row["InstitutionName"] = nullptr;
    return row;
}

ListsReply IpoListsDesk::filings(const ListsRequest& request) const {
    const std::string board = bodyText(request.body, "type");
    if (board != kMainBoard && board != kGrowthBoard) return apiAnswer(0, "板块参数错误", nullptr);
    const size_t count = board == kMainBoard ? kMainBoardFilings : kGrowthBoardFilings;
    // Without a usable page size the whole board is sent, and a larger one is cut to the board's
    // count. No page index is read, so a short request gets the first rows, while total still
    // tells the full count.
    const size_t size = std::min(positiveOf(bodyText(request.body, "pagesize"), count), count);
    json list = json::array();
    for (size_t i = 0; i < size; ++i)
        list.push_back(filingRow(board, i));
    return apiAnswer(1, "", {{"list", list}, {"total", count}});
}

namespace ipolistsdesk {

// The subscription day and the listing day of the A share at `index` of `list`, about `today`: open today
// and listing in a week; listing today after a week; to be issued in the days ahead; subscribed in the days
// behind and listing in the days ahead; listed weeks ago.
std::pair<int32_t, int32_t> aShareDays(size_t list, size_t index, int32_t today) {
    // Signed on purpose: negative offsets such as -3 - i would wrap around in size_t.
    const int i = static_cast<int>(index);
    // Subscription and listing lie 8 apart in each list but list 3, where the gap grows as 5 + 2i:
    // index 2 was subscribed at -5 and lists at +4.
    switch (list) {
    case 0:
        return {today, IpoNewIssues::shifted(today, 8)};
    case 1:
        return {IpoNewIssues::shifted(today, -8), today};
    case 2:
        return {IpoNewIssues::shifted(today, 1 + i), IpoNewIssues::shifted(today, 9 + i)};
    case 3:
        return {IpoNewIssues::shifted(today, -3 - i), IpoNewIssues::shifted(today, 2 + i)};
    default:
        return {IpoNewIssues::shifted(today, -20 - i), IpoNewIssues::shifted(today, -12 - i)};
    }
}

}  // namespace ipolistsdesk

json IpoListsDesk::aShareRow(size_t list, size_t index, bool english) const {
    // The position in m_aShares is the index plus the sizes of the lists before it. Price, limit,
    // ratio and rate all follow from it, so rows in different lists do not repeat each other's
    // figures from the start.
    size_t at = index;
    for (size_t i = 0; i < list; ++i)
        at += kAShareCounts[i];
    const auto& listing = m_aShares[at % m_aShares.size()];
    const size_t k = at % std::size(kChanges);
    const auto [purchase, listingDay] = aShareDays(list, index, today());
    const auto day = [](int32_t date) { return IpoNewIssues::dashed(date) + " 00:00:00"; };
    // A row without its own issue price gets 6.5 plus its position: position 3 shows 9.50, with a
    // purchase limit of 16000.
    json row = {{"code", listing.code},
                {"name", english ? listing.nameEn : listing.name},
                {"issueprice", fmt::format("{:.2f}", listing.issuePrice > 0 ? listing.issuePrice
                                                                            : 6.5 + static_cast<double>(at))},
                {"pe", issuePe(at)},
                {"purchaselimit", fmt::format("{}", 10000 + 2000 * at)},
                {"purchasedate", day(purchase)}};
    // An issue still to come has no listing date yet: one too short to show. One rate of zero, one missing.
    row["listdate"] = list == 2 && index == 0 ? day(listingDay).substr(0, 6) : day(listingDay);
    // Remainder 1 sends a zero rate and remainder 2 leaves the key out; aShareBrief shows both as
    // "--".
    if (at % 4 == 1)
        row["allocationrate"] = "0";
    else if (at % 4 != 2)
        row["allocationrate"] = "0.0345";
    row["cumulativechg"] = kChanges[k];
    // A change at close of 0 makes the derived offer the live previous close, to the cent, so
    // cumulativechg becomes the day's own change. The returned offer can be dropped because the
    // entry already carries its issue price. priceLive also adds lastprice and prevclose, which
    // the lists still waiting to trade do not have.
    if (list == kAShareListingTodayList) {
        // Its first day: the change since its issue price, which is the day's reference.
        priceLive(row, listing.code, 0);
    }
    if (list == kAShareListedList) {
        // A listed stock trades: its offer price is the one its live price has moved that far from.
        if (const auto offer = priceLive(row, listing.code, std::atof(kChanges[k])))
            row["issueprice"] = fmt::format("{:.2f}", *offer);
    }
    return row;
}

ListsReply IpoListsDesk::aShareHome(bool english) const {
    // The order has to match kAShareCounts and the list numbers in aShareDays, since the position
    // of a key is its list number.
    static const char* const kKeys[] = {"applystocks", "listedtodaystocks", "upcomingissuestocks",
                                        "listingstocks", "listedstocks"};
    json data = json::object();
    for (size_t list = 0; list < std::size(kKeys); ++list) {
        json rows = json::array();
        for (size_t i = 0; i < kAShareCounts[list]; ++i)
            rows.push_back(aShareRow(list, i, english));
        data[kKeys[list]] = rows;
    }
    return apiAnswer(1, "", data);
}

ListsReply IpoListsDesk::aShareBrief(const ListsRequest& request) const {
    const std::string code = bodyText(request.body, "code");
    // The first match wins, so a stock that a small universe lent twice is described by its
    // earlier row.
    const auto found = std::find_if(m_aShares.begin(), m_aShares.end(),
                                    [&](const Listing& listing) { return listing.code == code; });
    if (found == m_aShares.end()) return apiAnswer(0, "无此新股", nullptr);
    const auto at = static_cast<size_t>(found - m_aShares.begin());
    const auto row = [](const std::string& name, const std::string& value) {
        return json{{"name", name}, {"value", value}};
    };
    // The brief tells the figures of the stock's own home-list row, so list and detail agree.
    size_t list = 0, index = at;
    // Undoes the sum in aShareRow. If the first lists held 3, 1 and 4 rows, position 5 would
    // become 2 after the first step and 1 after the second, which is index 1 of list 2. The bound
    // on list stops the walk at the last one.
    while (list + 1 < std::size(kAShareCounts) && index >= kAShareCounts[list])
        index -= kAShareCounts[list++];
    // Built without the English flag, as just the figures are read from it; the names come from
    // the listing itself.
    const json listed = aShareRow(list, index);
    // The default covers rows that have no rate key, where plain indexing of a const object would
    // not be allowed. A rate of 0.0345 is shown as 0.0345%.
    const std::string rate = listed.value("allocationrate", std::string());
    const std::string shownRate = std::atof(rate.c_str()) > 0 ? rate + "%" : std::string("--");
    const std::string price = listed["issueprice"].get<std::string>();
    const std::string limit = listed["purchaselimit"].get<std::string>();
    // The brief's labels and texts come from the server, so an English request has them in English.
    const bool english = asksEnglish(request);
    // The subscription code is the stock's code without its first character. The code has matched
    // a listing by now, so arbitrary request text never reaches substr.
    json issuance =
        english
            ? json::array({row("Subscription code", code.substr(1)), row("Issue price", price + " CNY"),
                           row("Issue P/E", listed["pe"].get<std::string>()),
                           row("Subscription limit", limit + " shares"), row("Allotment rate", shownRate)})
            : json::array({row("申购代码", code.substr(1)), row("发行价格", price + "元"),
                           row("发行市盈率", listed["pe"].get<std::string>()), row("申购上限", limit + "股"),
                           row("中签率", shownRate)});
    json data = {{"issuanceinfo", issuance}};
    // Each company tells its own industry and business.
    data["institutioninfo"] =
        english
            ? json::array({row("Company", found->nameEn + " Co., Ltd."), row("Industry", found->industryEn),
                           row("Main business", found->businessEn + ".")})
            : json::array({row("公司名称", found->name + "股份有限公司"), row("所属行业", found->industry),
                           row("主营业务", found->business + "。")});
    return apiAnswer(1, "", data);
}

}  // namespace kq::localmarket
