/*
 * Exercises the holder of shared new-share data, first through its plain calculations and then
 * against a local HTTP server. In the second half a call on the holder sends requests, the main
 * queue is run until the answers have been stored, and then both the stored state and the server's
 * request log are checked. The main queue has to be run by the test itself, because the answers
 * are delivered there. Most tests make a holder of their own, and one deals with the process-wide
 * instance.
 */
#include "features/ipo/core/KQShareVariable.h"
#include "features/ipo/core/ResponsePlacingResult.h"

#include "HttpTestEnvironment.h"
#include "MainApiPeer.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::IpoDesk;
using nlohmann::json;

// Wraps the two texts in a successful reply, so that they pass through the same parsing as a
// server's answer.
std::shared_ptr<ResponsePlacingResult> placingOf(const char* lot, const char* rate) {
    return Response::objectWithDic<ResponsePlacingResult>(
        {{"result", 1}, {"data", {{"lot", lot}, {"rate", rate}}}});
}

// The rate counts in whole tens and the rest is dropped: 25 holds two tens, so a lot of 1000 gives
// 2000, while 9 holds none and gives 0. A text that is no number gives 0 as well.
TEST(IpoShareVariableTest, WinningQuantitiesTakeWholeTenthsOfTheRate) {
    struct Case {
        const char* lot;
        const char* rate;
        int64_t quantity;
    };
    const std::vector<Case> cases = {{"1000", "25", 2000},
                                     {"1000", "9", 0},
                                     {"500", "10.00", 500},
                                     {"1000", "100", 10000},
                                     {"x", "25", 0},
                                     {"1000", "", 0},
                                     // A product past 64 bits is no lot's quantity.
                                     {"99999999999999", "99999999999999", 0},
                                     {"-99999999999999", "99999999999999", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(KQShareVariable::winningQuantity(*placingOf(c.lot, c.rate)), c.quantity)
            << c.lot << " " << c.rate;
    }
}

// Chinese names sort by their sound: ai, fu, zhong. The Latin name comes before them. The input is
// in a different order, so an untouched list would fail.
TEST(IpoShareVariableTest, BrokersSortByPinyinAndAdsLeaveOutTheSubscription) {
    std::vector<std::shared_ptr<BrokerageInfo>> brokers;
    for (const char* name : {"中银国际", "艾德证券", "富途证券", "Zeta"}) {
        auto broker = std::make_shared<BrokerageInfo>();
        broker->m_cn = name;
        brokers.push_back(broker);
    }
    KQShareVariable::sortBrokersByPinyin(brokers);
    std::vector<std::string> names;
    for (const auto& broker : brokers)
        names.push_back(*broker->m_cn);
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "艾德证券", "富途证券", "中银国际"}));

    const std::vector<std::string> links = {"https://a/ad1", "https://a/MsgSubscribe?x=1", "https://a/ad2"};
    std::vector<std::string> kept;
    for (const auto& link : links) {
        // The link alone decides: one that contains the subscription page is left out, and the
        // rest keep their order.
        if (KQShareVariable::isNewStockAdvertisement(link)) kept.push_back(link);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"https://a/ad1", "https://a/ad2"}));
}

// The address needs a web base and a code. If either is missing, or the base has another scheme,
// the result is empty rather than half an address.
TEST(IpoShareVariableTest, ThePlacingResultPageIsTheBaseThePathAndTheCode) {
    KQShareVariable holder;
    EXPECT_EQ(holder.placingResultAddress("E02001"), "");
    holder.setCalculatorUrlStr("https://calc.example:8443");
    EXPECT_EQ(holder.placingResultAddress("E02001"),
              "https://calc.example:8443/IPOCalculator/PlacingResult?code=E02001");
    EXPECT_EQ(holder.placingResultAddress(""), "");
    holder.setCalculatorUrlStr("file:///etc");
    EXPECT_EQ(holder.placingResultAddress("E02001"), "");
}

// Runs the server with the routes of both desks around each test.
class IpoShareVariableDeskTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        std::string error;
        ASSERT_TRUE(m_peer.start(
            [this](peers::HttpTestServer& server) {
                m_desk.addRoutes(server);
                m_activities.addRoutes(server);
            },
            &error))
            << error;
    }
    void TearDown() override {
        m_peer.stop();
        HttpTestEnvironment::TearDown();
    }

    // The desks are declared before the server, so they are destroyed after it and its routes do
    // not outlive what they refer to.
    IpoDesk m_desk;
    localmarket::ActivityDesk m_activities;
    test::MainApiPeer m_peer;
};

TEST_F(IpoShareVariableDeskTest, PlacingResultsOfSeveralStocksGatherOnTheMain) {
    KQShareVariable holder;
    std::vector<std::string> codes;
    // The stocks stand in the order open for application, awaiting listing, listed, so the listed
    // ones begin after the first two counts.
    const size_t firstListed = IpoDesk::kApplyCount + IpoDesk::kListingCount;
    for (size_t i = 0; i < IpoDesk::kListedCount; ++i)
        codes.push_back(m_desk.hongKong()[firstListed + i].code);
    codes.push_back(m_desk.hongKong()[0].code);  // not placed yet
    holder.setActualQuotationStocks(codes);
    EXPECT_EQ(holder.actualQuotationStocks(), codes);
    // The wait ends at the first entry that appears, and the complete map is compared right after
    // it. The results therefore have to be published together, once the last answer is in.
    ASSERT_TRUE(MainQueue::shared().runUntil(
        [&] { return !holder.actualQuotationStockWinningRates().empty(); }, 20s));
    // Rates "25", "9", "10.00", "100" of lots of 1000; the rate of 9 gives nothing.
    const std::map<std::string, int64_t> expected = {{codes[0], 2000}, {codes[2], 1000}, {codes[3], 10000}};
    EXPECT_EQ(holder.actualQuotationStockWinningRates(), expected);
    // Each code is asked for once, including those that end up without a quantity.
    EXPECT_EQ(m_peer->requests(localmarket::IpoMarginDesk::kPlacingPath).size(), codes.size());
}

TEST_F(IpoShareVariableDeskTest, TheSharedHolderIsMadeOnceWhoeverAsksFirst) {
    // The address is configured before the first access, because the shared holder is expected to
    // carry it from the moment it is made.
    KQShareVariable::setConfiguredCalculatorUrl(m_peer->baseUrl());
    KQShareVariable* seen[2] = {nullptr, nullptr};
    // Two threads race for the first access. Both must get the same object, and the single home
    // request below shows that its start-up work ran once.
    std::thread a([&] { seen[0] = &KQShareVariable::kqShareGlobalVariable(); });
    std::thread b([&] { seen[1] = &KQShareVariable::kqShareGlobalVariable(); });
    // Joining both threads first makes it sound to read what they wrote.
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->calculatorUrlStr(), m_peer->baseUrl());
    ASSERT_TRUE(
        MainQueue::shared().runUntil([&] { return seen[0]->hkNewStocksHomeData().has_value(); }, 20s));
    EXPECT_EQ(m_peer->requests(IpoDesk::kHomePath).size(), 1u);
    // The setting is process-wide, so it is cleared before this server goes away.
    KQShareVariable::setConfiguredCalculatorUrl("");
}

TEST_F(IpoShareVariableDeskTest, NewStockAdsLeaveOutTheSubscriptionAndAreKept) {
    KQShareVariable holder;
    // Stays without a value until the callback runs, which tells "not called yet" from "called
    // with no ads".
    std::optional<size_t> handedOn;
    holder.refreshNewStockAdsSuccess(
        [&](const ResponseAdvertisementList::AdsList& ads) { handedOn = ads.size(); });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return handedOn.has_value(); }, 20s));
    ASSERT_EQ(holder.adsModelsOfNewStock().size(), 1u);
    EXPECT_EQ(*handedOn, 1u);
    EXPECT_EQ(holder.adsModelsOfNewStock()[0]->m_url().find("MsgSubscribe"), std::string::npos);
    const auto asked = m_peer->requests(localmarket::ActivityDesk::kAdvertisementPath);
    ASSERT_EQ(asked.size(), 1u);
    const auto body = nlohmann::json::parse(asked[0].body, nullptr, false);
    // Both fields are expected as JSON strings, the type included.
    EXPECT_EQ(body.value("datatype", ""), "16");
    EXPECT_EQ(body.value("resolution", ""), "2x");
}

}  // namespace
}  // namespace kq
