/*
 * Builds the requests of the new-listing feature and checks their body, their address and whether
 * they may be sent at all. A fixture sets a fixed host and a signed-in user, and a table pairs a
 * factory for each request with the body and path it should give. One loop compares them and also
 * checks that the user id is in the query of the requests that need it, and that body keys don't
 * appear there. A last test covers requests whose required value is missing.
 */
#include "features/ipo/core/RequestApplyNewStocksCount.h"
#include "features/ipo/core/RequestInvestorInfo.h"
#include "features/ipo/core/RequestInvestorProfile.h"
#include "features/ipo/core/RequestIssuanceInfo.h"
#include "features/ipo/core/RequestListedStocks.h"
#include "features/ipo/core/RequestMaZhanInfo.h"
#include "features/ipo/core/RequestManagerInfo.h"
#include "features/ipo/core/RequestManagerResume.h"
#include "features/ipo/core/RequestMarginInfoHistory.h"
#include "features/ipo/core/RequestNewIpoStatementInfo.h"
#include "features/ipo/core/RequestNewStockBrief.h"
#include "features/ipo/core/RequestNewStocksHome.h"
#include "features/ipo/core/RequestPlacingResult.h"
#include "features/ipo/core/RequestSpoHisProjects.h"
#include "features/ipo/core/RequestSponsorsList.h"

#include "HttpTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// Gives every test the same host and user, so full addresses can be compared as plain texts.
class IpoRequestsTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        // The base class must set up first, as the host and the user are put on top of its
        // environment.
        HttpTestEnvironment::SetUp();
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = "api.example:8443";
        ResponseServersDomain::setHosts(hosts);
        // The id is a text that doesn't occur in the expected bodies or paths, so finding it in an
        // address means that the user was named.
        user().setUid("u42");
    }
};

struct BodyCase {
    const char* label;
    // A factory rather than a finished request, because a vector built from a braced list copies
    // its elements and a unique_ptr can't be copied. It also means that a request is built just
    // before it is checked.
    std::function<std::unique_ptr<Request>()> make;
    const char* path;
    json body;
    // Says whether the address must carry the uid. False is checked as strictly as true: the uid
    // must then be missing.
    bool namesUser;
};

TEST_F(IpoRequestsTest, EveryBodyCarriesOnlyItsOwnKeysAndTheUserOnlyWhereAsked) {
    // The JSON comparison tells texts from numbers, so the page "3" of the listed stocks and the
    // page 2 of the sponsors are different kinds of value on purpose. Values that aren't given are
    // sent as empty texts under their key, not left out, as with the market of the counts and the
    // status of the filings.
    const std::vector<BodyCase> cases = {
        {"home lists",
         [] { return std::make_unique<RequestNewStocksHome>("mkt_hk", "0"); },
         "/kthapp/F10Service/NewStocksHome",
         {{"market", "mkt_hk"}, {"type", "0"}},
         false},
        {"home without type",
         [] { return std::make_unique<RequestNewStocksHome>("mkt_hs", ""); },
         "/kthapp/F10Service/NewStocksHome",
         {{"market", "mkt_hs"}, {"type", ""}},
         false},
        {"US page 3",
         [] { return std::make_unique<RequestListedStocks>("mkt_us", "0", "3", "30"); },
         "/kthapp/F10Service/ListedStocks",
         {{"market", "mkt_us"}, {"type", "0"}, {"pageindex", "3"}, {"pagesize", "30"}},
         false},
        {"counts without market",
         [] { return std::make_unique<RequestApplyNewStocksCount>(); },
         "/kthapp/F10Service/ApplyNewStocksCount",
         {{"market", ""}},
         false},
        {"growth board filings",
         [] { return std::make_unique<RequestNewIpoStatementInfo>("1", "99", "创业板", std::nullopt); },
         "/kthapp/F10Service/ApplicationListingList",
         {{"pageindex", "1"}, {"pagesize", "99"}, {"type", "创业板"}, {"status", ""}},
         false},
        {"brief",
         [] { return std::make_unique<RequestNewStockBrief>("E02001"); },
         "/kthapp/F10Service/NewStockBrief",
         {{"code", "E02001"}},
         false},
        {"A-share brief sends the same",
         [] {
             // A named variable of the derived type is needed because setMarket is called before
             // the request is returned as a Request. The market doesn't reach the body, which
             // equals that of the brief above.
             auto request = std::make_unique<RequestNewStockBrief>("E02001");
             request->setMarket("mkt.hs");
             return request;
         },
         "/kthapp/F10Service/NewStockBrief",
         {{"code", "E02001"}},
         false},
        {"brief without code",
         [] { return std::make_unique<RequestNewStockBrief>(); },
         "/kthapp/F10Service/NewStockBrief",
         {{"code", ""}},
         false},
        {"issuance",
         [] { return std::make_unique<RequestIssuanceInfo>(""); },
         "/kthapp/F10Service/IssuanceInfo",
         {{"code", ""}},
         false},
        {"managers",
         [] { return std::make_unique<RequestManagerInfo>("E1"); },
         "/kthapp/F10Service/ManagerInfo",
         {{"code", "E1"}},
         false},
        {"resume",
         [] { return std::make_unique<RequestManagerResume>("E1", std::nullopt); },
         "/kthapp/F10Service/ManagerResume",
         {{"code", "E1"}, {"rankno", ""}},
         false},
        {"investors",
         [] { return std::make_unique<RequestInvestorInfo>(); },
         "/kthapp/F10Service/InvestorInfo",
         {{"code", ""}},
         false},
        {"investor profile",
         [] { return std::make_unique<RequestInvestorProfile>("E1", "Fund"); },
         "/kthapp/F10Service/InvestorProfile",
         {{"code", "E1"}, {"name", "Fund"}},
         false},
        {"sponsors count 30 still sends 20",
         [] { return std::make_unique<RequestSponsorsList>("mkt_hk", std::nullopt, 2, 30); },
         "/kthapp/F10Service/SponsorsList",
         {{"market", "mkt_hk"}, {"sponsor", ""}, {"page", 2}, {"count", 20}},
         false},
        {"projects",
         [] { return std::make_unique<RequestSpoHisProjects>("mkt_hk", "Harbour", "2"); },
         "/kthapp/F10Service/SpoHisProjects",
         {{"market", "mkt_hk"}, {"sponsor", "Harbour"}, {"type", "2"}},
         false},
        {"placing result empty code",
         [] { return std::make_unique<RequestPlacingResult>(""); },
         "/kthapp/IPOService/GetPlacingResult",
         {{"code", ""}},
         true},
        {"placing result code unchanged",
         [] { return std::make_unique<RequestPlacingResult>(" E1 "); },
         "/kthapp/IPOService/GetPlacingResult",
         {{"code", " E1 "}},
         true},
        {"margin without code",
         [] { return std::make_unique<RequestMaZhanInfo>(); },
         "/kthapp/F10Service/MarginInfo",
         {{"code", ""}},
         true},
        {"margin history",
         [] {
             // Code and amount are given through setters, not the constructor. The amount stays a
             // text, so "4.50" keeps its last zero.
             auto request = std::make_unique<RequestMarginInfoHistory>();
             request->setStockCode("E02001");
             request->setRaisemoney("4.50");
             return request;
         },
         "/kthapp/F10Service/MarginInfoHistory",
         {{"code", "E02001"}, {"raisemoney", "4.50"}},
         true},
        {"margin history without code or amount",
         [] {
             // The code is never set here and the amount is set to an empty text; both end as
             // empty values in the body.
             auto request = std::make_unique<RequestMarginInfoHistory>();
             request->setRaisemoney("");
             return request;
         },
         "/kthapp/F10Service/MarginInfoHistory",
         {{"code", ""}, {"raisemoney", ""}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto request = c.make();
        // Whole bodies are compared, so an extra key fails the case just as a missing or wrong one
        // does.
        EXPECT_EQ(request->requestParamsDic(), c.body);
        EXPECT_EQ(request->requestUrl(), std::string("https://api.example:8443") + c.path);
        const std::string post = request->postRequestURL();
        // A search from the end that starts at position 0 can match at the very beginning alone,
        // so this checks that the address starts with the request's URL and a question mark.
        EXPECT_EQ(post.rfind(request->requestUrl() + "?", 0), 0u) << post;
        EXPECT_EQ(post.find("uid=u42") != std::string::npos, c.namesUser) << post;
        // The request's own keys travel in the body only.
        for (const auto& [key, value] : c.body.items()) {
            // A key may follow an ampersand or the question mark, so both places are searched. The
            // equals sign keeps a longer key that merely starts the same from matching.
            EXPECT_EQ(post.find("&" + key + "="), std::string::npos) << key;
            EXPECT_EQ(post.find("?" + key + "="), std::string::npos) << key;
        }
    }
}

TEST_F(IpoRequestsTest, RequestsWithoutTheValueTheirBodyNeedsCannotBeSent) {
    // A missing value blocks sending, but an empty or zero one doesn't: an empty code and page 0
    // may both be sent.
    EXPECT_FALSE(RequestPlacingResult().canBeSent());
    EXPECT_TRUE(RequestPlacingResult("").canBeSent());
    EXPECT_FALSE(RequestSponsorsList("mkt_hk", "", std::nullopt, 20).canBeSent());
    EXPECT_TRUE(RequestSponsorsList("mkt_hk", "", 0, 20).canBeSent());
    // Without a code the body is an empty object, neither null nor an object with an empty code.
    // That sets it apart from the request made with "", whose body holds the key.
    EXPECT_EQ(RequestPlacingResult().requestParamsDic(), json::object());
}

}  // namespace
}  // namespace kq
