/*
 * Feeds hand-written JSON replies to three margin and sponsor reply types and checks the fields
 * they expose. The replies go through one helper into Response::objectWithDic, and the tests then
 * read the typed object through its accessors. The cases turn on how a missing key, a null, an
 * empty list and a mistyped value differ after reading. No state is shared between the tests, so
 * they can run in any order.
 */
#include "features/ipo/core/MarginDynamicModel.h"
#include "features/ipo/core/ResponseMaZhanInfo.h"
#include "features/ipo/core/ResponseSpoHisProjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// Reply can't be deduced from the argument, so callers name it. The braced lists they pass turn
// into a json at this call.
template <class Reply>
std::shared_ptr<Reply> readMarginReply(const json& dic) {
    return Response::objectWithDic<Reply>(dic);
}

TEST(IpoMarginRepliesTest, SponsorProjectsKeepTheirOrderAndTellMissingFromEmpty) {
    // Figures arrive both as numbers and as texts. The third element is no object at all, and the
    // unknown keys extra and other must do no harm.
    const auto full = readMarginReply<ResponseSpoHisProjects>(
        {{"result", 1},
         {"msg", ""},
         {"extra", 5},
         {"data",
          {{{"code", "E1"}, {"name", "甲"}, {"graypricechg", "12.5"}, {"islisted", 1}, {"other", "x"}},
           {{"code", "E2"}, {"fistdaychg", -3.25}, {"islisted", "0"}},
           "not an object"}}});
    ASSERT_TRUE(full->spoHisProjectsDataArray());
    const auto& projects = *full->spoHisProjectsDataArray();
    // The text element still takes a place: it becomes a project without a code, so positions
    // match the reply.
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0].code, "E1");
    EXPECT_EQ(projects[0].graypricechg, "12.5");
    EXPECT_EQ(projects[0].islisted, 1.0);
    EXPECT_FALSE(projects[0].fullname);
    // A text field given a number takes its plain writing, so -3.25 becomes "-3.25". islisted goes
    // the other way: the text "0" becomes 0.0.
    EXPECT_EQ(projects[1].fistdaychg, "-3.25");
    EXPECT_EQ(projects[1].islisted, 0.0);
    EXPECT_FALSE(projects[2].code);

    EXPECT_TRUE(readMarginReply<ResponseSpoHisProjects>({{"result", 1}, {"data", json::array()}})
                    ->spoHisProjectsDataArray()
                    ->empty());
    // A missing data key leaves the list absent, while an empty array or a null gives a list that
    // is present and empty. Callers must test for presence before they dereference.
    EXPECT_FALSE(readMarginReply<ResponseSpoHisProjects>({{"result", 1}})->spoHisProjectsDataArray());
    EXPECT_TRUE(readMarginReply<ResponseSpoHisProjects>({{"result", 1}, {"data", nullptr}})
                    ->spoHisProjectsDataArray()
                    ->empty());
}

TEST(IpoMarginRepliesTest, MarginInfoKeepsItsFiguresAndBrokersAsSent) {
    // The margins are a number in one broker and a text in the other, to show that neither is
    // converted on the way.
    const json brokers = {{{"ratingagency", "甲"}, {"latedmargin", 3.5}},
                          {{"ratingagency", "乙"}, {"latedmargin", "1.25"}, {"list", json::array()}}};
    const auto reply = readMarginReply<ResponseMaZhanInfo>({{"result", 1},
                                                            {"data",
                                                             {{"totalmargin", "12.5"},
                                                              {"raisemoney", 4.5},
                                                              {"subscribed", "88.5"},
                                                              {"modifytime", "2020-06-30 16:05:00"},
                                                              {"margininfo", brokers}}}});
    EXPECT_EQ(reply->totalmargin(), "12.5");
    EXPECT_EQ(reply->raisemoney(), "4.5");
    EXPECT_EQ(reply->subscribed(), "88.5");
    EXPECT_EQ(reply->modifytime(), "2020-06-30 16:05:00");
    // The broker list stays raw JSON, so 3.5 remains a number and "1.25" a text. The scalar fields
    // above are turned into text instead.
    EXPECT_EQ(reply->brokerList(), brokers);

    const auto withoutBrokers =
        readMarginReply<ResponseMaZhanInfo>({{"result", 1}, {"data", {{"totalmargin", "1"}}}});
    EXPECT_FALSE(withoutBrokers->brokerList());
    EXPECT_EQ(withoutBrokers->totalmargin(), "1");
    EXPECT_FALSE(withoutBrokers->raisemoney());

    // A null data leaves every figure read here absent, yet the reply still counts as successful
    // because result is read separately.
    const auto nullData = readMarginReply<ResponseMaZhanInfo>({{"result", 1}, {"data", nullptr}});
    EXPECT_EQ(nullData->result(), 1);
    EXPECT_FALSE(nullData->totalmargin());
    EXPECT_FALSE(nullData->brokerList());
}

TEST(IpoMarginRepliesTest, HistoryPointsReadNumbersAndTextsAlikeInOrder) {
    // The four points are a complete one, one with just a rate, one with bad figures and a null.
    // Together they cover the defaults of a point.
    const auto reply = readMarginReply<MarginDynamicModel>(
        {{"result", 1},
         {"data",
          {{"StartDate", "2021-06-23 09:00:00"},
           {"EndDate", "2021-06-25 12:00:00"},
           {"margininfo",
            {{{"CreateTime", "2021-06-25 12:00:00"},
              {"rate", "3.25"},
              {"RateForcast", 5},
              {"latedmargin", "12.5"}},
             {{"rate", 3.25}},
             {{"rate", "abc"}, {"latedmargin", 1e308}, {"RateForcast", "1e400"}},
             nullptr}}}}});
    ASSERT_EQ(reply->nodes().size(), 4u);
    const auto& first = reply->nodes()[0];
    EXPECT_EQ(first.dateStr, "2021-06-25 12:00:00");
    // The key rate fills subscriptionMultiplier, RateForcast fills predictedMultiplier and
    // latedmargin fills marginFund.
    EXPECT_EQ(first.subscriptionMultiplier, 3.25);
    EXPECT_EQ(first.predictedMultiplier, 5.0);
    EXPECT_EQ(first.marginFund, 12.5);
    EXPECT_EQ(reply->nodes()[1].subscriptionMultiplier, 3.25);
    // Fields of a point are plain values, so a missing one reads as an empty text or 0 rather than
    // as absent.
    EXPECT_EQ(reply->nodes()[1].dateStr, "");
    EXPECT_EQ(reply->nodes()[1].marginFund, 0.0);
    // Unreadable and unbounded figures read as 0.
    EXPECT_EQ(reply->nodes()[2].subscriptionMultiplier, 0.0);
    // The text 1e400 is beyond the range of a double.
    EXPECT_EQ(reply->nodes()[2].predictedMultiplier, 0.0);
    EXPECT_EQ(reply->nodes()[3].marginFund, 0.0);
    EXPECT_EQ(reply->startDate(), "2021-06-23 09:00:00");
    EXPECT_EQ(reply->endDate(), "2021-06-25 12:00:00");

    // A successful reply without data has no points and no dates; a reply that is an array counts
    // as a failed load, with result 0 and the standard message.
    const auto empty = readMarginReply<MarginDynamicModel>({{"result", 1}});
    EXPECT_EQ(empty->result(), 1);
    EXPECT_TRUE(empty->nodes().empty());
    EXPECT_FALSE(empty->startDate());
    const auto failed = readMarginReply<MarginDynamicModel>(json::array());
    EXPECT_EQ(failed->result(), 0);
    EXPECT_EQ(failed->msg(), Response::kMsgLoadFailed);
}

}  // namespace
}  // namespace kq
