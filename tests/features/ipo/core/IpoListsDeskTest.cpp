/*
 * Checks the new-issue lists, filings and briefs by asking for them through the view models and
 * letting an IpoDesk answer over a test HTTP peer. The fixture starts the peer with the desk's
 * routes, and a test then sends a request with the two blocks of a ListsOutcome, waits on the main
 * queue and reads the reply it kept. Expected values come from the same desk object, from its
 * constants or from data generated for the test, so replies can be compared row by row. A language
 * or live prices must be set before the requests that depend on them. The last test stands apart:
 * it needs no peer and checks the text of an INI file through the parser.
 */
#include "features/ipo/core/ListedPager.h"
#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "features/ipo/core/NewStockTongViewModel.h"

#include "HttpTestEnvironment.h"
#include "MainApiPeer.h"
#include "foundation/AppSetting.h"
#include "foundation/INIParser.h"
#include "localmarket/EmbedWebIni.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoNewIssues.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/Transliterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::IpoDesk;
using localmarket::IpoListsDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// An upper limit for one wait, not a delay: the wait ends as soon as an answer is noted.
constexpr auto kListsPatience = 20s;

// Catches the answer to one request. Both blocks hold a bare pointer to this object, so it must
// stay in place, neither moved nor copied, from the call until the answer has come. Use a fresh
// one for each request, since the count is not reset.
template <class Reply>
struct ListsOutcome {
    int answers = 0;
    // Stays false until the success block runs, so a request that timed out reads as not
    // succeeded.
    bool succeeded = false;
    // Shared ownership keeps the reply alive after the block returns. References the tests take
    // into it hold only as long as this outcome does.
    std::shared_ptr<Reply> reply;

    IpoExchange::Block<Reply> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), true); };
    }
    IpoExchange::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), false); };
    }
    // Runs the main queue until either block has been called. The ASSERT leaves only this method,
    // not the test that called it, which is why callers check succeeded before they touch the
    // reply.
    void wait() {
        ASSERT_TRUE(MainQueue::shared().runUntil([this] { return answers > 0; }, kListsPatience));
    }

private:
    // The one place both blocks lead to; a second answer would raise the count and replace the
    // first reply.
    void note(std::shared_ptr<Reply> r, bool ok) {
        ++answers;
        succeeded = ok;
        reply = std::move(r);
    }
};

class IpoListsDeskTest : public test::HttpTestEnvironment {
protected:
    // The base environment comes up before the peer and goes down after it. A fatal failure here
    // makes the test framework skip the test body, so no test runs without its peer.
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        std::string error;
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    void TearDown() override {
        m_peer.stop();
        HttpTestEnvironment::TearDown();
    }

    // Asks for the page the ticket names, then tells the pager how many rows came so that it can
    // decide the outcome and the next ticket. A missing reply counts as zero rows, which the pager
    // cannot tell from an empty page. The ticket must come from the same pager.
    size_t fetchPage(const std::string& market, const ListedPager::Ticket& ticket, ListedPager& pager,
                     ListedPager::Outcome& outcome) {
        ListsOutcome<ResponseListedStocks> page;
        NewStockTongViewModel::acquireListedStock(market, "0", ticket.pageText(), page.success(),
                                                  page.failed());
        page.wait();
        EXPECT_TRUE(page.succeeded);
        const size_t rows = page.reply ? page.reply->data().size() : 0;
        outcome = pager.take(ticket, rows);
        return rows;
    }

    // Fetches the brief of every A-share and Hong Kong listing of the desk as the terminal does, in its
    // language, and hands each to its check: the A-share brief with the rows of both its tables, the Hong
    // Kong brief with the texts it writes in the language asked for.
    using AShareCheck = std::function<void(const IpoListsDesk::Listing&, const ANewStockDataModel&,
                                           const std::vector<ANewStockInstitutioninfoModel>&)>;
    using HongKongCheck = std::function<void(const IpoDesk::Listing&, const NewStockBriefDataModel&,
                                             const std::vector<std::optional<std::string>>&)>;
    // Goes through the listings one at a time, waiting for each brief before asking for the next.
    // An ASSERT that fails in here ends the whole walk, while one inside a check ends only that
    // check and the walk goes on to the next listing.
    void checkEveryBrief(const AShareCheck& aShare, const HongKongCheck& hongKong) {
        for (const auto& listing : m_desk.lists().aShares()) {
            SCOPED_TRACE(listing.code);
            ListsOutcome<ResponseANewStockBrief> brief;
            NewStockBriefIZViewModel::acquireANewStockBrief(listing.code, brief.success(), brief.failed());
            brief.wait();
            ASSERT_TRUE(brief.succeeded);
            const auto& data = *brief.reply->dataModel();
            // A copy, because the second table is appended to it. The issuance rows come first,
            // and a brief without the institution table still gives its check those rows.
            std::vector<ANewStockInstitutioninfoModel> rows = *data.issuanceinfo;
            if (data.institutioninfo)
                rows.insert(rows.end(), data.institutioninfo->begin(), data.institutioninfo->end());
            aShare(listing, data, rows);
        }
        for (const auto& listing : m_desk.hongKong()) {
            SCOPED_TRACE(listing.code);
            ListsOutcome<ResponseNewStockBrief> brief;
            NewStockBriefIZViewModel::acquireNewStockBrief(listing.code, brief.success(), brief.failed());
            brief.wait();
            ASSERT_TRUE(brief.succeeded);
            const auto& data = *brief.reply->data();
            const auto& issuance = *data.issuanceinfo;
            // Kept as optionals so that a check can tell a text that was not sent from one that is
            // empty. The full name and the shareholders are not among them; a check that wants
            // those reads the data model.
            std::vector<std::optional<std::string>> texts = {issuance.industry, issuance.use,
                                                             issuance.marketcap, issuance.raisemoney};
            if (data.institutioninfo) {
                const auto& facts = *data.institutioninfo;
                texts.insert(texts.end(), {facts.principaloffice, facts.chairman, facts.principalactivities,
                                           facts.registrars});
            }
            // value_or returns a vector by value, which the loop keeps alive until it ends; a
            // brief without managers runs it zero times.
            for (const auto& manager : data.managerinfo.value_or(std::vector<ManagerinfoModel>()))
                texts.insert(texts.end(), {manager.managername, manager.post});
            hongKong(listing, data, texts);
        }
    }

    // Declared before the peer so that it is destroyed after it: the peer's routes lead into this
    // desk.
    IpoDesk m_desk;
    test::MainApiPeer m_peer;
};

// Each market has 75 rows, so the pages hold 30, 30, 15 and 0. The short third page does not end
// the paging: the pager still hands out a fourth ticket, and only the empty page makes nextPage
// return nothing.
TEST_F(IpoListsDeskTest, ListedPagesComeInThirtiesThenEmpty) {
    using Outcome = ListedPager::Outcome;
    for (const std::string market : {"mkt_hk", "mkt_hs", "mkt_us"}) {
        SCOPED_TRACE(market);
        // One peer serves all three markets, so without clearing its log the count of four
        // requests below would hold only for the first.
        m_peer->server().clearLog();
        ListedPager pager;
        Outcome outcome{};
        EXPECT_EQ(fetchPage(market, pager.reload(), pager, outcome), 30u);
        EXPECT_EQ(outcome, Outcome::Replace);
        EXPECT_EQ(fetchPage(market, *pager.nextPage(), pager, outcome), 30u);
        EXPECT_EQ(fetchPage(market, *pager.nextPage(), pager, outcome), 15u);
        EXPECT_EQ(outcome, Outcome::Append);
        EXPECT_EQ(fetchPage(market, *pager.nextPage(), pager, outcome), 0u);
        EXPECT_EQ(outcome, Outcome::Nothing);
        EXPECT_FALSE(pager.nextPage());
        const auto requests = m_peer->requests(IpoListsDesk::kListedPath);
        ASSERT_EQ(requests.size(), 4u);
        for (size_t i = 0; i < requests.size(); ++i) {
            // The page index counts from 1, so the request at position 0 must carry "1". Every
            // value is sent as text, numbers included, and the order of the keys does not matter
            // to the comparison.
            EXPECT_EQ(json::parse(requests[i].body), (json{{"market", market},
                                                           {"type", "0"},
                                                           {"pageindex", std::to_string(i + 1)},
                                                           {"pagesize", "30"}}));
        }
    }
    // A market the desk does not know has to end in the failure block, not in a success with no
    // rows.
    ListsOutcome<ResponseListedStocks> unknown;
    NewStockTongViewModel::acquireListedStock("mkt_xx", "0", "1", unknown.success(), unknown.failed());
    unknown.wait();
    EXPECT_FALSE(unknown.succeeded);
}

TEST_F(IpoListsDeskTest, FilingsOfBothBoardsCarryEveryShape) {
    ListsOutcome<ResponseNewIpoStatementInfo> main;
    NewStockBriefIZViewModel::acquireNewsIpoStatement(
        std::make_shared<RequestNewIpoStatementInfo>("1", "99", "主板", ""), main.success(), main.failed());
    main.wait();
    ASSERT_TRUE(main.succeeded);
    const auto& filings = main.reply->list();
    // Fatal on a mismatch, since the checks below reach into fixed rows, up to index 9.
    ASSERT_EQ(filings.size(), IpoListsDesk::kMainBoardFilings);
    EXPECT_EQ(main.reply->total(), static_cast<int64_t>(IpoListsDesk::kMainBoardFilings));
    // The first row has both separators in its sponsors, the full-width comma and the line break,
    // so a reader of this field has to cope with either.
    EXPECT_NE(filings[0].Sponsors->find("，"), std::string::npos);
    EXPECT_NE(filings[0].Sponsors->find('\n'), std::string::npos);
    // Rows 3 and 5 have no application date while row 4 between them has one, written with
    // slashes. The rows are found by position, so a change in the desk's order breaks these
    // checks.
    EXPECT_FALSE(filings[3].ApplicationDate);
    EXPECT_EQ(filings[4].ApplicationDate, std::optional<std::string>("2026/12/05"));
    EXPECT_FALSE(filings[5].ApplicationDate);
    EXPECT_FALSE(filings[9].InstitutionName);
    // rfind with position 0 looks only at the start of the text, so this holds only if the link
    // begins with that scheme.
    EXPECT_EQ(filings[2].ApplicationLink->rfind("javascript:", 0), 0u);
    const auto requests = m_peer->requests(IpoListsDesk::kFilingsPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body),
              (json{{"pageindex", "1"}, {"pagesize", "99"}, {"type", "主板"}, {"status", ""}}));

    ListsOutcome<ResponseNewIpoStatementInfo> growth;
    NewStockBriefIZViewModel::acquireNewsIpoStatement(
        std::make_shared<RequestNewIpoStatementInfo>("1", "99", "创业板", ""), growth.success(),
        growth.failed());
    growth.wait();
    ASSERT_TRUE(growth.succeeded);
    EXPECT_EQ(growth.reply->list().size(), IpoListsDesk::kGrowthBoardFilings);

    ListsOutcome<ResponseNewIpoStatementInfo> other;
    NewStockBriefIZViewModel::acquireNewsIpoStatement(
        std::make_shared<RequestNewIpoStatementInfo>("1", "99", "", ""), other.success(), other.failed());
    other.wait();
    EXPECT_FALSE(other.succeeded);
}

TEST_F(IpoListsDeskTest, AShareHomeListsAndBriefsComeFromTheDesk) {
    ListsOutcome<ResponseNewStocksHome> home;
    NewStockTongViewModel::acquireNewStockData("mkt_hs", "0", home.success(), home.failed());
    home.wait();
    ASSERT_TRUE(home.succeeded);
    const auto& data = *home.reply->data();
    // The order of the counts is fixed: open for application, listed today, upcoming, waiting to
    // list, listed. A new count put in the middle would shift the checks after it.
    const auto* counts = IpoListsDesk::kAShareCounts;
    EXPECT_EQ(data.applystocks->size(), counts[0]);
    EXPECT_EQ(data.listedtodaystocks->size(), counts[1]);
    EXPECT_EQ(data.upcomingissuestocks->size(), counts[2]);
    EXPECT_EQ(data.listingstocks->size(), counts[3]);
    // Fatal, unlike the counts above, because the next two checks read the first row of this list.
    ASSERT_EQ(data.listedstocks->size(), counts[4]);
    EXPECT_TRUE(data.listedstocks->front().issueprice);
    EXPECT_TRUE(data.listedstocks->front().cumulativechg);

    const auto& shares = m_desk.lists().aShares();
    ListsOutcome<ResponseANewStockBrief> brief;
    NewStockBriefIZViewModel::acquireANewStockBrief(shares[0].code, brief.success(), brief.failed());
    brief.wait();
    ASSERT_TRUE(brief.succeeded);
    // The reply carries the code it was asked for, which lets an answer be matched to its stock.
    EXPECT_EQ(brief.reply->askedCode(), shares[0].code);
    EXPECT_EQ(brief.reply->dataModel()->issuanceinfo->size(), 5u);
    EXPECT_EQ(brief.reply->dataModel()->institutioninfo->size(), 3u);
    // Every company has its profile.
    ListsOutcome<ResponseANewStockBrief> second;
    NewStockBriefIZViewModel::acquireANewStockBrief(shares[1].code, second.success(), second.failed());
    second.wait();
    ASSERT_TRUE(second.succeeded);
    ASSERT_TRUE(second.reply->dataModel()->institutioninfo);
    EXPECT_EQ(second.reply->dataModel()->institutioninfo->size(), 3u);
    // The Hong Kong briefs stay as they were.
    ListsOutcome<ResponseNewStockBrief> hk;
    NewStockBriefIZViewModel::acquireNewStockBrief(m_desk.hongKong()[0].code, hk.success(), hk.failed());
    hk.wait();
    EXPECT_TRUE(hk.succeeded);
}

// The listed rows priced by a running market, as the local market serves them.
class IpoLiveListsDeskTest : public IpoListsDeskTest {
protected:
    // The constructor runs before SetUp, so the prices are in place before the peer takes its
    // first request.
    IpoLiveListsDeskTest() {
        m_desk.setLivePrices([](const std::string& code) {
            // The price depends only on the last character of the code, so a stock has the same
            // one in the list and in its brief. A code ending in '0' (48, remainder 6) closes at
            // 11 with 10.67 as the first figure; one ending in '1' (49, remainder 0) closes at 5.
            // The code must not be empty.
            const double close = 5 + static_cast<double>(code.back() % 7);
            return std::optional<IpoListsDesk::LivePrice>({close * 0.97, close});
        });
    }
};

// Each figure a list shows is the one the stock's detail shows: one story on every screen.
TEST_F(IpoLiveListsDeskTest, ListsAndDetailsTellTheSameFigures) {
    ListsOutcome<ResponseNewStocksHome> home;
    NewStockTongViewModel::acquireNewStockData("mkt_hk", "0", home.success(), home.failed());
    home.wait();
    ASSERT_TRUE(home.succeeded);
    const auto& lists = *home.reply->data();
    size_t compared = 0;
    std::set<std::string> marketValues, ratios, industries;
    // Taking the address of each optional's content walks the three lists without copying them. An
    // absent list cannot be walked, so the home reply must carry all three.
    for (const auto* list : {&*lists.applystocks, &*lists.listingstocks, &*lists.listedstocks}) {
        for (const auto& row : *list) {
            SCOPED_TRACE(row.codeText());
            ListsOutcome<ResponseNewStockBrief> brief;
            NewStockBriefIZViewModel::acquireNewStockBrief(row.codeText(), brief.success(), brief.failed());
            brief.wait();
            ASSERT_TRUE(brief.succeeded);
            const auto& info = *brief.reply->data()->issuanceinfo;
            // Three cases: a row with a price range has the same two ends in its brief; a listed
            // row without one has a brief whose range holds the final price; any other row has a
            // brief that names no lower end.
            if (row.ipoprice) {
                ASSERT_TRUE(info.ipoprice);
                EXPECT_EQ(info.ipoprice->floor, row.ipoprice->floor);
                EXPECT_EQ(info.ipoprice->ceiling, row.ipoprice->ceiling);
            } else if (row.modelType == ListedstocksModel::kTypeListed) {
                // A listed stock was offered over a range that holds its offer price.
                ASSERT_TRUE(info.ipoprice && info.ipoprice->floor && info.ipoprice->ceiling &&
                            info.ipopricing);
                EXPECT_LE(*info.ipoprice->floor, *info.ipopricing);
                EXPECT_GE(*info.ipoprice->ceiling, *info.ipopricing);
            } else {
                EXPECT_FALSE(info.ipoprice && info.ipoprice->floor);
            }
            // Both sides are optionals, and two empty ones are equal, so a fee missing from the
            // list must be missing from the brief too.
            EXPECT_EQ(info.minimumcapital, row.minimumcapital);
            // The entry fee is one lot, the brief's, at the list's price with the charges of the form, and
            // the market value at that price is above the money the issue raises.
            const auto price = row.ipopricing ? std::optional<double>(std::stod(*row.ipopricing))
                                              : (row.ipoprice ? row.ipoprice->ceiling : std::nullopt);
            // The price is the final one if the row has it, else the upper end of its range. A row
            // with neither has no price, and the checks that need one are passed over.
            if (row.minimumcapital && price) {
                ASSERT_TRUE(info.shares);
                EXPECT_NEAR(*row.minimumcapital,
                            localmarket::IpoNewIssues::entryFee(static_cast<int32_t>(*info.shares), *price),
                            1e-6);
            }
            if (price) {
                ASSERT_TRUE(info.marketcap && info.raisemoney && info.pe);
                EXPECT_GT(std::stod(*info.marketcap), std::stod(*info.raisemoney));
                // The sets keep one copy of each text, so their sizes at the end count how many
                // different values the briefs showed.
                marketValues.insert(*info.marketcap);
                ratios.insert(*info.pe);
            }
            ASSERT_TRUE(info.industry);
            industries.insert(*info.industry);
            if (row.ipopricing) {
                // The list has the price as text and the brief as a number. Comparing the optional
                // with a plain number also fails if the brief has no price.
                EXPECT_EQ(info.ipopricing, std::stod(*row.ipopricing));
            } else {
                EXPECT_FALSE(info.ipopricing);
            }
            if (row.resultdate) {
                EXPECT_EQ(info.resultdate, row.resultdate);
            }
            if (row.listeddate) {
                EXPECT_EQ(info.listeddate, row.listeddate);
            }
            // The offer period runs before the result, the result before the listing, all within weeks of
            // the market's today.
            ASSERT_TRUE(info.resultdate && info.listeddate);
            // The dates are compared in their written form, which follows the calendar as long as
            // the year comes first and the parts are padded. Equal dates fail, since the order
            // must be strict.
            EXPECT_LT(*info.resultdate, *info.listeddate);
            if (info.ipodate && info.ipodate->end) {
                EXPECT_LT(*info.ipodate->start, *info.ipodate->end);
                EXPECT_LT(*info.ipodate->end, *info.resultdate);
            }
            // The desk's own day is used, not the machine's clock, so the window of 30 either way
            // moves with the market. Both ends of it are allowed.
            const int32_t today = m_desk.today();
            EXPECT_GE(*info.listeddate,
                      localmarket::IpoNewIssues::dashed(localmarket::IpoNewIssues::shifted(today, -30)));
            EXPECT_LE(*info.listeddate,
                      localmarket::IpoNewIssues::dashed(localmarket::IpoNewIssues::shifted(today, 30)));
            ++compared;
        }
    }
    // Shows that the loop really met every row; with empty lists the checks inside it would pass
    // without comparing anything.
    EXPECT_EQ(compared, IpoDesk::kApplyCount + IpoDesk::kListingCount + IpoDesk::kListedCount);
    // Each listing its own story: no one market value, ratio or industry written on every brief.
    EXPECT_GT(marketValues.size(), compared / 2);
    // Only priced rows add to this set, yet it is measured against half of all rows. The division
    // drops the remainder: of 11 rows, at least 6 ratios must differ.
    EXPECT_GT(ratios.size(), compared / 2);
    EXPECT_GT(industries.size(), 2u);

    ListsOutcome<ResponseNewStocksHome> aHome;
    NewStockTongViewModel::acquireNewStockData("mkt_hs", "0", aHome.success(), aHome.failed());
    aHome.wait();
    ASSERT_TRUE(aHome.succeeded);
    const auto& aLists = *aHome.reply->data();
    for (const auto* list : {&*aLists.applystocks, &*aLists.listedstocks}) {
        for (const auto& row : *list) {
            SCOPED_TRACE(row.codeText());
            ListsOutcome<ResponseANewStockBrief> brief;
            NewStockBriefIZViewModel::acquireANewStockBrief(row.codeText(), brief.success(), brief.failed());
            brief.wait();
            ASSERT_TRUE(brief.succeeded);
            // Turns the table into a lookup by label, so the order of the rows does not matter. A
            // label that is missing reads as an empty text and fails its comparison below instead
            // of stopping the test.
            std::map<std::string, std::string> facts;
            for (const auto& fact : *brief.reply->dataModel()->issuanceinfo)
                facts[fact.name.value_or("")] = fact.value.value_or("");
            EXPECT_EQ(facts["发行价格"], *row.issueprice + "元");
            EXPECT_EQ(facts["申购上限"], *row.purchaselimit + "股");
            // A rate that is absent or zero is shown as two dashes. A rate of "0.03" must read
            // "0.03%", while "0.00" parses to zero and must read "--".
            const bool rated = row.allocationrate && std::stod(*row.allocationrate) > 0;
            EXPECT_EQ(facts["中签率"], rated ? *row.allocationrate + "%" : "--");
        }
    }

    // The change since listing is the last price against the issue price the row shows.
    ListsOutcome<ResponseListedStocks> us;
    NewStockTongViewModel::acquireListedStock("mkt_us", "0", "1", us.success(), us.failed());
    us.wait();
    ASSERT_TRUE(us.succeeded);
    size_t priced = 0;
    for (const auto& row : us.reply->data()) {
        if (!row.issueprice) continue;
        SCOPED_TRACE(*row.code);
        // With a last price of 11 and an issue price of 10 this gives 10 percent. The tolerance of
        // 0.1 leaves room for the rounding of the texts both sides are read from.
        const double change = (std::stod(*row.lastprice) / std::stod(*row.issueprice) - 1) * 100;
        EXPECT_NEAR(std::stod(*row.cumulativechg), change, 0.1);
        ++priced;
    }
    // Rows without an issue price were skipped, so this makes sure that enough of the page was
    // really compared.
    EXPECT_GT(priced, 20u);
}

bool hasChinese(const std::string& text) {
    // Chinese characters of the basic plane start with a lead byte of 0xE4 to 0xE9 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the byte 0xE5 would be negative and fall outside the range, hence
        // the cast. "元" is E5 85 83 and counts; the full-width comma is EF BC 8C and does not.
        // Continuation bytes end at 0xBF, so they cannot match by accident.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE4 && byte <= 0xE9;
    });
}

// The briefs' labels and company facts are the server's texts: an English request has them in English, and
// the company is the one the lists name in English.
TEST_F(IpoListsDeskTest, AnEnglishRequestHasTheBriefsInEnglish) {
    // Must come before the walk, because the briefs are asked for in the language set at that
    // time.
    setting().setLang(AppSetting::kLangEnglish);
    checkEveryBrief(
        [](const IpoListsDesk::Listing& listing, const ANewStockDataModel& data,
           const std::vector<ANewStockInstitutioninfoModel>& rows) {
            for (const auto& row : rows) {
                // The message after the check is evaluated only when the check fails, and that
                // takes a Chinese text, so the optional has a value whenever it is read there.
                EXPECT_FALSE(hasChinese(row.name.value_or(""))) << *row.name;
                EXPECT_FALSE(hasChinese(row.value.value_or(""))) << *row.value;
            }
            if (data.institutioninfo) {
                // Relies on the company name being the first fact of the table. A fact without a
                // value fails as well, since an empty optional equals no text.
                EXPECT_EQ(data.institutioninfo->front().value, listing.nameEn + " Co., Ltd.");
            }
        },
        [](const IpoDesk::Listing& listing, const NewStockBriefDataModel& data,
           const std::vector<std::optional<std::string>>& texts) {
            EXPECT_EQ(data.issuanceinfo->fullname, listing.nameEn + " Holdings Limited");
            // English big numbers take the letter units, never the Chinese hundred million turned word for
            // word.
            if (data.issuanceinfo->marketcap) {
                const std::string& value = *data.issuanceinfo->marketcap;
                EXPECT_TRUE(value.ends_with("B") || value.ends_with("M")) << value;
            }
            if (data.institutioninfo) {
                // The shareholders are not among the texts handed to this check, so they are
                // looked at here on their own.
                const auto& holders = data.institutioninfo->substantialshareholders;
                EXPECT_FALSE(hasChinese(holders.value_or(""))) << *holders;
                // The company's business is that of its industry, not one business for every issue.
                const std::string activities = data.institutioninfo->principalactivities.value_or("");
                EXPECT_NE(activities.find(listing.industryEn), std::string::npos) << activities;
            }
            for (const auto& text : texts)
                EXPECT_FALSE(hasChinese(text.value_or(""))) << *text;
        });
}

// Whether `text` reads in traditional characters: it has Chinese and no character the transform to
// traditional would change.
bool inTraditional(const std::string& text) {
    // Text already in traditional characters comes through the transform unchanged: "發行價格" passes
    // and "发行价格" does not. A text with no Chinese, such as a price or "--", gives false, so
    // callers must sort those out first.
    return hasChinese(text) && Transliterator::transform("Hans-Hant", text) == text;
}

// A request in traditional Chinese has the briefs' labels and company facts in traditional characters, and
// the company under the traditional name the security master gives it.
TEST_F(IpoListsDeskTest, ATraditionalRequestHasTheBriefsInTraditionalCharacters) {
    setting().setLang(AppSetting::kLangTraditionalChinese);
    // The expected names come from a universe built here with the default seed, so the test holds
    // only while the fixture's desk takes its names from the same data.
    const auto universe =
        localmarket::SecurityUniverse::generate(localmarket::LocalMarketSettings::kDefaultSeed);
    // The offers and coming listings are no listed securities: their names are the new issues'.
    const auto issues = localmarket::IpoNewIssues::of(universe);
    // Tries the listed securities first, then the new issues, then the A-share issues, and last
    // the company that lists today, which has a call of its own. A code found nowhere gives an
    // empty name, so the comparison with the brief's full name then fails.
    const auto nameHant = [&](const std::string& code) {
        if (const auto* security = universe.find(code)) return security->nameHant;
        for (const auto& issue : issues) {
            if (issue.code == code) return issue.nameHant;
        }
        for (const auto& issue : localmarket::IpoNewIssues::aShares(universe)) {
            if (issue.security.code == code) return issue.security.nameHant;
        }
        const auto first = localmarket::IpoNewIssues::aShareListingToday(universe);
        return first.security.code == code ? first.security.nameHant : std::string();
    };
    checkEveryBrief(
        [&](const IpoListsDesk::Listing& listing, const ANewStockDataModel& data,
            const std::vector<ANewStockInstitutioninfoModel>& rows) {
            // Fatal because the labels are read by position, at 1 and 4. It leaves only this
            // check, so the remaining companies are still looked at.
            ASSERT_EQ(data.issuanceinfo->size(), 5u);
            EXPECT_EQ((*data.issuanceinfo)[1].name, "發行價格");
            EXPECT_EQ((*data.issuanceinfo)[4].name, "中籤率");
            if (data.institutioninfo) {
                EXPECT_EQ(data.institutioninfo->front().value, nameHant(listing.code) + "股份有限公司");
            }
            for (const auto& row : rows) {
                EXPECT_TRUE(inTraditional(row.name.value_or(""))) << *row.name;
                // Codes, prices and rates have no Chinese to write.
                const std::string value = row.value.value_or("");
                if (hasChinese(value)) {
                    EXPECT_TRUE(inTraditional(value)) << value;
                }
            }
        },
        [&](const IpoDesk::Listing& listing, const NewStockBriefDataModel& data,
            const std::vector<std::optional<std::string>>& texts) {
            EXPECT_EQ(data.issuanceinfo->fullname, nameHant(listing.code) + "控股有限公司");
            // An offer with neither a price nor a range sends no money raised.
            for (const auto& text : texts) {
                if (text) {
                    // A text that was sent must contain Chinese to pass, so amounts are expected
                    // to carry a Chinese unit and not bare digits.
                    EXPECT_TRUE(inTraditional(*text)) << *text;
                }
            }
        });
}

TEST(IpoListsIniTest, TheEmbedWebFileNamesTheIpoPage) {
    const auto folder = std::filesystem::temp_directory_path() / "kq-ipo-lists-ini";
    // Accepts a folder that is already there, and opening the file for writing empties it, so what
    // an earlier run left behind does no harm.
    std::filesystem::create_directories(folder);
    const auto path = folder / "EmbedWeb.ini";
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before the parser opens it. Binary mode keeps the line ends as the text
    // has them.
    std::ofstream(path, std::ios::binary)
        << localmarket::EmbedWebIni::text(std::string("https://127.0.0.1:9"));
    INIParser ini;
    ASSERT_EQ(ini.parse(path.string()), INIParser::kStatusOK);
    // The value has to be the base address given above followed directly by the desk's page path,
    // with the port kept.
    EXPECT_EQ(ini.get("IPO_URL", "multiitmes"),
              std::optional<std::string>("https://127.0.0.1:9" + std::string(IpoListsDesk::kIpoPagePath)));
    EXPECT_TRUE(ini.get("BEGIN", "AFHT"));
    // Without a base address the entry is left out altogether, not written with an empty value.
    EXPECT_EQ(localmarket::EmbedWebIni::text(std::nullopt).find("MULTIITMES"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kq
