/*
 * Pins down how requests are written and how replies are read, without a server: request objects
 * are compared by address and JSON body, and replies are built from literal JSON. The reply tests
 * concentrate on loose input, such as numbers sent as text, null values, missing keys and elements
 * of the wrong type. What an absent list means differs between the reply types, so the tests keep
 * "absent" and "empty" apart. One test also sends advertisements through the keyed archive and
 * back.
 */
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/MatchInList.h"
#include "features/activities/core/RequestActivePageList.h"
#include "features/activities/core/RequestApplyCompetition.h"
#include "features/activities/core/RequestCurrentMatchList.h"
#include "features/activities/core/ResponseActivePageList.h"
#include "features/activities/core/ResponseApplyCompetition.h"
#include "features/activities/core/ResponseCurrentMatchList.h"

#include "HttpTestEnvironment.h"
#include "http/ApiAddress.h"
#include "http/RequestAdvertisementList.h"
#include "http/ResponseAdvertisementList.h"
#include "http/ResponseShareService.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// For the tests that build requests or depend on user() and setting(). The tests that just parse
// or join text use plain TEST and need no environment.
class ActivityRepliesTest : public test::HttpTestEnvironment {};

TEST(ActivityAddressTest, BaseAndPathJoinWithExactlyOneSlash) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"https://h", "kthapp/Match/CurrentMatchList", "https://h/kthapp/Match/CurrentMatchList"},
        {"https://h/", "kthapp/Match/CurrentMatchList", "https://h/kthapp/Match/CurrentMatchList"},
        {"https://h//", "/kthapp/a", "https://h/kthapp/a"},
        {"https://h:8443", "/kthapp/a", "https://h:8443/kthapp/a"},
        {"https://", "kthapp/a", "https:///kthapp/a"},
    };
    for (const auto& [base, path, joined] : cases) {
        SCOPED_TRACE(base + " + " + path);
        EXPECT_EQ(ApiAddress::join(base, path), joined);
    }
}

TEST(ActivityAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://a.example/p?x=1", true},
        {"HTTP://a.example", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"ftp://a.example", false},
        {" https://a.example", false},
        {"httpsx://a.example", false},
    };
    for (const auto& [address, web] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(ApiAddress::isWebAddress(address), web);
    }
}

TEST_F(ActivityRepliesTest, RequestsSendTheirBodiesAsTextAndTheRightUserPairs) {
    user().setUid("u7");
    const RequestActivePageList page(1, 20, "all");
    // Numbers go out as JSON strings: page 1 must be sent as "1", and a numeric 1 would not
    // compare equal.
    EXPECT_EQ(page.requestParamsDic(), (json{{"page", "1"}, {"num", "20"}, {"type", "all"}}));
    EXPECT_NE(page.postRequestURL().find("/kthapp/h5service/activitylist?"), std::string::npos);
    EXPECT_NE(page.postRequestURL().find("uid=u7"), std::string::npos);
    // An absent type and an empty one send the same body. The key stays in place with an empty
    // text instead of being left out or set to null.
    EXPECT_EQ(RequestActivePageList(2, 5, std::nullopt).requestParamsDic()["type"], "");
    EXPECT_EQ(RequestActivePageList(2, 5, "").requestParamsDic()["type"], "");

    const auto apply = RequestApplyCompetition::requestWithMatchNO("M01", std::string());
    // Mobile and invite are sent even when empty. The order of the pairs does not matter here, as
    // JSON objects compare by key.
    EXPECT_EQ(apply.requestParamsDic(),
              (json{{"mobile", ""}, {"matchno", "M01"}, {"invite", ""}, {"source", "APP"}}));
    EXPECT_NE(apply.postRequestURL().find("uid=u7"), std::string::npos);
    const RequestCurrentMatchList list;
    // The body has to be an empty object; a default-constructed json is null and would not be
    // equal.
    EXPECT_EQ(list.requestParamsDic(), json::object());
    // The match list address carries no uid, unlike the activity and sign-up addresses checked
    // above.
    EXPECT_EQ(list.postRequestURL().find("uid="), std::string::npos);
}

TEST_F(ActivityRepliesTest, AdvertisementBodyStripsTheOrganisationPiecesOnly) {
    // "org_" and "_mob" are removed wherever they occur and as often as they occur:
    // "org_org_X_mob_mob" becomes "X", and "aorg_b" loses the piece from its middle to become
    // "ab". Text without them passes unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"org_ABC_mob", "ABC"}, {"KTH", "KTH"}, {"", ""}, {"org_org_X_mob_mob", "X"}, {"aorg_b", "ab"}};
    for (const auto& [org, sent] : cases) {
        SCOPED_TRACE(org);
        RequestAdvertisementList request("16", "2x", std::string(), std::nullopt);
        request.setOrg(org);
        EXPECT_EQ(request.requestParamsDic(), (json{{"datatype", "16"},
                                                    {"resolution", "2x"},
                                                    {"resourcetype", ""},
                                                    {"resource", ""},
                                                    {"org", sent}}));
        // Just the body is stripped; the address keeps the organisation as it was set, for example
        // "org=org_ABC_mob" beside a body with "ABC".
        EXPECT_NE(request.postRequestURL().find("org=" + org), std::string::npos);
    }
    RequestAdvertisementList absent(std::nullopt, std::nullopt);
    EXPECT_EQ(absent.requestParamsDic()["datatype"], "");
    EXPECT_NE(absent.requestUrl().find("/kthapp/ConfigService/QueryAdvertisementList"), std::string::npos);
}

TEST(ActivityReplyTest, ActivityPagesReadCountsAndRecordsOfMixedForms) {
    struct Case {
        const char* reply;
        int32_t count;
        int32_t pageCount;
        size_t records;
    };
    // Counts accept text and fractions: "12" gives 12 and 12.9 is cut to 12, while null or a
    // missing key gives 0. Data that is an object instead of an array gives no records. In an
    // array each element counts, so 5, "x", null and {} make four records. A result of 0 does not
    // stop the count from being read.
    const std::vector<Case> cases = {
        {R"({"result":1,"count":"12","pageCount":1,"data":[{"pt":"a"}]})", 12, 1, 1},
        {R"({"result":1,"count":12.9,"pageCount":"2","data":[]})", 12, 2, 0},
        {R"({"result":1,"count":null,"data":{"pt":"a"}})", 0, 0, 0},
        {R"({"result":1,"data":[5,"x",null,{}]})", 0, 0, 4},
        {R"({"result":0,"msg":"","count":3})", 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto page = Response::objectWithDic<ResponseActivePageList>(json::parse(c.reply));
        EXPECT_EQ(page->m_count(), c.count);
        EXPECT_EQ(page->m_pageCount(), c.pageCount);
        EXPECT_EQ(page->m_activeArr().size(), c.records);
    }
    // Within a record, null becomes an empty text and a number becomes its digits, so 7 is read as
    // "7".
    const auto mixed = Response::objectWithDic<ResponseActivePageList>(
        json::parse(R"({"result":1,"data":[{"pt":null,"cd":"","url":"https://a/p","pp":7},"no"]})"));
    ASSERT_EQ(mixed->m_activeArr().size(), 2u);
    const auto& first = *mixed->m_activeArr()[0];
    EXPECT_EQ(first.m_pt(), "");
    EXPECT_EQ(first.m_cd(), "");
    EXPECT_EQ(first.m_url(), "https://a/p");
    EXPECT_EQ(first.m_pp(), "7");
    const auto& second = *mixed->m_activeArr()[1];
    // The element "no" is not an object, yet it becomes a record with empty fields instead of
    // being skipped. Records therefore keep the positions they had in the reply.
    EXPECT_TRUE(second.m_pt().empty() && second.m_url().empty() && second.m_pp().empty() &&
                second.m_cd().empty() && second.m_pd().empty() && second.m_ed().empty());
    // A null document stands for a request that brought nothing back; the reply then supplies the
    // load-failed text itself.
    const auto none = Response::objectWithDic<ResponseActivePageList>(json());
    EXPECT_EQ(none->msg(), "加载失败");
}

TEST(ActivityReplyTest, AdvertisementsReadTextsAndNumbersOfMixedForms) {
    // One record has numbers as text, one has a fraction and missing keys, and the last element is
    // no object at all. All three must come out as records, with 3.7 cut to 3, a missing stay time
    // read as 0 and missing texts read as empty.
    const auto reply = ResponseAdvertisementList::initWithDictionary(json::parse(
        R"({"result":1,"data":[{"title":"t","datatype":"16","url":null,"staytime":"15","resourcetype":"image"},
                               {"datatype":3.7},7]})"));
    ASSERT_TRUE(reply->m_adsDataList());
    ASSERT_EQ(reply->m_adsDataList()->size(), 3u);
    const auto& first = *(*reply->m_adsDataList())[0];
    EXPECT_EQ(first.m_title(), "t");
    EXPECT_EQ(first.m_datatype(), 16);
    EXPECT_EQ(first.m_url(), "");
    EXPECT_EQ(first.m_stayTime(), 15);
    EXPECT_EQ(first.resourcetype(), "image");
    EXPECT_EQ((*reply->m_adsDataList())[1]->m_datatype(), 3);
    EXPECT_EQ((*reply->m_adsDataList())[1]->m_stayTime(), 0);
    EXPECT_EQ((*reply->m_adsDataList())[2]->m_title(), "");

    // An empty array is a present list with no entries. A missing key, or data that is an object,
    // leaves the list absent, so callers have to test for presence before they use it.
    EXPECT_TRUE(ResponseAdvertisementList::initWithDictionary(json::parse(R"({"result":1,"data":[]})"))
                    ->m_adsDataList()
                    .has_value());
    EXPECT_FALSE(
        ResponseAdvertisementList::initWithDictionary(json::parse(R"({"result":1})"))->m_adsDataList());
    EXPECT_FALSE(ResponseAdvertisementList::initWithDictionary(json::parse(R"({"result":1,"data":{}})"))
                     ->m_adsDataList());
    const auto refused =
        ResponseAdvertisementList::initWithDictionary(json::parse(R"({"result":0,"data":[{}]})"));
    // A refusal without a message gets a default text, which here differs from the load-failed
    // text of the activity pages. The data is still read although the result is 0.
    EXPECT_EQ(refused->msg(), "请求超时");
    EXPECT_EQ(refused->m_adsDataList()->size(), 1u);
}

TEST(ActivityReplyTest, AdvertisementsSurviveTheArchiveAndSubscriptionsDrop) {
    // The two records cover opposite ends: one is filled in and has a subscription address, the
    // other has a negative datatype, empty texts, a stay time sent as text and no resourcetype.
    const auto reply = ResponseAdvertisementList::initWithDictionary(json::parse(
        R"({"result":1,"msg":"ok","data":[
            {"title":"a","datatype":16,"description":"d","url":"https://h/MsgSubscribe/1","resourceurl":"https://h/1.png","staytime":5,"resourcetype":"image"},
            {"title":"b","datatype":-2,"description":"","url":"https://h/page","resourceurl":"","staytime":"9"}]})"));
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(*reply);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<ResponseAdvertisementList>(data);
    ASSERT_TRUE(back);
    // Result and message are not restored from the archive: they were 1 and "ok" and come back as
    // 0 and "". Code that loads an archived reply cannot use result() to judge it.
    EXPECT_EQ(back->result(), 0);
    EXPECT_EQ(back->msg(), "");
    ASSERT_TRUE(back->m_adsDataList());
    ASSERT_EQ(back->m_adsDataList()->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& was = *(*reply->m_adsDataList())[i];
        const auto& is = *(*back->m_adsDataList())[i];
        EXPECT_EQ(is.m_title(), was.m_title());
        EXPECT_EQ(is.m_datatype(), was.m_datatype());
        EXPECT_EQ(is.m_description(), was.m_description());
        EXPECT_EQ(is.m_url(), was.m_url());
        EXPECT_EQ(is.m_resourceurl(), was.m_resourceurl());
        EXPECT_EQ(is.m_stayTime(), was.m_stayTime());
        EXPECT_EQ(is.resourcetype(), was.resourcetype());
    }
    // The record whose address contains "MsgSubscribe" is dropped, so "b" remains. An absent list
    // is accepted too and gives an empty one.
    const auto kept = ResponseAdvertisementList::withoutSubscriptions(back->m_adsDataList());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->m_title(), "b");
    EXPECT_TRUE(ResponseAdvertisementList::withoutSubscriptions(std::nullopt).empty());

    const auto empty =
        ResponseAdvertisementList::initWithDictionary(json::parse(R"({"result":1,"data":[]})"));
    const Bytes emptyData = KeyedArchiver::archivedDataWithRootObject(*empty);
    const auto coder = KeyedUnarchiver::fromData(emptyData);
    ASSERT_TRUE(coder);
    // An empty list is not written at all, so it comes back absent: the archive does not keep the
    // difference between empty and missing. Checking the key as well as the restored object shows
    // that this is decided when writing.
    EXPECT_FALSE(coder->containsKey(ResponseAdvertisementList::kKeyAdsDataList));
    const auto emptyBack = KeyedUnarchiver::unarchiveObjectWithData<ResponseAdvertisementList>(emptyData);
    ASSERT_TRUE(emptyBack);
    EXPECT_FALSE(emptyBack->m_adsDataList());
}

TEST(ActivityReplyTest, MatchesReadCodesAndSignUpsWhateverTheirForm) {
    // The sample mixes number and text codes, the two spellings "desc" and "description", null and
    // missing times, and elements that are no objects in both the match list and the prize list.
    const auto list = Response::objectWithDic<ResponseCurrentMatchList>(json::parse(R"({"result":1,"data":[
        {"matchno":"M01","name":"n","matchstatus":{"registcode":"2","gamecode":1},"desc":"short","odd":[1],
         "prize":[{"prizeno":1,"description":"first"},{"prizeno":"2","desc":"second"},"x"],
         "matchtime":{"start":"s","end":null},"showpool":true},
        7,
        {"matchno":"M02","description":"long","usermatchstatus":{"registstatus":"true"}}]})"));
    ASSERT_TRUE(list->matchLists());
    // The bare 7 is skipped, so three elements give two matches. This differs from activities and
    // advertisements, where such an element becomes an empty record; the index of a match can
    // therefore differ from its index in the reply.
    ASSERT_EQ(list->matchLists()->size(), 2u);
    const auto& first = *(*list->matchLists())[0];
    EXPECT_EQ(first.registCode(), 2);
    EXPECT_EQ(first.gameCode(), 1);
    EXPECT_FALSE(first.userSignedUp());
    EXPECT_EQ(first.desc.value_or(""), "short");
    EXPECT_EQ(first.matchtime_start.value_or(""), "s");
    // A null time and a missing time group both read as absent, not as an empty text.
    EXPECT_FALSE(first.matchtime_end);
    EXPECT_FALSE(first.registtime_start);
    EXPECT_TRUE(first.showpool);
    // The prize "x" is skipped in the same way. Numbers arrive as text, so prizeno 1 reads as "1",
    // and either spelling of the description fills desc().
    ASSERT_EQ(first.prize.size(), 2u);
    EXPECT_EQ(first.prize[0]->prizeno().value_or(""), "1");
    EXPECT_EQ(first.prize[0]->desc().value_or(""), "first");
    EXPECT_EQ(first.prize[1]->desc().value_or(""), "second");
    EXPECT_EQ((*list->matchLists())[1]->desc.value_or(""), "long");
    EXPECT_TRUE((*list->matchLists())[1]->userSignedUp());

    const std::vector<std::pair<json, bool>> signUps = {
        {"1", true},  {"true", true},   {1, true},  {true, true},     {"Yes", true},
        {"0", false}, {"false", false}, {0, false}, {nullptr, false}, {"", false}};
    for (const auto& [value, signedUp] : signUps) {
        SCOPED_TRACE(value.dump());
        json element = {{"matchno", "M"}, {"usermatchstatus", json::object()}};
        // The null row stands for a missing key: registstatus is left out, so that row tests an
        // empty usermatchstatus object.
        if (!value.is_null()) element["usermatchstatus"]["registstatus"] = value;
        EXPECT_EQ(MatchInList::initWithDic(element)->userSignedUp(), signedUp);
    }

    // Without a data key the list is absent, but with data set to null it is present and empty.
    // Callers that treat absence as a failure depend on this difference.
    EXPECT_FALSE(
        Response::objectWithDic<ResponseCurrentMatchList>(json::parse(R"({"result":1})"))->matchLists());
    const auto nullData =
        Response::objectWithDic<ResponseCurrentMatchList>(json::parse(R"({"result":1,"data":null})"));
    ASSERT_TRUE(nullData->matchLists());
    EXPECT_TRUE(nullData->matchLists()->empty());
}

TEST(ActivityReplyTest, SignUpRepliesKeepTheMatchAccountInMemory) {
    const auto accepted = Response::objectWithDic<ResponseApplyCompetition>(
        json::parse(R"({"result":1,"msg":"ok","username":"u","password":"p"})"));
    EXPECT_EQ(accepted->username().value_or(""), "u");
    EXPECT_EQ(accepted->password().value_or(""), "p");
    const auto refused = Response::objectWithDic<ResponseApplyCompetition>(
        json::parse(R"({"result":0,"msg":"请先绑定手机号","username":null})"));
    EXPECT_EQ(refused->msg(), "请先绑定手机号");
    // A null name is read as absent, so a refused sign-up is not mistaken for an account with an
    // empty name.
    EXPECT_FALSE(refused->username());
}

TEST(ActivityReplyTest, TheSignUpButtonTitleFollowsTheStateTable) {
    struct Case {
        int64_t game;
        int64_t regist;
        bool signedUp;
        std::string_view now;
        std::string_view after;
    };
    // A signed-up user sees the trade title in game state 2 and the view title in state 1. A user
    // who has not signed up is offered sign-up just for registration code 2 with game 1 or 2; the
    // other combinations show the view title. The second text is the title once sign-up succeeds,
    // so 2/2 without a sign-up goes from the sign-up title to the same trade title as the
    // signed-up 2/2 row.
    const std::vector<Case> cases = {
        {1, 2, true, "查看比赛", "查看比赛"},  {1, 2, false, "马上报名", "查看比赛"},
        {2, 1, true, "马上交易", "马上交易"},  {2, 2, true, "马上交易", "马上交易"},
        {2, 2, false, "马上报名", "马上交易"}, {2, 1, false, "查看比赛", "查看比赛"},
        {3, 2, false, "查看比赛", "查看比赛"}, {1, 1, false, "查看比赛", "查看比赛"},
        {0, 0, false, "查看比赛", "查看比赛"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << "/" << c.regist << "/" << c.signedUp);
        const auto titles = CompetitionTitles::titlesFor(c.game, c.regist, c.signedUp);
        EXPECT_EQ(titles.now, c.now);
        EXPECT_EQ(titles.afterSignUp, c.after);
    }
}

TEST_F(ActivityRepliesTest, TheShareLinkTakesTheInterfaceLanguageSuffix) {
    // The number 0 is not one of the three languages and falls back to the suffix of language 1,
    // so a link always names a language.
    const std::vector<std::pair<uint64_t, std::string>> languages = {
        {1, "chs"}, {2, "cht"}, {3, "en"}, {0, "chs"}};
    const json reply = json::parse(R"({"result":1,"data":{"url":"https://h/s?id=3"}})");
    for (const auto& [lang, code] : languages) {
        SCOPED_TRACE(lang);
        // The language is set before the reply is built, so the link is checked against the
        // current setting; the same JSON gives a different link in each round.
        setting().setLang(lang);
        EXPECT_EQ(Response::objectWithDic<ResponseShareService>(reply)->m_ShareUrl(),
                  "https://h/s?id=3&lang=" + code);
    }
    setting().setLang(3);
    EXPECT_EQ(Response::objectWithDic<ResponseShareService>(
                  json::parse(R"({"result":1,"data":{"url":"https://h/s"}})"))
                  ->m_ShareUrl(),
              "https://h/s&lang=en");
    // Without an address the link must stay empty and not turn into a bare "&lang=en". Language 3
    // is still set from above, so a wrongly added suffix would show. The "[]" case checks that a
    // reply which is no object is read the same way.
    for (const char* text : {R"({"result":1,"data":{}})", R"({"result":1,"data":{"url":""}})",
                             R"({"result":1,"data":{"url":null}})", R"({"result":1})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Response::objectWithDic<ResponseShareService>(json::parse(text))->m_ShareUrl(), "");
    }
}

}  // namespace
}  // namespace kq
