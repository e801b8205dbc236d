/*
 * Checks the stock news and notice messages without a network: the parameters and paths that
 * requests build, and how replies and rows are read from JSON. Parameters are compared as whole
 * objects, so an extra key fails as surely as a missing one. Replies are built with
 * Response::objectWithDic, which yields an object even from malformed input; what could not be
 * read shows up as empty rows or default values.
 */
#include "features/news/core/RequestStockNewsList.h"
#include "features/news/core/ResponseStockNewsList.h"
#include "http/RequestNewNoticeList.h"
#include "http/ResponseNewNoticeList.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using nlohmann::json;

TEST(StockNewsMessagesTest, RequestParameters) {
    RequestStockNewsList news;
    news.m_itemcode = "E00700";
    news.m_type = "min";
    // Numbers travel as strings. Only the code and type were set, so page 1, num 20 and sumlen 30
    // are the request's defaults.
    EXPECT_EQ(news.requestParamsDic(),
              (json{{"code", "E00700"}, {"type", "min"}, {"page", "1"}, {"num", "20"}, {"sumlen", "30"}}));
    EXPECT_TRUE(news.requestUrl().ends_with("/kthapp/news/stock/news"));
    RequestStockNoticeList notices;
    // The notice request starts with page and num at 0, unlike the news request, so a caller has
    // to set both.
    EXPECT_EQ(notices.requestParamsDic(), (json{{"code", ""}, {"page", "0"}, {"num", "0"}}));
    EXPECT_TRUE(notices.requestUrl().ends_with("/kthapp/f10/notice/list"));
    RequestNewNoticeList listed("E02800", "50");
    EXPECT_EQ(listed.requestParamsDic(), (json{{"code", "E02800"}, {"num", "50"}}));
    EXPECT_TRUE(listed.requestUrl().ends_with("/kthapp/F10Service/NewNoticeList"));
}

TEST(StockNewsMessagesTest, NewsAndNoticeRows) {
    // Ids and counters may come as numbers or as strings, and both forms must give the same row.
    const auto byNumber =
        NewsInList::initWithDictionary(json{{"nid", 4674239}, {"views", 12}, {"reviews", "3"}});
    const auto byText = NewsInList::initWithDictionary(json{{"nid", "4674239"}, {"views", "12"}});
    EXPECT_EQ(byNumber.m_nid, "4674239");
    EXPECT_EQ(byText.m_nid, byNumber.m_nid);
    EXPECT_EQ(byText.m_views, byNumber.m_views);
    EXPECT_EQ(byNumber.m_reviews, 3);
    // Values of the wrong type fall back to an empty string or 0. A number is turned into text for
    // nid but not for title, so the 5 is dropped.
    const auto wrong =
        NewsInList::initWithDictionary(json{{"nid", json::array()}, {"title", 5}, {"views", nullptr}});
    EXPECT_EQ(wrong.m_nid, "");
    EXPECT_EQ(wrong.m_title, "");
    EXPECT_EQ(wrong.m_views, 0);
    EXPECT_EQ(NewsInList::initWithDictionary(json("not an object")).m_title, "");

    // A null or empty title or time of a notice becomes the two dashes, whereas the absent
    // atta_url stays empty.
    const auto notice =
        NoticeInList::initWithDictionary(json{{"title", nullptr}, {"time", ""}, {"atta", "a.pdf"}});
    EXPECT_EQ(notice.m_title, "--");
    EXPECT_EQ(notice.m_time, "--");
    EXPECT_EQ(notice.m_atta, "a.pdf");
    EXPECT_EQ(notice.m_atta_url, "");
}

TEST(StockNewsMessagesTest, PageRepliesSurviveHostileJson) {
    struct Case {
        const char* name;
        json dic;
        size_t rows;
    };
    // Both kinds of reply read every case. The one with two rows must stay first, because the page
    // fields are checked on cases[0] after the loop.
    const Case cases[] = {
        {"two rows",
         json{{"result", 1},
              {"data",
               {{"code", "E00700"},
                {"total_num", 2},
                {"page", 1},
                {"list", json::array({json{{"nid", 1}}, json{{"nid", 2}}})}}}},
         2},
        {"no list", json{{"result", 1}, {"data", {{"code", "E00700"}}}}, 0},
        {"no data", json{{"result", 1}}, 0},
        {"data not an object", json{{"result", 1}, {"data", "x"}}, 0},
        {"list not an array", json{{"result", 1}, {"data", {{"list", 7}}}}, 0},
        {"elements not objects", json{{"result", 1}, {"data", {{"list", json::array({1, nullptr, "x"})}}}},
         0},
        {"nulls", json{{"result", nullptr}, {"data", {{"code", nullptr}, {"total_num", nullptr}}}}, 0},
        {"no reply", json(), 0},
    };
    for (const Case& c : cases) {
        const auto news = Response::objectWithDic<ResponseStockNewsList>(c.dic);
        // Even a null JSON value gives a reply object, with no rows.
        ASSERT_TRUE(news) << c.name;
        EXPECT_EQ(news->rows().size(), c.rows) << c.name;
        const auto notices = Response::objectWithDic<ResponseStockNoticeList>(c.dic);
        EXPECT_EQ(notices->rows().size(), c.rows) << c.name;
    }
    const auto page = Response::objectWithDic<ResponseStockNewsList>(cases[0].dic);
    EXPECT_EQ(page->code(), "E00700");
    EXPECT_EQ(page->totalNumber(), 2);
    EXPECT_EQ(page->page(), 1);
}

TEST(StockNewsMessagesTest, NewListingReplyKeepsValuesAndConverts) {
    // The third element is a string and is skipped, so the list has two rows.
    const json dic{
        {"result", 1},
        {"data",
         {{"code", "E02800"},
          {"count", 2},
          {"list", json::array({json{{"nid", 9}, {"type", "news"}, {"views", 12}, {"title", "t"}},
                                json{{"nid", "10"}, {"type", "notice"}, {"views", "12"}, {"atta_url", "u"}},
                                json("skipped")})}}}};
    const auto reply = Response::objectWithDic<ResponseNewNoticeList>(dic);
    // Both data and its list can be absent, so they are checked before being dereferenced.
    ASSERT_TRUE(reply->data() && reply->data()->list);
    const auto& list = *reply->data()->list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].isNews());
    EXPECT_FALSE(list[1].isNews());
    // The conversion does not look at the row's type: the notice is converted to a news row too,
    // and 12 and "12" give equal views.
    EXPECT_EQ(list[0].toNewsList().m_views, list[1].toNewsList().m_views);
    EXPECT_EQ(list[0].toNewsList().m_nid, "9");
    EXPECT_EQ(list[1].toNoticeList().m_atta_url, "u");
    EXPECT_EQ(reply->data()->code, "E02800");

    // An absent data key leaves the reply without data, while an explicit null gives a data object
    // that has no list.
    EXPECT_FALSE(Response::objectWithDic<ResponseNewNoticeList>(json{{"result", 1}})->data());
    const auto nullData = Response::objectWithDic<ResponseNewNoticeList>(json{{"data", nullptr}});
    ASSERT_TRUE(nullData->data());
    EXPECT_FALSE(nullData->data()->list);
}

}  // namespace
}  // namespace kq
