#include "LocalMarketApi.h"
#include "http/ApiAddress.h"
#include "localmarket/AgencyRatings.h"
#include "localmarket/BrokerLogo.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoMarginDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/WebPages.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::localmarket {
namespace {

// Any byte beyond ASCII: the pages write no other letters than English and Chinese ones.
bool carriesChinese(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// The local market in a folder of its own, and a GET of its HTTPS API.
class LocalMarketWebPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto settings = LocalMarketSettings::fromCommandLine(
            {"--data-dir", m_dir.path().string(), "--ready-file", (m_dir.path() / "ready").string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
    }
    void TearDown() override {
        if (m_market) m_market->stop();
    }
    HttpClient::Response get(const std::string& path) const {
        return HttpClient::perform(test::localMarketRequest(*m_market, path));
    }
    // A GET as a web engine that accepts `language` makes it.
    HttpClient::Response getAccepting(const std::string& path, const char* language) const {
        auto request = test::localMarketRequest(*m_market, path);
        request.setHeader("Accept-Language", language);
        return HttpClient::perform(request);
    }

    // The demo account's base log-in as a terminal speaking `lang` makes it: the session it hands out.
    std::string logIn(const char* lang) const {
        auto request = test::localMarketRequest(*m_market, peers::HttpApiPeer::kBaseLoginPath);
        request.method = HttpClient::Method::Post;
        request.query = {
            {"version", "6.0"}, {"lang", lang}, {"network", "WIFI"}, {"session", ""}, {"org", "KTH"}};
        request.setJsonBody(nlohmann::json{{"userName", "demo"}, {"password", "demo1234"}}.dump());
        const auto reply = HttpClient::perform(request);
        EXPECT_TRUE(reply.isSuccess()) << reply.error.description;
        const auto answer = nlohmann::json::parse(reply.text(), nullptr, false);
        EXPECT_EQ(answer.value("result", 0), 1) << reply.text();
        const std::string session = answer.is_object() ? answer["data"].value("session", "") : std::string();
        EXPECT_FALSE(session.empty()) << reply.text();
        return session;
    }

    test::TempDir m_dir;
    std::unique_ptr<LocalMarket> m_market;
};

TEST_F(LocalMarketWebPagesTest, ServesThePagesTheTerminalShowsInPlace) {
    const struct {
        std::string_view path;
        const char* contentType;
        const char* holds;
    } pages[] = {
        {WebPages::kNoticePath, "text/html", "本地行情公告"},
        {WebPages::kLoginPath, "text/html", "CallBack_OnLoginNow.postMessage"},
        {"/GameActivity/Register.aspx?lang=0&source=Mac", "text/html", "CallBack_OnLoginNow.postMessage"},
        {"/GameActivity/Register.aspx?lang=0&source=Mac&modify=1", "text/html", "<h3>找回密码</h3>"},
        {WebPages::kArticlePath, "text/html", "</h2>"},
        {WebPages::kProspectusPath, "application/pdf", "%PDF-"},
        {"/w/goods/home?uid=1&org=KTH&session=s&from=mac&tradeid=&token=t", "text/html", "Level-2"},
        {WebPages::kProductPagePath, "text/html", "<h3>联系我们</h3>"},
        {WebPages::kFeedbackPath, "text/html", "<textarea"},
    };
    for (const auto& page : pages) {
        const auto reply = get(std::string(page.path));
        ASSERT_TRUE(reply.isSuccess()) << page.path << " " << reply.error.description;
        EXPECT_TRUE(reply.header("Content-Type").starts_with(page.contentType)) << page.path;
        EXPECT_NE(reply.text().find(page.holds), std::string::npos) << page.path;
    }
}

// The company page speaks the language its address names, in either form of Chinese; the code is shown as
// the page's text, markup in it left out.
TEST_F(LocalMarketWebPagesTest, TheCompanyPageSpeaksTheLanguageItsAddressNames) {
    const struct {
        const char* language;
        const char* heading;
        const char* prospectus;
    } languages[] = {
        {"CN", "<h3>公司资料 00700script</h3><p>主营业务", ">招股书（PDF）</a>"},
        {"Big", "<h3>公司資料 00700script</h3><p>主營業務", ">招股書（PDF）</a>"},
        {"EN", "<h3>Company Profile 00700script</h3><p>Principal business", ">Prospectus (PDF)</a>"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        const auto f10 = get(std::string(WebPages::kF10Path) + "?style=b&Lan=" + language.language +
                             "&ver=1.1&Code=00700%3Cscript%3E");
        ASSERT_TRUE(f10.isSuccess()) << f10.error.description;
        const std::string text = f10.text();
        EXPECT_NE(text.find(language.heading), std::string::npos) << text;
        EXPECT_NE(text.find(language.prospectus), std::string::npos) << text;
        EXPECT_NE(text.find("href=\"" + std::string(WebPages::kProspectusPath) + "\""), std::string::npos);
        size_t scripts = 0;
        for (size_t at = text.find("<script"); at != std::string::npos; at = text.find("<script", at + 1))
            ++scripts;
        EXPECT_EQ(scripts, 1u);  // the page's own
        const bool chinese = carriesChinese(text);
        EXPECT_EQ(chinese, std::string_view(language.language) != "EN") << text;
    }
}

// The pages the terminal opens in the user's browser are asked for in the user's locale, which need not be
// the terminal's language: they speak the one the terminal named to the API, the level-2 page that of the
// session its address names, the others the latest named; only while none has been named does the browser's
// choose.
TEST_F(LocalMarketWebPagesTest, ThePagesInTheBrowserSpeakTheSessionsLanguage) {
    const auto level2 = [](const std::string& session) {
        return std::string(WebPages::kLevel2Path) + "?uid=demo&org=KTH&session=" + session +
               "&from=4&tradeid=&token=t";
    };
    enum class Language { Chinese, Traditional, English };
    const auto shows = [this](const std::string& path, const char* accepted, Language language) {
        SCOPED_TRACE(path + " " + accepted);
        const auto reply = getAccepting(path, accepted);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        const std::string text = reply.text();
        static const std::map<std::string_view, std::array<const char*, 3>> kHeadings = {
            {WebPages::kLevel2Path,
             {"<h3>港股 Level-2 实时行情</h3>", "<h3>港股 Level-2 實時行情</h3>",
              "<h3>Hong Kong Level-2 Real-Time Quotes</h3>"}},
            {WebPages::kProductPagePath, {"<h3>联系我们</h3>", "<h3>聯繫我們</h3>", "<h3>Contact Us</h3>"}},
            {WebPages::kFeedbackPath, {"<h3>意见反馈</h3>", "<h3>意見反饋</h3>", "<h3>Feedback</h3>"}},
        };
        const std::string_view page = std::string_view(path).substr(0, path.find('?'));
        EXPECT_NE(text.find(kHeadings.at(page)[static_cast<size_t>(language)]), std::string::npos) << text;
        EXPECT_EQ(carriesChinese(text), language != Language::English) << text;
    };
    const std::string product(WebPages::kProductPagePath);
    const std::string feedback(WebPages::kFeedbackPath);

    // No terminal has named a language yet: the browser's chooses.
    for (const std::string& path : {level2("s"), product, feedback}) {
        shows(path, "zh-CN", Language::Chinese);
        shows(path, "en-US", Language::English);
    }

    const std::string english = logIn("en");
    for (const std::string& path : {level2(english), product, feedback})
        shows(path, "zh-CN,zh;q=0.9", Language::English);

    const std::string chinese = logIn("chs");
    for (const std::string& path : {level2(chinese), product, feedback})
        shows(path, "en-US,en;q=0.9", Language::Chinese);
    // Each session keeps its own.
    shows(level2(english), "zh-CN", Language::English);

    // A terminal on a kept log-in names its session and language in the requests of its start.
    const std::string kept = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(get(std::string(LocalApiServer::kConfigVersionPath) +
                    "?version=6.0&lang=en&network=WIFI&session=" + kept + "&org=KTH")
                    .isSuccess());
    for (const std::string& path : {level2(kept), product, feedback})
        shows(path, "zh-CN", Language::English);
    shows(level2(chinese), "en-US", Language::Chinese);

    const std::string traditional = logIn("cht");
    for (const std::string& path : {level2(traditional), product, feedback})
        shows(path, "en-US", Language::Traditional);
}

// The pages the terminal hands the user's browser, at the addresses the demo's settings name (the plain
// listener on the loopback), load for a client that trusts only the system's authorities, as a browser does:
// the HTTPS API's own authority is unknown to it.
TEST_F(LocalMarketWebPagesTest, BrowserPagesNeedOnlyTheSystemsAuthorities) {
    ASSERT_TRUE(HttpClient::caFile().empty()) << "the system's authorities alone";
    const std::string origin = ApiAddress::webOrigin(m_market->plainApiBaseUrl());
    ASSERT_TRUE(origin.starts_with("http://127.0.0.1:")) << origin;
    for (const std::string_view path :
         {WebPages::kLevel2Path, WebPages::kProductPagePath, WebPages::kFeedbackPath}) {
        SCOPED_TRACE(std::string(path));
        HttpClient::Request request;
        request.url = origin + std::string(path);
        request.timeoutSeconds = 10;
        const auto reply = HttpClient::perform(request);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        EXPECT_NE(reply.text().find("<h3>"), std::string::npos) << reply.text();
        // The same page over the HTTPS API is what the browser refused.
        request.url = m_market->apiBaseUrl() + std::string(path);
        EXPECT_FALSE(HttpClient::perform(request).isSuccess());
    }
}

// The agencies' ratings are in the language the request names; the same code draws the same grades in each.
TEST_F(LocalMarketWebPagesTest, TheAgencyRatingsSpeakTheAskedLanguage) {
    const auto ratings = [this](const char* lang) {
        const auto reply = get(std::string(AgencyRatings::kPath) + "?code=E00700&lang=" + lang);
        EXPECT_TRUE(reply.isSuccess()) << reply.error.description;
        return nlohmann::json::parse(reply.text(), nullptr, false)["data"];
    };
    const auto chinese = ratings("chs");
    const auto english = ratings("en");
    ASSERT_EQ(chinese.size(), 3u);
    ASSERT_EQ(english.size(), chinese.size());
    const std::map<std::string, std::string> grades = {
        {"买入", "Buy"}, {"增持", "Overweight"}, {"持有", "Hold"}, {"减持", "Underweight"}};
    for (size_t i = 0; i < chinese.size(); ++i) {
        const std::string grade = chinese[i]["rating"];
        ASSERT_TRUE(grades.contains(grade)) << grade;
        EXPECT_EQ(english[i]["rating"], grades.at(grade));
        EXPECT_EQ(english[i]["score"], chinese[i]["score"]);
        EXPECT_EQ(english[i]["ratingagency"], chinese[i]["ratingagency"]);
    }
}

// A listing's placing results, as the IPO detail reads them and as their page shows them, name the listing
// in the asked language; a listing with none yet says so in it.
TEST_F(LocalMarketWebPagesTest, ThePlacingResultsSpeakTheAskedLanguage) {
    SecurityUniverse universe = SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed);
    KeyFigureSecurities::addTo(universe);
    IpoDesk ipo;
    ipo.setUniverse(universe);
    const IpoDesk::Listing* listed = nullptr;
    const IpoDesk::Listing* applying = nullptr;
    for (const auto& listing : ipo.hongKong()) {
        if (listing.stage == IpoDesk::Stage::Listed && !listed) listed = &listing;
        if (listing.stage == IpoDesk::Stage::Apply && !applying) applying = &listing;
    }
    ASSERT_TRUE(listed && applying);
    const auto placing = [this](const std::string& code, const char* lang) {
        auto request = test::localMarketRequest(*m_market, std::string(IpoMarginDesk::kPlacingPath));
        request.method = HttpClient::Method::Post;
        request.query = {{"lang", lang}};
        request.body = nlohmann::json{{"code", code}}.dump();
        const auto reply = HttpClient::perform(request);
        EXPECT_TRUE(reply.isSuccess()) << reply.error.description;
        return nlohmann::json::parse(reply.text(), nullptr, false);
    };
    EXPECT_EQ(placing(listed->code, "chs")["data"]["name"], listed->name);
    EXPECT_EQ(placing(listed->code, "en")["data"]["name"], listed->nameEn);
    EXPECT_EQ(placing(applying->code, "chs")["msg"], "暂无配售结果");
    EXPECT_EQ(placing(applying->code, "en")["msg"], "No placing results yet");
    EXPECT_EQ(placing("E99999", "en")["msg"], "No such new issue");

    const struct {
        const IpoDesk::Listing* listing;
        const char* language;
        std::string holds;
    } pages[] = {
        {listed, "zh-CN", "<p>" + listed->name + "（" + listed->code + "）</p><p>每手股数："},
        {listed, "en-US", "<p>" + listed->nameEn + " (" + listed->code + ")</p><p>Shares per lot: "},
        {applying, "zh-CN", "<h3>配售结果</h3><p>暂无配售结果</p>"},
        {applying, "en-US", "<h3>Placing Results</h3><p>No placing results yet</p>"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.listing->code + " " + page.language);
        const auto reply = getAccepting(
            std::string(IpoMarginDesk::kCalculatorPath) + "?code=" + page.listing->code, page.language);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        const std::string text = reply.text();
        EXPECT_NE(text.find(page.holds), std::string::npos) << text;
        const bool chinese = carriesChinese(text);
        EXPECT_EQ(chinese, std::string_view(page.language).starts_with("zh")) << text;
    }
}

// Each headline's body file names an article that is that headline's, not one page for every headline, in
// the language the reader's web engine accepts.
TEST_F(LocalMarketWebPagesTest, AHeadlinesArticleIsItsOwn) {
    const struct {
        const char* id;
        const char* language;
        const char* holds;
    } articles[] = {
        {"880002", "zh-CN", "<h2>恒指高开0.5%，科技股普涨</h2>"},
        {"880012", "zh-CN", "<h2>港股午评：恒指半日涨1.2%</h2>"},
        {"990001", "zh-CN", "<h2>【异动股】腾云控股(00700-HK)五分钟内急升2%</h2>"},
        {"880000", "zh-CN", "<h2>该资讯不存在</h2>"},
        {"x1", "zh-CN", "<h2>该资讯不存在</h2>"},
        {"880002", "en-US", "<h2>HSI opens 0.5% higher, technology stocks rise across the board</h2>"},
        {"990001", "en-US",
         "<h2>【异动股】Tengyun Holdings (00700-HK) jumps 2% in five minutes</h2><p>Source: "},
        {"880000", "en-US", "<h2>No such article</h2>"},
        {"", "en-US", "<h2>Local market: Hong Kong stocks rise in the afternoon</h2>"},
    };
    for (const auto& article : articles) {
        SCOPED_TRACE(std::string(article.id) + " " + article.language);
        const auto reply = getAccepting(
            std::string(WebPages::kArticlePath) + (*article.id ? "?id=" : "") + article.id, article.language);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        EXPECT_NE(reply.text().find(article.holds), std::string::npos) << reply.text();
        // An English article carries no Chinese of its own: its headline's watch tag is the column's.
        std::string text = reply.text();
        for (size_t at = text.find("【异动股】"); at != std::string::npos; at = text.find("【异动股】"))
            text.erase(at, std::string_view("【异动股】").size());
        const bool chinese = carriesChinese(text);
        EXPECT_TRUE(!std::string_view(article.language).starts_with("en") || !chinese) << text;
    }
}

// The broker logo the trade screens fetch from the configuration host: a picture, not the grey placeholder
// a missing one leaves.
TEST_F(LocalMarketWebPagesTest, ServesTheBrokersLogos) {
    for (const std::string_view org : {std::string_view("KQLM"), std::string_view("JQW")}) {
        const auto reply = get(BrokerLogo::path(org));
        ASSERT_TRUE(reply.isSuccess()) << org << " " << reply.error.description;
        const std::string body = reply.text();
        ASSERT_GE(body.size(), 54u);
        EXPECT_EQ(body.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<uint8_t>(body[18]), BrokerLogo::kSide);
        // Some pixels are the letters' white, the rest the square's blue.
        EXPECT_NE(body.find("\xFF\xFF\xFF", 54), std::string::npos);
        EXPECT_NE(body.find("\xE0\x6F\x2F", 54), std::string::npos);
    }
}

// The notice bar shows the operator's notices of the application's document; a notice without content opens
// its link, which must be a page of this server.
TEST_F(LocalMarketWebPagesTest, TheApplicationDocumentLinksTheNoticeAndTheArticle) {
    const auto reply = get("/qel_mac/KTH/AppCast/uat/appcast.json");
    ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
    const auto document = nlohmann::json::parse(reply.text(), nullptr, false);
    ASSERT_TRUE(document.is_object());
    const nlohmann::json& notices = document["data"]["PublicNotice"];
    ASSERT_TRUE(notices.is_array());
    std::vector<std::string> links;
    for (const auto& notice : notices) {
        EXPECT_FALSE(notice["noticeid"].get<std::string>().empty());
        EXPECT_FALSE(notice["title"].get<std::string>().empty());
        EXPECT_EQ(notice["content"], "");
        EXPECT_LE(notice["publicDate"].get<std::string>(), "20000101");
        EXPECT_GT(notice["expireDate"].get<std::string>(), "29991231");
        links.push_back(notice["url"].get<std::string>());
    }
    const std::string base = m_market->apiBaseUrl();
    EXPECT_EQ(links, (std::vector<std::string>{base + std::string(WebPages::kNoticePath),
                                               base + std::string(WebPages::kArticlePath)}));
}

}  // namespace
}  // namespace kq::localmarket
