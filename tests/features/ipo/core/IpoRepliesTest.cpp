/*
 * Reads sample JSON into the reply types for new listings, briefs, filings, sponsors and
 * participants, and checks what each accessor returns. One helper sends the JSON through
 * Response::objectWithDic, so the tests differ just in the reply type and the data. Much of the
 * checking concerns three states that callers must tell apart: absent, present but empty, and
 * filled. Other cases cover conversion between numbers and texts, and replies that can't be used
 * at all.
 */
#include "features/ipo/core/ResponseANewStockBrief.h"
#include "features/ipo/core/ResponseApplyNewStocksCount.h"
#include "features/ipo/core/ResponseIpoParticipants.h"
#include "features/ipo/core/ResponseIssuanceInfo.h"
#include "features/ipo/core/ResponseListedStocks.h"
#include "features/ipo/core/ResponseNewIpoStatementInfo.h"
#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/core/ResponseNewStocksHome.h"
#include "features/ipo/core/ResponsePlacingResult.h"
#include "features/ipo/core/ResponseSponsorsList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// The caller names the reply type, and the result is shared, so a reply held in a local keeps the
// lists referred to later alive.
template <class Reply>
std::shared_ptr<Reply> read(const json& dic) {
    return Response::objectWithDic<Reply>(dic);
}

TEST(IpoRepliesTest, TheHomeListsTagTheirRowsAndLeaveMissingListsAbsent) {
    // One row serves all the lists, so a difference in modelType can come just from the list it
    // was read from. It also holds an unknown key and a null price.
    const json row = {{"code", "E02001"},    {"isdarkpools", 1}, {"minimumcapital", 3000}, {"leftdays", "3"},
                      {"ipoprice", nullptr}, {"result", 0},      {"unknown", "x"}};
    const auto only = read<ResponseNewStocksHome>({{"result", 1}, {"data", {{"applystocks", {row, row}}}}});
    ASSERT_TRUE(only->data());
    ASSERT_TRUE(only->data()->applystocks);
    for (const auto& model : *only->data()->applystocks)
        EXPECT_EQ(model.modelType, 1u);
    EXPECT_FALSE(only->data()->listedstocks);
    // rows turns an absent list into an empty one, so callers can loop without testing first.
    EXPECT_TRUE(ResponseNewStocksHome::rows(only->data()->listedstocks).empty());
    const auto& first = only->data()->applystocks->front();
    EXPECT_EQ(first.isdarkpools, 1.0);
    EXPECT_TRUE(first.hasGreyMarket());
    EXPECT_EQ(first.minimumcapital, 3000.0);
    EXPECT_EQ(first.leftdays, "3");
    ASSERT_TRUE(first.ipoprice);
    // A null price still gives a price object, with neither bound set. Code that finds ipoprice
    // present must therefore check floor and ceiling too.
    EXPECT_FALSE(first.ipoprice->floor);
    EXPECT_FALSE(first.ipoprice->ceiling);

    const auto all = read<ResponseNewStocksHome>({{"result", 1},
                                                  {"data",
                                                   {{"listedtodaystocks", {row}},
                                                    {"upcomingissuestocks", {row}},
                                                    {"listingstocks", {row}},
                                                    {"listedstocks", {row}},
                                                    {"applystocks", nullptr}}}});
    // Today's listings and the upcoming issues share tag 0, so the tag alone doesn't tell these
    // two apart. Listing stocks carry 2 and listed ones 3.
    EXPECT_EQ(all->data()->listedtodaystocks->front().modelType, 0u);
    EXPECT_EQ(all->data()->upcomingissuestocks->front().modelType, 0u);
    EXPECT_EQ(all->data()->listingstocks->front().modelType, 2u);
    EXPECT_EQ(all->data()->listedstocks->front().modelType, 3u);
    ASSERT_TRUE(all->data()->applystocks);
    // A null list is present and empty, in contrast to listedstocks in the first reply, whose key
    // was missing.
    EXPECT_TRUE(all->data()->applystocks->empty());
}

TEST(IpoRepliesTest, MistypedValuesAreSkippedWithoutStoppingTheOthers) {
    // Each value has the wrong type somewhere: a number as code, an array as name, a text as flag,
    // a number as price, and rows that are no objects.
    const json data = {
        {"applystocks",
         {{{"code", 7}, {"name", {1, 2}}, {"isdarkpools", "1"}, {"ipoprice", 5}}, "not an object", 12}},
        {"listingstocks", "no array"},
        {"listedstocks", {{{"code", "E3"}, {"cumulativechg", 12.5}}}}};
    const auto reply = read<ResponseNewStocksHome>({{"result", 1}, {"data", data}});
    const auto& apply = *reply->data()->applystocks;
    // The text and the number among the rows become rows without fields, so the count and the
    // positions match the reply.
    ASSERT_EQ(apply.size(), 3u);
    // A number is acceptable where text is expected, so 7 becomes "7". An array has no such
    // writing, and the name stays absent.
    EXPECT_EQ(apply[0].code, "7");
    EXPECT_FALSE(apply[0].name);
    // The flag sent as the text "1" is read as a number and still marks the grey market.
    EXPECT_TRUE(apply[0].hasGreyMarket());
    ASSERT_TRUE(apply[0].ipoprice);
    EXPECT_FALSE(apply[0].ipoprice->floor);
    EXPECT_FALSE(apply[1].code);
    // A text in place of a list gives an empty list, and the list after it is read as usual.
    EXPECT_TRUE(reply->data()->listingstocks->empty());
    EXPECT_EQ(reply->data()->listedstocks->front().cumulativechg, "12.5");
}

TEST(IpoRepliesTest, RepliesThatAreNoObjectReadAsLoadFailed) {
    // The elements must share one type for the braced list to be deduced, hence json("text") and
    // json(1). An empty object is among them and counts as a failed load too.
    for (const json& dic : {json(), json::array({{{"result", 1}}}), json::object(), json("text"), json(1)}) {
        SCOPED_TRACE(dic.dump());
        const auto home = read<ResponseNewStocksHome>(dic);
        EXPECT_EQ(home->result(), 0);
        EXPECT_EQ(home->msg(), "加载失败");
        EXPECT_FALSE(home->data());
        const auto brief = read<ResponseNewStockBrief>(dic);
        EXPECT_EQ(brief->msg(), "加载失败");
        EXPECT_FALSE(brief->data());
        // These two types have no absent state for their data: a failed load shows as an empty
        // list and a total of 0.
        EXPECT_TRUE(read<ResponseListedStocks>(dic)->data().empty());
        EXPECT_EQ(read<ResponseNewIpoStatementInfo>(dic)->total(), 0);
    }
    const auto failed =
        read<ResponseNewStocksHome>({{"result", 0}, {"msg", ""}, {"data", {{"applystocks", {}}}}});
    // A reply with result 0 and an empty message gets the timeout text, not the load-failed one.
    // Its data is still read, so the presence of data doesn't mean success.
    EXPECT_EQ(failed->msg(), "请求超时");
    EXPECT_TRUE(failed->data());
}

TEST(IpoRepliesTest, ListedCountAndFilingRepliesReadTheirKeys) {
    const auto listed = read<ResponseListedStocks>(
        {{"result", 1}, {"data", {{{"code", "E1"}, {"fistdaychg", "3.2"}}, {{"code", "E2"}}}}});
    ASSERT_EQ(listed->data().size(), 2u);
    EXPECT_EQ(listed->data()[1].code, "E2");
    EXPECT_EQ(listed->data()[0].fistdaychg, "3.2");

    const auto count =
        read<ResponseApplyNewStocksCount>({{"result", 1}, {"data", {{"count", 5}, {"market", "mkt_hk"}}}});
    // The JSON key count fills the member countIZ, as a floating-point number.
    EXPECT_EQ(count->data()->countIZ, 5.0);
    EXPECT_EQ(count->data()->market, "mkt_hk");

    const auto filings = read<ResponseNewIpoStatementInfo>(
        {{"result", 1}, {"data", {{"total", 120}, {"list", json::array()}}}});
    EXPECT_EQ(filings->total(), 120);
    EXPECT_TRUE(filings->list().empty());
    const auto named = read<ResponseNewIpoStatementInfo>(
        {{"result", 1},
         {"data", {{"total", "7"}, {"list", {{{"InstitutionName", "甲"}, {"Sponsors", "乙"}}}}}}});
    // The total may come as the text "7". One of 1e300, far beyond any integer type, reads as 0
    // instead of being converted.
    EXPECT_EQ(named->total(), 7);
    EXPECT_EQ(named->list().front().InstitutionName, "甲");
    EXPECT_EQ(read<ResponseNewIpoStatementInfo>({{"result", 1}, {"data", {{"total", 1e300}}}})->total(), 0);
}

TEST(IpoRepliesTest, HongKongBriefKeepsNullsMissingKeysAndShareholdingsApart) {
    // A null data gives an object whose parts are all unset, while a missing data key gives no
    // object.
    const auto nullData = read<ResponseNewStockBrief>({{"result", 1}, {"data", nullptr}});
    ASSERT_TRUE(nullData->data());
    EXPECT_FALSE(nullData->data()->issuanceinfo);
    EXPECT_FALSE(nullData->data()->managerinfo);
    EXPECT_FALSE(read<ResponseNewStockBrief>({{"result", 1}, {"extra", 3}})->data());

    const auto brief = read<ResponseNewStockBrief>(
        {{"result", 1},
         {"other", {{"x", 1}}},
         {"data",
          {{"managerinfo", nullptr},
           {"investorinfo",
            {{{"institutionname", "A"}, {"shareholding", 600}},
             {{"shareholding", "600"}},
             {{"shareholding", nullptr}}}},
           {"issuanceinfo",
            {{"ipodate", nullptr}, {"shares", 500}, {"subscribed", "12.5"}, {"link", "https://x"}}}}}});
    const auto& data = *brief->data();
    // managerinfo was null and is an empty list; institutioninfo was missing and is absent.
    ASSERT_TRUE(data.managerinfo);
    EXPECT_TRUE(data.managerinfo->empty());
    EXPECT_FALSE(data.institutioninfo);
    ASSERT_EQ(data.investorinfo->size(), 3u);
    // 600 and "600" end as the same text, and a null leaves the shareholding absent instead of
    // "0".
    EXPECT_EQ((*data.investorinfo)[0].shareholding, "600");
    EXPECT_EQ((*data.investorinfo)[1].shareholding, "600");
    EXPECT_FALSE((*data.investorinfo)[2].shareholding);
    // isOpen has no key in the reply; it starts as false.
    EXPECT_FALSE((*data.investorinfo)[0].isOpen);
    ASSERT_TRUE(data.issuanceinfo->ipodate);
    EXPECT_FALSE(data.issuanceinfo->ipodate->start);
    EXPECT_EQ(data.issuanceinfo->shares, 500.0);
    // Here the conversion runs from text to number, "12.5" to 12.5, because the field is numeric.
    EXPECT_EQ(data.issuanceinfo->subscribed, 12.5);
    EXPECT_EQ(data.issuanceinfo->link, "https://x");
}

TEST(IpoRepliesTest, AShareBriefRowsKeepTheirFieldsAndOrder) {
    // The first row leaves out isButton and the second sets it, which shows the default beside a
    // value that was sent.
    const auto reply =
        read<ResponseANewStockBrief>({{"result", 1},
                                      {"data",
                                       {{"issuanceinfo",
                                         {{{"name", "发行价"}, {"value", "10.5"}, {"unit", "元"}},
                                          {{"name", "行业"}, {"isButton", true}, {"three", "B1"}}}},
                                        {"institutioninfo", nullptr}}}});
    const auto& rows = *reply->dataModel()->issuanceinfo;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "发行价");
    EXPECT_EQ(rows[0].value, "10.5");
    // Flags missing from a row are false, not absent, so a row can be tested directly.
    EXPECT_FALSE(rows[0].isButton);
    EXPECT_FALSE(rows[0].isJiShi);
    EXPECT_TRUE(rows[1].isButton);
    EXPECT_EQ(rows[1].three, "B1");
    // A null list reads as empty in the A-share brief as well.
    EXPECT_TRUE(reply->dataModel()->institutioninfo->empty());
}

TEST(IpoRepliesTest, SponsorAndPlacingRepliesReadTheirData) {
    const auto sponsors = read<ResponseSponsorsList>(
        {{"result", 1},
         {"data", {{"total", 12}, {"list", {{{"name", "A"}, {"market", "mkt_hk"}}, {{"name", "B"}}}}}}});
    EXPECT_EQ(sponsors->data()->total, 12.0);
    ASSERT_EQ(sponsors->data()->list.size(), 2u);
    EXPECT_EQ(sponsors->data()->list[1].name, "B");
    const auto placing = read<ResponsePlacingResult>(
        {{"result", 1}, {"data", {{"name", "甲"}, {"lot", "1000"}, {"rate", "25"}, {"list", {1, 2}}}}});
    // The keys lot and rate fill lotSize and lotWinningRate and stay texts. The list of numbers
    // beside them doesn't disturb the reading.
    EXPECT_EQ(placing->name(), "甲");
    EXPECT_EQ(placing->lotSize(), "1000");
    EXPECT_EQ(placing->lotWinningRate(), "25");
}

TEST(IpoRepliesTest, ParticipantRepliesReadTheirListsAndTexts) {
    const auto managers = read<ResponseManagerInfo>(
        {{"result", 1},
         {"data", {{{"managername", "甲"}}, {{"managername", "乙"}}, {{"managername", "丙"}}}}});
    ASSERT_EQ(managers->data()->size(), 3u);
    EXPECT_EQ((*managers->data())[2].managername, "丙");
    // An empty array and a null both give an empty list; a reply without data gives none.
    EXPECT_TRUE(read<ResponseManagerInfo>({{"result", 1}, {"data", json::array()}})->data()->empty());
    EXPECT_TRUE(read<ResponseManagerInfo>({{"result", 1}, {"data", nullptr}})->data()->empty());
    EXPECT_FALSE(read<ResponseManagerInfo>({{"result", 1}})->data());
    const auto investors = read<ResponseInvestorInfo>({{"result", 1}, {"data", {{{"shareholding", 600}}}}});
    EXPECT_EQ(investors->data()->front().shareholding, "600");

    struct Case {
        json dic;
        std::optional<std::string> resume;
    };
    // Whenever data is present the resume is a text, empty if there is nothing usable. The number
    // 12 isn't turned into "12" here, unlike in other text fields. Without data the resume is
    // absent.
    const Case cases[] = {
        {{{"result", 1}, {"data", {{"resume", "二十年"}}}}, "二十年"},
        {{{"result", 1}, {"data", {{"resume", ""}}}}, ""},
        {{{"result", 1}, {"data", {{"resume", nullptr}}}}, ""},
        {{{"result", 1}, {"data", json::object({{"other", 1}})}}, ""},
        {{{"result", 1}, {"data", nullptr}}, ""},
        {{{"result", 1}, {"data", {{"resume", 12}}}}, ""},
        {{{"result", 1}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dic.dump());
        EXPECT_EQ(read<ResponseManagerResume>(c.dic)->resume(), c.resume);
    }
    EXPECT_EQ(read<ResponseInvestorProfile>({{"result", 1}, {"data", {{"profile", "长期基金"}}}})->profile(),
              "长期基金");

    const auto issuance = read<ResponseIssuanceInfo>(
        {{"result", 1},
         {"data", {{"subscribed", "12.5"}, {"leadagent", "甲"}, {"ipodate", {{"start", "s"}}}}}});
    EXPECT_EQ(issuance->data()->subscribed, 12.5);
    // The text sent as leadagent isn't accepted and leaves the field absent, while subscribed and
    // ipodate on either side of it are read.
    EXPECT_FALSE(issuance->data()->leadagent);
    EXPECT_EQ(issuance->data()->ipodate->start, "s");
}

}  // namespace
}  // namespace kq
