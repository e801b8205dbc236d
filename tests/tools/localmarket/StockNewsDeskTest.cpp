/*
 * Checks the generated news and notice lists, the article page behind a headline and the broker's
 * notice page. The first test calls the list functions directly; the others add the routes to a
 * small HTTP server on the loopback, start it on a port read back afterwards, and fetch the pages
 * as a client would. Headlines and ids from the lists are carried into the article requests, so
 * list and article are checked against each other. Text from the request must come out escaped in
 * the pages.
 */
#include "localmarket/StockNewsDesk.h"
#include "localmarket/TraderNoticePage.h"

#include "peers/HttpTestServer.h"
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

using localmarket::StockNewsDesk;

TEST(StockNewsDeskTest, PagesPerCodeAndNoneForIndicesAndFutures) {
    const auto first = StockNewsDesk::page("E00700", 1, 20, true);
    EXPECT_EQ(first["total_num"], StockNewsDesk::kItemsPerCode);
    EXPECT_EQ(first["list"].size(), 20u);
    const auto last = StockNewsDesk::page("E00700", 3, 20, true);
    // Two full pages of 20 come before this one, so it holds what is left after 40 items: a total
    // of 50 would leave 10.
    EXPECT_EQ(last["list"].size(), static_cast<size_t>(StockNewsDesk::kItemsPerCode - 40));
    // The article page is asked for by id alone, so the same position in two codes' lists must not
    // share an id.
    EXPECT_NE(first["list"][0]["nid"], StockNewsDesk::page("E00005", 1, 20, true)["list"][0]["nid"]);
    // Page 9 would start after 160 items. A page past the end is an empty list, not an error.
    EXPECT_TRUE(StockNewsDesk::page("E00700", 9, 20, false)["list"].empty());
    for (const char* code : {"EHSI", "EHIFC"}) {
        EXPECT_EQ(StockNewsDesk::page(code, 1, 20, true)["total_num"], 0) << code;
    }
    const auto listed = StockNewsDesk::newNoticeList("E02800", 50);
    EXPECT_EQ(listed["list"].size(), 50u);
    // News and notices alternate in the combined list, beginning with news.
    EXPECT_EQ(listed["list"][0]["type"], "news");
    EXPECT_EQ(listed["list"][1]["type"], "notice");
}

TEST(StockNewsDeskTest, RoutesAnswerTheApiEnvelope) {
    peers::HttpTestServer server;
    StockNewsDesk::addRoutes(server);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const auto news = HttpClient::get(base + std::string(StockNewsDesk::kNoticePath),
                                      {{"code", "E00700"}, {"page", "1"}, {"num", "5"}});
    ASSERT_TRUE(news.isSuccess()) << news.error.description;
    const auto json = nlohmann::json::parse(news.text(), nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["result"], 1);
    EXPECT_EQ(json["data"]["list"].size(), 5u);
    EXPECT_TRUE(
        json["data"]["list"][0]["atta_url"].get<std::string>().ends_with(StockNewsDesk::kAttachmentPath));
}

TEST(StockNewsDeskTest, ArticlePageCarriesTheHeadlineItsListShowed) {
    peers::HttpTestServer server;
    StockNewsDesk::addRoutes(server);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    // The second code contains markup. The JSON list carries it as it is, while the page has to
    // escape it.
    for (const char* code : {"E00700", "E<i>9"}) {
        const auto listed = HttpClient::get(base + std::string(StockNewsDesk::kNewsPath),
                                            {{"code", code}, {"page", "1"}, {"num", "3"}});
        ASSERT_TRUE(listed.isSuccess()) << listed.error.description;
        // The second item is taken, so a page that showed the first headline for any id would
        // fail.
        const auto item = nlohmann::json::parse(listed.text(), nullptr, false)["data"]["list"][1];
        const auto page = HttpClient::get(base + std::string(StockNewsDesk::kH5NewsPath),
                                          {{"id", std::to_string(item["nid"].get<uint64_t>())}});
        ASSERT_TRUE(page.isSuccess()) << page.error.description;
        std::string title = item["title"].get<std::string>();
        // Turns the listed title into the form the page must show. The title of the plain code has
        // no tag and stays unchanged.
        if (const auto at = title.find("<i>"); at != std::string::npos) {
            title.replace(at, 3, "&lt;i&gt;");
        }
        EXPECT_NE(page.text().find("<h1>" + title + "</h1>"), std::string::npos) << page.text();
        EXPECT_EQ(page.text().find("<i>"), std::string::npos);
    }
}

// The lists and the article follow the language the terminal names: Chinese unless it asks for English.
TEST(StockNewsDeskTest, ListsAndArticleAnswerInTheAskedLanguage) {
    peers::HttpTestServer server;
    StockNewsDesk::addRoutes(server);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    struct Case {
        const char* lang;
        const char* news;
        const char* notice;
        const char* article;
    };
    for (const Case& c :
         {Case{"en", "00700 news 1: results and market update", "00700 notice 1: board meeting",
               "A demonstration article of the local market."},
          Case{"chs", "00700 第1则：业绩与市场动态", "00700 公告1：董事会会议通告",
               "本地行情的演示文章。"}}) {
        // One query serves both lists, so they are compared for the same code, page and language.
        const HttpClient::Pairs query{{"code", "E00700"}, {"page", "1"}, {"num", "2"}, {"lang", c.lang}};
        const auto news = HttpClient::get(base + std::string(StockNewsDesk::kNewsPath), query);
        const auto notices = HttpClient::get(base + std::string(StockNewsDesk::kNoticePath), query);
        ASSERT_TRUE(news.isSuccess() && notices.isSuccess()) << c.lang;
        const auto item = nlohmann::json::parse(news.text(), nullptr, false)["data"]["list"][0];
        EXPECT_EQ(item["title"], c.news) << c.lang;
        EXPECT_EQ(nlohmann::json::parse(notices.text(), nullptr, false)["data"]["list"][0]["title"], c.notice)
            << c.lang;
        const auto page =
            HttpClient::get(base + std::string(StockNewsDesk::kH5NewsPath),
                            {{"id", std::to_string(item["nid"].get<uint64_t>())}, {"lang", c.lang}});
        ASSERT_TRUE(page.isSuccess()) << c.lang;
        // The article's text must follow the heading directly, which ties both to the same
        // language in one search.
        EXPECT_NE(page.text().find(std::string("<h1>") + c.news + "</h1><p>" + c.article), std::string::npos)
            << page.text();
    }
}

// The article sets its own ground and text on its body, readable in each theme and language.
TEST(StockNewsDeskTest, TheArticleReadsOnAGroundOfItsOwnInEachTheme) {
    peers::HttpTestServer server;
    StockNewsDesk::addRoutes(server);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    // Relative luminance as the WCAG defines it, from a colour written "#rrggbb". The offsets 1, 3
    // and 5 skip the "#" and pick red, green and blue; "#000000" gives 0 and "#ffffff" gives 1.
    const auto luminance = [](const std::string& hex) {
        double sum = 0;
        for (const auto& [at, weight] : {std::pair{1, 0.2126}, {3, 0.7152}, {5, 0.0722}}) {
            const double c = std::stoi(hex.substr(static_cast<size_t>(at), 2), nullptr, 16) / 255.0;
            sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    for (const char* lang : {"chs", "en"}) {
        for (const char* theme : {"white", "dark", ""}) {
            SCOPED_TRACE(std::string(lang) + " " + theme);
            const auto page = HttpClient::get(base + std::string(StockNewsDesk::kH5NewsPath),
                                              {{"id", "1"}, {"lang", lang}, {"theme", theme}});
            ASSERT_TRUE(page.isSuccess()) << page.error.description;
            const std::string text = page.text();
            const size_t ground = text.find("body{background:#");
            // Searching from the background's position finds the text colour that follows it, not
            // one set earlier in the page.
            const size_t colour = text.find(";color:#", ground);
            ASSERT_NE(ground, std::string::npos) << text;
            ASSERT_NE(colour, std::string::npos) << text;
            // The offsets 16 and 7 land on the "#" that ends each search string, so the seven
            // characters taken are the "#" and six digits.
            const double a = luminance(text.substr(ground + 16, 7));
            const double b = luminance(text.substr(colour + 7, 7));
            // The WCAG contrast ratio, with the lighter colour on top whichever of the two it is.
            // Black on white gives 1.05 / 0.05 = 21; 7 is the threshold of the strictest level,
            // AAA.
            EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 7.0) << text;
        }
    }
}

TEST(StockNewsDeskTest, BrokerNoticePageShowsItsQueryEscaped) {
    peers::HttpTestServer server;
    localmarket::TraderNoticePage::addRoutes(server);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    const auto page = HttpClient::get("http://127.0.0.1:" + std::to_string(server.port()) +
                                          std::string(localmarket::TraderNoticePage::kPath),
                                      {{"device", "PC"}, {"org", "<b>KTH</b>"}, {"id", "12"}, {"lang", ""}});
    ASSERT_TRUE(page.isSuccess()) << page.error.description;
    // The organisation's tags must appear as text, followed by the id from the query.
    EXPECT_NE(page.text().find("&lt;b&gt;KTH&lt;/b&gt; 券商公告 12"), std::string::npos) << page.text();
    // The escaped form alone would not prove that the raw one is absent, so that is checked
    // separately.
    EXPECT_EQ(page.text().find("<b>KTH"), std::string::npos);
}

}  // namespace
}  // namespace kq
