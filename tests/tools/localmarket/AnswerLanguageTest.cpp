#include "LocalMarketApi.h"
#include "localmarket/AccountServicesDesk.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/BrokerIpoPages.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoListsDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/SubjectDesk.h"
#include "localmarket/TraderNoticePage.h"
#include "localmarket/WebPages.h"
#include "peers/HttpApiPeer.h"
#include "platform/HttpClient.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kq::localmarket {
namespace {

// Whether UTF-8 text holds a CJK ideograph (U+3400 to U+9FFF: three-byte sequences led by E3 to E9).
bool holdsHan(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((lead >= 0xE4 && lead <= 0xE9) || (lead == 0xE3 && next >= 0x90)) return true;
    }
    return false;
}

// Every text of a JSON document, keys left out.
void collectTexts(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& item : value)
            collectTexts(item, out);
    }
}

// The local market's HTTPS API asked as the terminal asks it, with the language of its common parameters.
class AnswerLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto settings = LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
    }
    void TearDown() override {
        if (m_market) m_market->stop();
    }
    nlohmann::json post(std::string_view path, const std::string& lang, const nlohmann::json& body) const {
        auto request = test::localMarketRequest(*m_market, path);
        request.method = HttpClient::Method::Post;
        request.query = {{"lang", lang}, {"version", "6.0"}, {"network", "WIFI"}};
        // The one subject is asked for without a user, as its Part has it.
        if (path != SubjectDesk::kSubjectPath) request.query.emplace_back("uid", "demo");
        request.setJsonBody(body.dump());
        const auto reply = HttpClient::perform(request);
        EXPECT_TRUE(reply.isSuccess()) << path << " " << reply.error.description;
        return nlohmann::json::parse(reply.text(), nullptr, false);
    }

    test::TempDir m_dir;
    std::unique_ptr<LocalMarket> m_market;
};

// The texts a screen shows of each reply: in English none holds Han, in Chinese they are the Chinese ones.
TEST_F(AnswerLanguageTest, TextRepliesComeInTheAskedLanguage) {
    const struct {
        std::string_view path;
        nlohmann::json body;
        const char* chinese;  // a text the Chinese reply holds
        const char* english;  // and the English one
    } cases[] = {
        {SubjectDesk::kSubjectsPath, {{"type", "recommend"}}, "新能源汽车", "New Energy Vehicles"},
        {SubjectDesk::kSubjectsPath,
         {{"type", "classic"}, {"pageindex", 1}, {"pagesize", 20}},
         "相关个股",
         "Stocks with "},
        {SubjectDesk::kSubjectPath, {{"serialno", "S001"}}, "本地行情的演示专题", "a demo theme"},
        {ActivityDesk::kActivityListPath, {{"page", 1}, {"num", 24}}, "新股认购季 第1期", "IPO Season No. 1"},
        {ActivityDesk::kAdvertisementPath, {{"datatype", "16"}}, "新股上市提醒", "New Listing Alerts"},
        {ActivityDesk::kMatchListPath, nlohmann::json::object(), ActivityDesk::kMatchName.data(),
         ActivityDesk::kMatchNameEn.data()},
        {MoneyFlowRankings::kStockPath, {{"code", "E"}, {"count", 200}}, "亿", "M"},
        {MoneyFlowRankings::kIndustryPath, {{"count", 200}}, "万", "M"},
        // The issues on offer are in no master yet: the list names them itself.
        {IpoDesk::kHomePath, {{"market", "mkt_hk"}}, "海港新能源", "Harbour New Energy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body.dump());
        const auto chinese = post(c.path, "chs", c.body);
        const auto english = post(c.path, "en", c.body);
        ASSERT_EQ(chinese.value("result", 0), 1);
        ASSERT_EQ(english.value("result", 0), 1);
        ASSERT_FALSE(english["data"].empty());
        EXPECT_NE(chinese["data"].dump(-1, ' ', false).find(c.chinese), std::string::npos);
        const std::string englishText = english["data"].dump(-1, ' ', false);
        EXPECT_NE(englishText.find(c.english), std::string::npos);
        std::vector<std::string> texts;
        collectTexts(english["data"], texts);
        for (const auto& text : texts)
            EXPECT_FALSE(holdsHan(text)) << text;
    }
}

// Both languages name the same rows in the same order with the same figures: only the texts differ. The
// 3-day change (sort 146) is the day's, so the order does not move between the two requests.
// The broker notice of the day, which the notice bar shows, is written in the language its address names.
TEST_F(AnswerLanguageTest, TheBrokerNoticeComesInTheAskedLanguage) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        auto request = test::localMarketRequest(*m_market, "/News/Notice/brokerNotifications");
        request.query = {{"device", "MAC"}, {"org", "org_kth_mob"}, {"lang", english ? "en" : "chs"}};
        const auto reply = HttpClient::perform(request);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        const auto body = nlohmann::json::parse(reply.text(), nullptr, false);
        ASSERT_EQ(body["data"].size(), 1u);
        for (const char* key : {"title", "content"}) {
            const std::string text = body["data"][0][key].get<std::string>();
            EXPECT_EQ(holdsHan(text), !english) << key << ": " << text;
        }
    }
}

TEST_F(AnswerLanguageTest, AnEnglishRankingHasTheChineseRankingsRows) {
    const nlohmann::json body = {{"code", "E"}, {"count", 30}, {"sortid", "146"}};
    const auto chinese = post(MoneyFlowRankings::kStockPath, "chs", body)["data"]["list"];
    const auto english = post(MoneyFlowRankings::kStockPath, "en", body)["data"]["list"];
    ASSERT_EQ(chinese.size(), english.size());
    ASSERT_FALSE(chinese.empty());
    for (size_t i = 0; i < chinese.size(); ++i) {
        EXPECT_EQ(chinese[i]["Code"], english[i]["Code"]);
        EXPECT_EQ(chinese[i]["Day3Chgper"], english[i]["Day3Chgper"]);
        EXPECT_NE(chinese[i]["Name"], english[i]["Name"]);
    }
}

// The refusals the terminal shows as they come: the English message for a request in English, the Chinese one
// as before for a request in Chinese.
TEST_F(AnswerLanguageTest, RefusalsComeInTheAskedLanguage) {
    const struct {
        std::string_view path;
        nlohmann::json body;
        const char* chinese;
        const char* english;
    } cases[] = {
        {AccountServicesDesk::kChangePasswordPath,
         {{"uid", "demo"}, {"old", "wrong"}, {"_new", "abcdef123"}, {"subType", "txz"}},
         "原密码错误",
         "The current password is wrong"},
        {AccountServicesDesk::kChangePasswordPath,
         {{"uid", "demo"}, {"old", "demo1234"}, {"_new", "abc"}, {"subType", "txz"}},
         "新密码不合规范",
         "The new password does not meet the rules"},
        {peers::HttpApiPeer::kBaseLoginPath,
         {{"userName", "demo"}, {"password", "wrong"}},
         "用户名或密码错误",
         "Wrong user name or password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body.dump());
        EXPECT_EQ(post(c.path, "chs", c.body).value("msg", ""), c.chinese);
        EXPECT_EQ(post(c.path, "en", c.body).value("msg", ""), c.english);
    }
}

// The pages the web view shows whose addresses name no language follow the web engine's Accept-Language,
// which follows the user's locale; an address that names one wins.
TEST_F(AnswerLanguageTest, PagesWithoutALanguageFollowTheWebEnginesLanguage) {
    const std::string resetPassword = "/GameActivity/Register.aspx?lang=0&source=Mac&modify=1";
    const std::string notice = std::string(TraderNoticePage::kPath) + "?device=PC&org=KQLM&id=&lang=";
    const struct {
        std::string path;
        const char* acceptLanguage;  // none when empty
        const char* holds;
        bool english;
    } cases[] = {
        {resetPassword, "en-US,en;q=0.9", "<h3>Reset Password</h3>", true},
        {resetPassword, "en", "<h3>Reset Password</h3>", true},
        {resetPassword, "zh-CN,zh;q=0.9", "<h3>找回密码</h3>", false},
        {resetPassword, "", "<h3>找回密码</h3>", false},
        {resetPassword, "eo", "<h3>找回密码</h3>", false},
        {"/GameActivity/Register.aspx?lang=0&source=Mac", "en-GB", "Sign Up or Log In", true},
        {std::string(WebPages::kLoginPath), "en-US", "Web Login", true},
        {std::string(WebPages::kNoticePath), "en-US", "Local Market Notice", true},
        {std::string(WebPages::kNoticePath), "zh-CN", "本地行情公告", false},
        {notice, "en-US,en;q=0.9", "KQLM Broker Notice", true},
        {notice, "zh-CN", "KQLM 券商公告", false},
        {std::string(BrokerIpoPages::kRiskPath), "en-US,en;q=0.9", "<h3>IPO Risk Disclosure</h3>", true},
        {std::string(BrokerIpoPages::kRiskPath), "zh-CN", "<h3>新股认购风险提示</h3>", false},
        {std::string(BrokerIpoPages::kConfirmationPath), "en", "<h3>User Confirmation</h3>", true},
        {std::string(BrokerIpoPages::kConfirmationPath), "", "<h3>用户确认书</h3>", false},
        {std::string(BrokerIpoPages::kProspectusPath), "en-US", "<h3>Prospectus</h3>", true},
        {std::string(BrokerIpoPages::kNotesPath), "en-US", "<h3>Application Notes</h3>", true},
        {std::string(BrokerIpoPages::kNotesPath), "zh-CN", "<h3>认购须知</h3>", false},
        // The IPO page's address names the terminal's language as "Lan", which wins over the engine's.
        {std::string(IpoListsDesk::kIpoPagePath) + "?style=w&Lan=EN", "zh-CN", "<h3>IPO Calendar</h3>", true},
        {std::string(IpoListsDesk::kIpoPagePath) + "?style=b&Lan=CN", "en-US", "<h3>新股日历</h3>", false},
        {std::string(IpoListsDesk::kIpoPagePath), "en-US", "<h3>IPO Calendar</h3>", true},
        {std::string(IpoListsDesk::kIpoCalendarPath) + "?Lan=EN", "", "<h3>This week's new issues</h3>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.acceptLanguage);
        auto request = test::localMarketRequest(*m_market, c.path);
        if (*c.acceptLanguage) request.headers = {{"Accept-Language", c.acceptLanguage}};
        const auto reply = HttpClient::perform(request);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        EXPECT_NE(reply.text().find(c.holds), std::string::npos);
        EXPECT_EQ(holdsHan(reply.text()), !c.english);
    }
}

TEST(MoneyFlowAmountTextEn, WritesTheEnglishLetterUnits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {8650, "8650"},     {-9999, "-9999"},      {10000, "10K"},    {51230, "51.23K"},
        {-51200, "-51.2K"}, {1234567, "1.23M"}, {-512000000, "-512M"}, {1.23e9, "1.23B"}, {45.6e9, "45.6B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyFlowRankings::amountTextEn(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kq::localmarket
