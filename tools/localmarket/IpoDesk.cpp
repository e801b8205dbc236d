/*
 * Answers the IPO home list and the detail requests of a listing from data derived from a security
 * universe. setUniverse() sorts securities into three stages (on offer, waiting to list, listed),
 * and the stage and the index within it then decide a listing's dates, figures and odd cases.
 * homeRow() works out dates and prices at request time from today(); issuanceInfo() and the price
 * helpers read that row back, so list and brief agree. m_lists answers the mkt_hs home list and
 * the A-share briefs. Handlers hold pointers into the lists, so setUniverse() must not run while
 * requests are answered.
 */
#include "localmarket/IpoDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/IpoFinanceDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/IpoNewsDesk.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketHours.h"
#include "localmarket/SecurityFigures.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WebPages.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace kq::localmarket {

namespace ipodesk {

using nlohmann::json;
using peers::HttpTestServer;
using DeskReply = HttpTestServer::Reply;
using DeskRequest = HttpTestServer::Request;

// The famous codes of the universe are old listings; the new ones come after them.
constexpr size_t kSkippedOldListings = 8;

// The range the to-be-listed rows were offered over; each one's offer price lies in it.
constexpr double kListingFloor = 3.0;
constexpr double kListingCeiling = 6.0;

// The senior management of every listing, in both languages the briefs answer in.
struct Person {
    const char* name;
    const char* post;
    const char* nameEnglish;
    const char* postEnglish;
};
// The order counts: the place gives rankno, starting at 1, and institutionInfo() names the first
// entry as chairman in both languages.
constexpr Person kPeople[] = {{"陈大文", "主席兼执行董事", "Chan Tai Man", "Chairman and Executive Director"},
                              {"李小明", "首席执行官", "Lee Siu Ming", "Chief Executive Officer"},
                              {"王芳", "首席财务官", "Wong Fong", "Chief Financial Officer"},
                              {"张伟", "独立非执行董事", "Cheung Wai", "Independent Non-executive Director"}};

// The entries separate names in different ways: plain comma, full-width comma, line break, comma
// with a space, trailing line break. issuanceInfo() takes three neighbouring entries for its three
// roles, so one brief mixes several forms.
const char* const kSponsors[] = {
    "Harbour Capital Limited,Eastbridge Securities",
    "Harbour Capital Limited，Morning Research Capital\nKowloon Partners",
    "Victoria Peak Securities",
    "Harbour Capital Limited, Eastbridge Securities\n",
};

// Strings and numbers are both taken, so 2 and "2" read alike; a broken body, a missing key or
// another type gives empty text. contains() has to come first, as operator[] on a constant object
// needs the key to exist.
std::string textOf(const std::string& body, const char* key) {
    const auto parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object() || !parsed.contains(key)) return {};
    const auto& value = parsed[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

// The listing of one security, with the figures the stock page takes from its finance record.
IpoDesk::Listing listingOf(const SecurityUniverse& universe, const SecurityUniverse::Security& security,
                           IpoDesk::Stage stage, size_t index) {
    // A security the universe does not hold is a new issue. Only such a one gets an offer price
    // here (a previous close of 4.567 becomes 4.57), and its float follows the size of the offer
    // instead of the finance record.
    IpoDesk::Listing listing;
    listing.code = security.code;
    listing.name = security.nameHans;
    listing.stage = stage;
    listing.index = index;
    listing.nameEn = security.nameEn;
    listing.lot = security.lot;
    // In whole cents, as the broker offers it.
    if (!universe.find(security.code))
        listing.offerPrice = std::round(static_cast<double>(security.previousClose) * 100) / 100;
    if (const auto finance = SecurityFigures::financeOf(security)) {
        // A listed stock's float is its page's; a new issue floats four times the shares it offers.
        listing.floatShares = universe.find(security.code) ? static_cast<double>(finance->floatShares)
                                                           : 4 * IpoDesk::kOfferShares;
        // Hong Kong's earnings travel in cents.
        const bool cents = security.exchange == SecurityUniverse::Exchange::HongKong ||
                           security.exchange == SecurityUniverse::Exchange::US;
        // Brings earnings to the unit of the price, since priceEarningsOf() divides one by the
        // other: 25 cents become 0.25. Markets outside the two named above keep their figure.
        listing.earnings = finance->earnings / (cents ? 100.0 : 1.0);
    }
    // A sector outside the table leaves the industry fields unset, and institutionInfo() has a
    // fixed sentence for an empty industry.
    if (security.sector < universe.sectors().size()) {
        const auto& sector = universe.sectors()[security.sector];
        listing.industry = sector.nameHans;
        listing.industryEn = sector.nameEn;
        listing.industryCode = "B10" + sector.id;
    }
    return listing;
}

std::vector<IpoDesk::Listing> listingsOf(const SecurityUniverse& universe,
                                         SecurityUniverse::Exchange exchange) {
    std::vector<const SecurityUniverse::Security*> stocks;
    for (const auto* security : universe.ofExchange(exchange)) {
        if (security->type == 'A') stocks.push_back(security);
    }
    std::vector<IpoDesk::Listing> listings;
    size_t next = std::min(kSkippedOldListings, stocks.size());
    // Moves one shared position on, so no stock lands in two stages, and stops early when the
    // stocks run out. The index starts at 0 again in each stage, because the figures and odd cases
    // are chosen by stage and index.
    const auto take = [&](IpoDesk::Stage stage, size_t count) {
        for (size_t i = 0; i < count && next < stocks.size(); ++i, ++next)
            listings.push_back(listingOf(universe, *stocks[next], stage, i));
    };
    if (exchange == SecurityUniverse::Exchange::HongKong) {
        // Hong Kong's offers and the ones waiting to list are no listed stocks: codes of their own, which
        // the broker's IPO tab shares.
        const auto issues = IpoNewIssues::of(universe);
        for (size_t i = 0; i < issues.size(); ++i) {
            // The first kApplyCount issues are open offers, the rest wait to list and are counted
            // from 0 again. homeRow() and issuanceInfo() undo this split to find an issue's
            // calendar, so all three have to agree.
            const bool applying = i < IpoNewIssues::kApplyCount;
            listings.push_back(listingOf(universe, issues[i],
                                         applying ? IpoDesk::Stage::Apply : IpoDesk::Stage::Listing,
                                         applying ? i : i - IpoNewIssues::kApplyCount));
        }
    } else {
        take(IpoDesk::Stage::Apply, IpoDesk::kApplyCount);
        take(IpoDesk::Stage::Listing, IpoDesk::kListingCount);
    }
    // Comes last because it goes on from the shared position: after two stages in Shanghai, but
    // directly after the skipped stocks in Hong Kong, whose issues took none.
    take(IpoDesk::Stage::Listed, IpoDesk::kListedCount);
    return listings;
}

DeskReply unknownCode() {
    return apiAnswer(0, "无此新股", nullptr);
}

}  // namespace ipodesk

using namespace ipodesk;

// Starts on a universe of the default seed, so the desk has listings to answer with before anyone
// calls setUniverse().
IpoDesk::IpoDesk() {
    setUniverse(SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed));
}

// Assigning the lists invalidates the pointers find() has handed out, so this belongs before
// serving. The two inner desks get the same universe, so all of them speak of the same securities.
void IpoDesk::setUniverse(const SecurityUniverse& universe) {
    m_hongKong = listingsOf(universe, SecurityUniverse::Exchange::HongKong);
    m_shanghai = listingsOf(universe, SecurityUniverse::Exchange::Shanghai);
    m_lists.setUniverse(universe);
    m_analysis.setUniverse(universe);
}

void IpoDesk::setToday(std::function<int32_t()> today) {
    // Copied first and moved second: the other way round m_today would take over a moved-from
    // function, and today() could fall back to the real clock.
    m_today = today;
    m_lists.setToday(std::move(today));
}

int32_t IpoDesk::today() const {
    if (m_today) return m_today();
    static const MarketHours hours;
    return hours.today(SecurityUniverse::Exchange::HongKong);
}

void IpoDesk::addRoutes(HttpTestServer& server) const {
    // Binds a path to a member function. The handler keeps this pointer, so the desk has to
    // outlive the server's use of its routes.
    const auto add = [&](std::string_view path, DeskReply (IpoDesk::*answer)(const DeskRequest&) const) {
        server.route("POST", std::string(path), inAskedScript([this, answer](const DeskRequest& request) {
                         return (this->*answer)(request);
                     }));
    };
    add(kHomePath, &IpoDesk::home);
    add(kBriefPath, &IpoDesk::brief);
    add(kIssuancePath, &IpoDesk::issuance);
    add(kManagerPath, &IpoDesk::managers);
    add(kManagerResumePath, &IpoDesk::managerResume);
    add(kInvestorPath, &IpoDesk::investors);
    add(kInvestorProfilePath, &IpoDesk::investorProfile);
    m_lists.addRoutes(server);
    m_analysis.addRoutes(server);
    IpoMarginDesk(*this).addRoutes(server);
    IpoFinanceDesk(*this).addRoutes(server);
    IpoNewsDesk(*this).addRoutes(server);
}

// Hong Kong is searched first and wins if both lists hold a code. The pointer lasts until the next
// setUniverse(); the handlers turn null into unknownCode().
const IpoDesk::Listing* IpoDesk::find(std::string_view code) const {
    for (const auto* list : {&m_hongKong, &m_shanghai}) {
        for (const auto& listing : *list) {
            if (listing.code == code) return &listing;
        }
    }
    return nullptr;
}

// Other methods read the keys of this row back for their prices, so it must not call
// issuePriceOf() or the figures built on it, which would recurse without end. subscribedOf() can
// be used here because it looks at stage and index only.
json IpoDesk::homeRow(const Listing& listing, bool english) const {
    const size_t i = listing.index;
    const int32_t now = today();
    const auto day = [](int32_t date, const char* time) { return IpoNewIssues::dashed(date) + " " + time; };
    // Undoes the split of listingsOf(): the second waiting listing is issue kApplyCount + 1.
    const size_t issue = listing.stage == Stage::Apply ? i : IpoNewIssues::kApplyCount + i;
    const auto calendar = IpoNewIssues::calendarOf(issue, now);
    // Named in the asked language, as the brief is: an English list names even an issue the security
    // master does not know yet in English.
    json row = {{"code", listing.code},
                {"name", english ? listing.nameEn : listing.name},
                {"fullname", english ? listing.nameEn + " Holdings Limited" : listing.name + "控股有限公司"},
                {"type", english ? "New issue" : "新股"}};
    switch (listing.stage) {
    case Stage::Apply:
        // Priced at the top of its range, as the broker offers it, and charged the broker's fee for a lot.
        row["isdarkpools"] = 0;
        row["leftdays"] = std::to_string(IpoNewIssues::daysBetween(now, calendar.end));
        row["resultdate"] = day(calendar.result, "00:00:00");
        row["purchasedate"] = day(calendar.start, "09:00:00");
        // An open offer has no ipopricing key, so issuePriceOf() falls back to this ceiling as the
        // issue price.
        row["ipoprice"] = {{"floor", IpoNewIssues::rangeFloorOf(issue)}, {"ceiling", listing.offerPrice}};
        row["minimumcapital"] = IpoNewIssues::entryFee(listing.lot, listing.offerPrice);
        break;
    case Stage::Listing:
        row["isdarkpools"] = i % 2 == 0 ? 1 : 0;
        row["ipoprice"] = {{"floor", kListingFloor}, {"ceiling", kListingCeiling}};
        // Has to stay text: issuePriceOf() accepts only a string here and would otherwise take the
        // ceiling of the range, 6.0, for the price.
        row["ipopricing"] = fmt::format("{:.2f}", listing.offerPrice);
        row["minimumcapital"] = IpoNewIssues::entryFee(listing.lot, listing.offerPrice);
        row["resultdate"] = day(calendar.result, "00:00:00");
        row["listeddate"] = day(calendar.listing, "09:30:00");
        break;
    case Stage::Listed: {
        // The three tables share one index, so an entry of each describes the same listing; from
        // the fifth listing on they repeat.
        static const char* const kChanges[] = {"12.5", "-3", "0", "48.125"};
        static const char* const kPrices[] = {"11.20", "4.85", "6.00", "22.30"};
        static const char* const kPrevCloses[] = {"10.00", "5.00", "6.00", "22.30"};
        row["isdarkpools"] = i == 0 ? 1 : 0;
        row["cumulativechg"] = kChanges[i % 4];
        row["prices"] = kPrices[i % 4];
        row["prevclose"] = kPrevCloses[i % 4];
        row["lastprice"] = kPrices[i % 4];
        row["subscribed"] = fmt::format("{}", *subscribedOf(listing));
        // Index 0 is shifted by -10 and index 3 by -13. issuanceInfo() repeats this formula for
        // the brief, so the two have to change together.
        row["listeddate"] = day(IpoNewIssues::shifted(now, -10 - static_cast<int>(i)), "09:30:00");
        row["ipopricing"] = "5.00";
        // When priceLive() returns an offer price, that replaces the fixed 5.00 and prices takes
        // over the row's last price; otherwise the table values stand. The call has to follow the
        // assignments above, which would overwrite its results.
        if (const auto offer = m_lists.priceLive(row, listing.code, std::atof(kChanges[i % 4]))) {
            row["prices"] = row["lastprice"];
            row["ipopricing"] = fmt::format("{:.2f}", *offer);
        }
        break;
    }
    }
    return row;
}

DeskReply IpoDesk::home(const DeskRequest& request) const {
    const std::string market = textOf(request.body, "market");
    if (market == "mkt_hs") return m_lists.aShareHome(asksEnglish(request));
    const std::vector<Listing>* listings = market == "mkt_hk"   ? &m_hongKong
                                           : market == "mkt_hs" ? &m_shanghai
                                                                : nullptr;
    if (!listings) return apiAnswer(0, "市场参数错误", nullptr);
    const bool english = asksEnglish(request);
    json apply = json::array(), listing = json::array(), listed = json::array();
    for (const auto& item : *listings) {
        // The stage picks the array. Listings are stored in index order within a stage, so each
        // array keeps that order.
        auto& list = item.stage == Stage::Apply ? apply : item.stage == Stage::Listing ? listing : listed;
        list.push_back(homeRow(item, english));
    }
    return apiAnswer(1, "",
                     {{"applystocks", apply},
                      {"listedtodaystocks", json::array()},
                      {"upcomingissuestocks", nullptr},
                      {"listingstocks", listing},
                      {"listedstocks", listed}});
}

// Fixed fields come first, then the calendar, the prices of the home row and the figures derived
// from them; the last steps take some away or change their form. Those have to stay last, or a
// removed multiple would be set again.
json IpoDesk::issuanceInfo(const Listing& listing, const std::string& host, bool english) const {
    // Amounts are written in the units of the asked language: hundreds of millions (亿) in Chinese, the
    // letters M and B in English, as the terminal writes its own big numbers there.
    const auto amount = [english](double hundredMillions) {
        // 5.7 hundred million reads "5.7亿" in Chinese. In English it is 5.7e8, below 1e9, and so
        // "570M", while 12.5 hundred million becomes "1.25B".
        if (!english) return fmt::format("{:.4g}亿", hundredMillions);
        const double units = hundredMillions * 1e8;
        return units >= 1e9 ? fmt::format("{:.4g}B", units / 1e9) : fmt::format("{:.4g}M", units / 1e6);
    };
    // The offsets set the stages apart at equal index: index 1 has seed 1 on offer, 4 waiting and
    // 11 listed. The seed picks the sponsor texts and, at the end, which fields are missing or
    // odd.
    const size_t seed = listing.index + (listing.stage == Stage::Listing  ? 3
                                         : listing.stage == Stage::Listed ? 10
                                                                          : 0);
    json info = {
        {"code", listing.code},
        {"name", english ? listing.nameEn : listing.name},
        {"fullname", english ? listing.nameEn + " Holdings Limited" : listing.name + "控股有限公司"},
        {"industry", english ? listing.industryEn : listing.industry},
        {"industrycode", listing.industryCode},
        {"sponsors", kSponsors[seed % std::size(kSponsors)]},
        {"bookrunners", kSponsors[(seed + 1) % std::size(kSponsors)]},
        {"leadagent", kSponsors[(seed + 2) % std::size(kSponsors)]},
        {"shares", listing.lot},
        {"codesrate", "25"},
        {"link", "https://" + host + std::string(WebPages::kProspectusPath)},
        {"issuenumber", "100,000,000"},
        {"issuenumberhK", "10,000,000"},
        {"issuenumberother", "90,000,000"},
        {"use", english
                    ? "About 60% for research and development; about 30% for more capacity; about 10% for "
                      "working capital and general corporate purposes"
                    : "约60%用于研发；约30%用于扩充产能；约10%用作营运资金及一般企业用途"},
        {"grayprice", 5.1},
        {"type", "新股"}};
    // The brief tells the listing's own calendar, range, price and fee, the ones its home-list row shows.
    const json row = homeRow(listing, english);
    const auto day = [](int32_t date, const char* time) { return IpoNewIssues::dashed(date) + " " + time; };
    const int32_t now = today();
    IpoNewIssues::Calendar calendar;
    // The calendar of a listed stock is worked back from its listing date: index 0 lists at a
    // shift of -10 from today, and start, end and result are shifted by -11, -6 and -2 from there.
    if (listing.stage == Stage::Listed) {
        // Listed some days ago, after the usual period.
        calendar.listing = IpoNewIssues::shifted(now, -10 - static_cast<int>(listing.index));
        calendar.start = IpoNewIssues::shifted(calendar.listing, -11);
        calendar.end = IpoNewIssues::shifted(calendar.listing, -6);
        calendar.result = IpoNewIssues::shifted(calendar.listing, -2);
    } else {
        const size_t issue = listing.index + (listing.stage == Stage::Apply ? 0 : IpoNewIssues::kApplyCount);
        calendar = IpoNewIssues::calendarOf(issue, now);
    }
    info["ipodate"] = {{"start", day(calendar.start, "09:00:00")}, {"end", day(calendar.end, "12:00:00")}};
    info["resultdate"] = day(calendar.result, "00:00:00");
    info["listeddate"] = day(calendar.listing, "09:30:00");
    // homeRow() sets neither key for a listed stock: its range is made from the price further
    // down, and its brief has no entry fee.
    for (const char* key : {"ipoprice", "minimumcapital"}) {
        if (row.contains(key))
            info[key] = row[key];
        else
            info.erase(key);
    }
    // Before it is priced the offer has no price of its own; a listed one was offered over a range around it.
    if (row.contains("ipopricing")) {
        // The row's text becomes a number in the brief. For a listed stock at "5.00", floor(450) /
        // 100 and ceil(550) / 100 give a range of 4.50 to 5.50, rounded outwards to whole cents.
        const double offer = std::atof(row["ipopricing"].get<std::string>().c_str());
        info["ipopricing"] = offer;
        if (listing.stage == Stage::Listed) {
            info["ipoprice"] = {{"floor", std::floor(offer * 90) / 100},
                                {"ceiling", std::ceil(offer * 110) / 100}};
        }
    }
    // At the issue price, as the stock page values it once it trades: its float at that price.
    if (const auto value = marketValueOf(listing)) info["marketcap"] = amount(*value);
    // Like its neighbours, an empty figure leaves its key out of the brief instead of sending 0 or
    // null.
    if (const auto pe = priceEarningsOf(listing)) info["pe"] = fmt::format("{:.2f}", *pe);
    if (const auto multiple = subscribedOf(listing)) info["subscribed"] = *multiple;
    if (const auto raised = raisedOf(listing)) info["raisemoney"] = amount(*raised);
    // Every other brief lacks the multiple, one sends its period null and its fee as text.
    if (seed % 2 == 1) info.erase("subscribed");
    // Seed 4, which the second waiting listing has, keeps its multiple but gets a null period and
    // a text fee; seed 9 would lose the multiple as well. The fee is tested first because a listed
    // brief has none.
    if (seed % 5 == 4) {
        info["ipodate"] = nullptr;
        if (info.contains("minimumcapital") && info["minimumcapital"].is_number())
            info["minimumcapital"] = info["minimumcapital"].dump();
    }
    return info;
}

// Home row and brief both take the multiple from here, so they start from one figure. The listed
// case must give a value for any index, as homeRow() dereferences the result unchecked; the modulo
// sees to that.
std::optional<double> IpoDesk::subscribedOf(const Listing& listing) {
    static constexpr std::array<double, 4> kListed = {120.46, 240.91, 0.5, 481.82};
    switch (listing.stage) {
    case Stage::Listed:
        return kListed[listing.index % kListed.size()];
    case Stage::Listing:
        return listing.index == 0 ? 88.5 : 12.25;
    case Stage::Apply:
        // The two offers whose books have lenders; the others have no figure yet.
        if (listing.index > 1) return std::nullopt;
        return listing.index == 0 ? 88.5 : 12.25;
    }
    return std::nullopt;
}

// Reads the price off the home row: the fixed price where there is one, else the top of the range.
// The language does not affect prices, hence the plain false. Each call builds a whole row again.
// Text that atof() cannot read gives 0, which counts as no price.
std::optional<double> IpoDesk::issuePriceOf(const Listing& listing) const {
    const json row = homeRow(listing, false);
    double price = 0;
    if (row.contains("ipopricing") && row["ipopricing"].is_string()) {
        price = std::atof(row["ipopricing"].get<std::string>().c_str());
    } else if (row.contains("ipoprice") && row["ipoprice"].is_object() &&
               row["ipoprice"]["ceiling"].is_number()) {
        price = row["ipoprice"]["ceiling"].get<double>();
    }
    if (price <= 0) return std::nullopt;
    return price;
}

std::optional<double> IpoDesk::raisedOf(const Listing& listing) const {
    const auto price = issuePriceOf(listing);
    if (!price) return std::nullopt;
    return kOfferShares * *price / 1e8;
}

// Counted in hundreds of millions like raisedOf(), the unit amount() expects: 400,000,000 shares
// at 5.00 give 20, written "20亿" or "2B". A new issue whose float was set from the offer is worth
// four times what it raises.
std::optional<double> IpoDesk::marketValueOf(const Listing& listing) const {
    const auto price = issuePriceOf(listing);
    if (!price || listing.floatShares <= 0) return std::nullopt;
    return listing.floatShares * *price / 1e8;
}

// A price of 5.00 over earnings of 0.25 gives 20. Only earnings of exactly 0 are refused, as they
// cannot divide; a loss gives a negative ratio.
std::optional<double> IpoDesk::priceEarningsOf(const Listing& listing) const {
    const auto price = issuePriceOf(listing);
    if (!price || listing.earnings == 0) return std::nullopt;
    return *price / listing.earnings;
}

// Both branches build the same keys, so a key added to one belongs in the other too. Each tests
// the industry text of its own language before it falls back to the fixed sentence.
json IpoDesk::institutionInfo(const Listing& listing, bool english) {
    const std::string number = std::to_string(10 + listing.index);
    if (english) {
        return {{"principaloffice", number + " Queen's Road Central, Central, Hong Kong"},
                {"registrars", "Hong Kong Central Share Registrar Limited"},
                {"registrarstel", "(852) 2862 8555"},
                {"chairman", kPeople[0].nameEnglish},
                {"secretary", nullptr},
                {"telephone", "(852) 3100 0000"},
                {"substantialshareholders", "Harbour Holdings Ltd"},
                {"principalactivities", listing.industryEn.empty()
                                            ? std::string("Enterprise software and cloud services in China")
                                            : listing.industryEn + " in Hong Kong and mainland China"}};
    }
    return {{"principaloffice", "香港中环皇后大道中" + number + "号"},
            {"registrars", "香港中央证券登记有限公司"},
            {"registrarstel", "(852) 2862 8555"},
            {"chairman", kPeople[0].name},
            {"secretary", nullptr},
            {"telephone", "(852) 3100 0000"},
            {"substantialshareholders", "Harbour Holdings Ltd"},
            {"principalactivities", listing.industry.empty()
                                        ? std::string("在中国提供企业软件及云服务")
                                        : "在香港及中国内地从事" + listing.industry + "业务"}};
}

json IpoDesk::managerList(const Listing& listing, bool english) {
    json list = json::array();
    // The second listed stock answers with an empty list and still counts as a success, unlike an
    // unknown code.
    if (listing.stage == Stage::Listed && listing.index == 1) return list;
    for (size_t i = 0; i < std::size(kPeople); ++i) {
        const Person& person = kPeople[i];
        list.push_back({{"managername", english ? person.nameEnglish : person.name},
                        {"post", english ? person.postEnglish : person.post},
                        {"rankno", i + 1}});
    }
    return list;
}

json IpoDesk::investorList(const Listing& listing) {
    json list = json::array();
    const size_t count = listing.stage == Stage::Apply && listing.index == kTenInvestorsIndex ? 10 : 2;
    for (size_t i = 0; i < count; ++i) {
        json investor = {{"institutionname", fmt::format("Cornerstone Fund {}", i + 1)}};
        // Shareholdings alternate between numbers and text; the last sends its percentage null.
        if (i % 2 == 0)
            investor["shareholding"] = 600000 * (i + 1);
        else
            investor["shareholding"] = std::to_string(600000 * (i + 1));
        // The test for the last investor comes first, so two investors get 5.5 and null; ten get
        // 5.5, 1.25, 2.5 and so on up to 10 for the ninth, then null.
        investor["percentage"] =
            i + 1 == count ? json(nullptr) : json(i == 0 ? 5.5 : 1.25 * static_cast<double>(i));
        list.push_back(std::move(investor));
    }
    return list;
}

json IpoDesk::briefData(const Listing& listing, const std::string& host, bool english) const {
    // The single-part requests call these same builders, so their answers match the parts of the
    // brief.
    json data = {{"issuanceinfo", issuanceInfo(listing, host, english)},
                 {"managerinfo", managerList(listing, english)},
                 {"investorinfo", investorList(listing)}};
    // The second to-be-listed listing has no company facts.
    if (!(listing.stage == Stage::Listing && listing.index == 1))
        data["institutioninfo"] = institutionInfo(listing, english);
    return data;
}

DeskReply IpoDesk::brief(const DeskRequest& request) const {
    // Asked before find(), so a code that m_lists counts as an A-share gets its brief there even
    // when this desk's Shanghai list holds it too.
    if (m_lists.isAShare(textOf(request.body, "code"))) return m_lists.aShareBrief(request);
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    // The Host header goes into the prospectus link, which so leads back to the address the client
    // called.
    return apiAnswer(1, "", briefData(*listing, request.header("Host"), asksEnglish(request)));
}

DeskReply IpoDesk::issuance(const DeskRequest& request) const {
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    return apiAnswer(1, "", issuanceInfo(*listing, request.header("Host"), asksEnglish(request)));
}

DeskReply IpoDesk::managers(const DeskRequest& request) const {
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    return apiAnswer(1, "", managerList(*listing, asksEnglish(request)));
}

DeskReply IpoDesk::managerResume(const DeskRequest& request) const {
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    // textOf() gives the rank as text whether it came as a number or a string, and the reply
    // returns it as text, while managerList() sends it as a number.
    const std::string rank = textOf(request.body, "rankno");
    const std::string resume = asksEnglish(request) ? "Senior manager number " + rank + " of " +
                                                          listing->nameEn + ", twenty years in the trade."
                                                    : listing->name + "的第" + rank + "位高管，从业二十年。";
    return apiAnswer(1, "", {{"rankno", rank}, {"resume", resume}});
}

DeskReply IpoDesk::investors(const DeskRequest& request) const {
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    return apiAnswer(1, "", investorList(*listing));
}

DeskReply IpoDesk::investorProfile(const DeskRequest& request) const {
    const auto* listing = find(textOf(request.body, "code"));
    if (!listing) return unknownCode();
    // The profile is written around the name as sent; it is not looked up in investorList().
    const std::string name = textOf(request.body, "name");
    const std::string profile =
        asksEnglish(request) ? name + " is a long-term investment fund focused on Asian technology companies."
                             : name + "为长期投资基金，专注亚洲科技企业。";
    return apiAnswer(1, "", {{"name", name}, {"profile", profile}});
}

}  // namespace kq::localmarket
