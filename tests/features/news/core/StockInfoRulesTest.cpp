/*
 * Checks the rules behind a stock's information tabs and the addresses its pages open: the tab
 * group of a category, the selection kept from one stock to the next, the F10 page address, and
 * the reader addresses of news and notices. The F10 address is built from a map of markets that is
 * read from an ini file. One test writes that file by hand and another has EmbedWebIni write it,
 * which holds the writer and the reader to one format. Both remove their files before they assert
 * on the map.
 */
#include "features/news/core/StockInfoTabRules.h"
#include "features/news/core/StockNewsAddress.h"
#include "foundation/AppSetting.h"
#include "http/Request.h"
#include "http/SessionFreeAddress.h"
#include "localmarket/EmbedWebIni.h"
#include "localmarket/WebPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kq {
namespace {

using Group = StockInfoTabRules::Group;

TEST(StockInfoRulesTest, TabGroupsByCategory) {
    const std::pair<int, Group> cases[] = {
        {1, Group::Index}, {3, Group::Index}, {7, Group::Index}, {9, Group::Index},         {2, Group::Stock},
        {5, Group::Stock}, {6, Group::Stock}, {8, Group::Stock}, {4, Group::HongKongStock}, {10, Group::None},
        {11, Group::None}, {12, Group::None}, {-1, Group::None},
    };
    for (const auto& [category, group] : cases)
        EXPECT_EQ(StockInfoTabRules::groupOf(category), group) << category;
    // The result is a count, so the visible tab indexes run from 0 to one less: the stock group's
    // 2 means tabs 0 and 1, and a selection of 2 cannot stay there.
    EXPECT_EQ(StockInfoTabRules::visibleTabs(Group::Index), 1);
    EXPECT_EQ(StockInfoTabRules::visibleTabs(Group::Stock), 2);
    EXPECT_EQ(StockInfoTabRules::visibleTabs(Group::HongKongStock), 3);
    EXPECT_EQ(StockInfoTabRules::visibleTabs(Group::None), 0);
}

// The second argument is the index selected now; the result is the index to move to, or nullopt
// when the selection stays. One rules object goes through all the steps and remembers an index for
// each group, so the order of the steps matters.
TEST(StockInfoRulesTest, SelectionRestoresOnlyWhenTheSelectedTabIsHidden) {
    StockInfoTabRules rules;
    // The first Hong Kong stock opens on the broker seats.
    EXPECT_EQ(rules.selectionAfterChange(Group::HongKongStock, 0), 2);
    // A US stock with the broker seats selected: the stock group's tab, 0 at first.
    EXPECT_EQ(rules.selectionAfterChange(Group::Stock, 2), 0);
    rules.remember(Group::Stock, 1);
    // The industry tab stays selected for another stock.
    EXPECT_EQ(rules.selectionAfterChange(Group::Stock, 1), std::nullopt);
    // An index shows only the information tab.
    EXPECT_EQ(rules.selectionAfterChange(Group::Index, 1), 0);
    // Back to a stock from an index: the information tab stays.
    EXPECT_EQ(rules.selectionAfterChange(Group::Stock, 0), std::nullopt);
    // The None group shows no tabs, yet it leaves the selection alone, and remembering an index
    // for it does not disturb the 2 held for Hong Kong stocks.
    EXPECT_EQ(rules.selectionAfterChange(Group::None, 2), std::nullopt);
    rules.remember(Group::None, 1);
    EXPECT_EQ(rules.remembered(Group::HongKongStock), 2);
}

TEST(StockInfoRulesTest, F10AddressesByMarketSkinAndLanguage) {
    // The keys are lower-case market names. There is deliberately no entry for the market of
    // A000001, which gives the missing-link case below.
    const F10Address::UrlMap map{{"hk", "https://f10.test/hk"}, {"us", "https://f10.test/us"}};
    struct Case {
        const char* code;
        int64_t skin;
        uint64_t lang;
        std::optional<std::string> url;
        std::string_view error;
    };
    // Skin 0 gives style=w while 1 and 2 give style=b, and the language selects Lan=CN, Big or EN.
    // A result carries either an address or an error: A000001 has a known market without a link,
    // whereas FHSI and W2330 are refused for their market.
    const Case cases[] = {
        {"E00700",
         1,
         AppSetting::kLangSimplifiedChinese,
         "https://f10.test/hk?style=b&Lan=CN&ver=1.1&Code=E00700",
         {}},
        {"E00700",
         0,
         AppSetting::kLangTraditionalChinese,
         "https://f10.test/hk?style=w&Lan=Big&ver=1.1&Code=E00700",
         {}},
        {"NAAPL", 2, AppSetting::kLangEnglish, "https://f10.test/us?style=b&Lan=EN&ver=1.1&Code=NAAPL", {}},
        {"A000001", 0, AppSetting::kLangSimplifiedChinese, std::nullopt, F10Address::kMsgLinkMissing},
        {"FHSI", 0, AppSetting::kLangSimplifiedChinese, std::nullopt, F10Address::kMsgUnsupportedMarket},
        {"W2330", 0, AppSetting::kLangSimplifiedChinese, std::nullopt, F10Address::kMsgUnsupportedMarket},
    };
    for (const Case& c : cases) {
        const auto result = F10Address::makeUpf10Url(c.code, map, c.skin, c.lang);
        EXPECT_EQ(result.url, c.url) << c.code;
        EXPECT_EQ(result.error, c.error) << c.code;
    }
    // Having no map at all, as after a failed read of the file, gives the same message as a map
    // without the market.
    EXPECT_EQ(F10Address::makeUpf10Url("E00700", std::nullopt, 0, 1).error, F10Address::kMsgLinkMissing);
}

TEST(StockInfoRulesTest, F10MapReadsWebBasesOnly) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("EmbedWeb-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    {
        // The stream lives only in this block, so the text is flushed and the file closed before
        // readUrlMap opens it. Binary mode keeps the CRLF line ends exactly as written.
        std::ofstream ini(path, std::ios::binary);
        // Section and key names are matched in mixed case: F10Url_HK becomes hk and f10url_us
        // becomes us. The file address under F10Url_AB is dropped without failing the rest of the
        // map.
        ini << "[AFHT]\r\nBEGIN=1715\r\n[f10url]\r\nF10Url_HK=https://h/f10\r\nf10url_us=http://u/f10\r\n"
               "F10Url_AB=file:///etc/passwd\r\n";
    }
    const auto map = F10Address::readUrlMap(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(map);
    EXPECT_EQ(*map, (F10Address::UrlMap{{"hk", "https://h/f10"}, {"us", "http://u/f10"}}));
    // A missing file gives nullopt, not an empty map.
    EXPECT_EQ(F10Address::readUrlMap((path.parent_path() / "missing-EmbedWeb.ini").string()), std::nullopt);
}

TEST(StockInfoRulesTest, LocalMarketPublishesF10PagesBesideTheFuturesSession) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("embedweb-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::string error;
    ASSERT_TRUE(localmarket::EmbedWebIni::write(root, "https://127.0.0.1:8443", &error)) << error;
    const auto file = (root / localmarket::EmbedWebIni::kFileName).string();
    const auto map = F10Address::readUrlMap(file);
    std::filesystem::remove_all(root);
    ASSERT_TRUE(map);
    const std::string page = "https://127.0.0.1:8443" + std::string(localmarket::WebPages::kF10Path);
    // One page serves the three markets, so each entry is the base address followed by kF10Path.
    EXPECT_EQ(*map, (F10Address::UrlMap{{"ab", page}, {"hk", page}, {"us", page}}));
    // Without a base address the text has no F10URL keys but still has the futures section.
    EXPECT_EQ(localmarket::EmbedWebIni::text(std::nullopt).find("F10URL"), std::string::npos);
    EXPECT_NE(localmarket::EmbedWebIni::text(std::nullopt).find("[AFHT]"), std::string::npos);
}

TEST(StockInfoRulesTest, ReaderAddressesOfNewsAndNotices) {
    Request common;
    common.setSession("SECRET");
    const std::string page = StockNewsAddress::newsPage(common, "https://h5.test/web/H5News.aspx", "n7", 0);
    EXPECT_TRUE(page.starts_with("https://h5.test/web/H5News.aspx?")) << page;
    EXPECT_TRUE(page.ends_with("&id=n7&fontsize=16&theme=white")) << page;
    EXPECT_TRUE(StockNewsAddress::newsPage(common, "https://h", "n7", 2).ends_with("&theme=dark"));
    // Dropping the session must leave the parameters at the end of the address as they were.
    const std::string outside = withoutSession(page);
    EXPECT_EQ(outside.find("SECRET"), std::string::npos) << outside;
    EXPECT_TRUE(outside.ends_with("&id=n7&fontsize=16&theme=white")) << outside;

    const std::pair<const char*, bool> attachments[] = {
        {"https://h/a.pdf", true},      {"HTTP://h/a", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"", false},          {"https://", false},
    };
    for (const auto& [url, loadable] : attachments) {
        NoticeInList notice;
        notice.m_atta_url = url;
        EXPECT_EQ(StockNewsAddress::itemAddress(notice, 0).has_value(), loadable) << url;
    }
    EXPECT_FALSE(StockNewsAddress::itemAddress(NewsInList{}, 0));
}

}  // namespace
}  // namespace kq
