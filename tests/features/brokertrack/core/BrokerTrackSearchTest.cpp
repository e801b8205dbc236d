/*
 * Checks the way from typed text to broker query against a loaded broker-number table: what the
 * seat field makes of its text, how the search bar's state resolves, which name is shown for a
 * broker handed in, and which texts are seat numbers. The fixture loads one table in simplified
 * Chinese, shared through names(). Tests that switch the language load tables of their own and
 * then set it back, because AppSetting is shared by the whole process.
 */
#include "features/brokertrack/core/BrokerTrackSearch.h"
#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "localmarket/DataRootWriter.h"
#include "marketdata/reference/CBnFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::DataRootWriter;
using FieldKind = SeatFieldResult::Kind;

// The local market's broker-number file: 中海 owns seats 1010 to 1019 (and the ranges of its namesakes).
class BrokerTrackSearchTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. The language is set before the load because it
    // decides the script the names are read in. The folder is static, so the files outlive this
    // function.
    static void SetUpTestSuite() {
        static test::TempDir folder;
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        writeBrokerFiles(folder.path());
        names().setJianPinQueue(nullptr);
        ASSERT_TRUE(names().initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV"));
    }
    // The local market's broker-number file and a grey-market file beside it.
    static void writeBrokerFiles(const std::filesystem::path& folder) {
        const Bytes bytes = DataRootWriter::brokerNumbers();
        // The stream is a temporary that closes at the end of its statement, so the bytes are
        // written out before a caller loads the file. Binary mode keeps newline bytes from being
        // translated on platforms that do so.
        std::ofstream(folder / "HKSTOCK.BN2", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(folder / "HKBN3.CSV", std::ios::binary) << "12,x,y,GREY\r\n";
    }
    // One table for the whole suite, made on the first call and filled by SetUpTestSuite. A test
    // that reloaded or cleaned it would change what the others see.
    static CBnFile& names() {
        static CBnFile table;
        return table;
    }
};

TEST_F(BrokerTrackSearchTest, TheSeatFieldLooksUpFourDigitsInitialsAndFragments) {
    struct Case {
        std::string text;
        FieldKind kind;
        std::string broker;
    };
    // Digits only count once there are exactly four: 101 and 10101 both give Keep, while 1010 and
    // 1013 lead to the same broker. Initials match in either case, and a fragment may stand
    // anywhere in the name, as 海 does in 中海. Empty text is a choice of its own, AllBrokers, and
    // not a failed lookup.
    const std::vector<Case> cases = {
        {"", FieldKind::AllBrokers, ""},     {"1", FieldKind::Keep, ""},
        {"10", FieldKind::Keep, ""},         {"101", FieldKind::Keep, ""},
        {"1010", FieldKind::Broker, "中海"}, {"10101", FieldKind::Keep, ""},
        {"1013", FieldKind::Broker, "中海"}, {"0999", FieldKind::Keep, ""},
        {"zh", FieldKind::Broker, "中海"},   {"ZH", FieldKind::Broker, "中海"},
        {"XT", FieldKind::Broker, "新泰"},   {"海", FieldKind::Broker, "中海"},
        {"安", FieldKind::Broker, "安康"},   {"QQ", FieldKind::Keep, ""},
        {"不存在", FieldKind::Keep, ""},
    };
    for (const Case& c : cases) {
        const SeatFieldResult result = BrokerTrackSearch::lookUpSeatField(c.text, names());
        EXPECT_EQ(result.kind, c.kind) << c.text;
        EXPECT_EQ(result.broker, c.broker) << c.text;
    }
}

TEST_F(BrokerTrackSearchTest, AQueryResolvesToCodeSimplifiedBrokerAndAllFlag) {
    const OBCConvertor convertor;
    using Bar = BrokerTrackSearch::BarState;
    using Outcome = BrokerTrackSearch::Outcome;
    // The code, broker and flag are compared only when the outcome is Search; in the Dropped and
    // Delayed rows they are mere fillers.
    struct Case {
        const char* what;
        Bar bar;
        Outcome outcome;
        std::optional<std::string> code;
        std::optional<std::string> broker;
        bool all;
    };
    const uint64_t zh = AppSetting::kLangSimplifiedChinese;
    const uint64_t en = AppSetting::kLangEnglish;
    // The stock text and the chosen code work together: an empty text overrides an earlier choice
    // of E00700 and gives an empty code, while 00005 typed but never chosen gives no code at all.
    // The bar's last value settles the flag: 0 means all brokers, whatever the title's language,
    // and 2 or 3 a single one. An English name the table lacks still searches, but with no broker.
    const std::vector<Case> cases = {
        {"all brokers of a chosen stock",
         {0, zh, "00700", "E00700", "所有券商", 0},
         Outcome::Search,
         "E00700",
         "所有券商",
         true},
        {"typed text never chosen",
         {0, zh, "00005", std::nullopt, "中海", 3},
         Outcome::Search,
         std::nullopt,
         "中海",
         false},
        {"an empty stock field", {0, zh, "", "E00700", "中海", 3}, Outcome::Search, "", "中海", false},
        {"another market",
         {0, zh, "600000", "B600000", "中海", 3},
         Outcome::Dropped,
         std::nullopt,
         std::nullopt,
         false},
        {"delayed quotes",
         {2, zh, "00700", "E00700", "中海", 3},
         Outcome::Delayed,
         std::nullopt,
         std::nullopt,
         false},
        {"an English name",
         {0, en, "", std::nullopt, "ZHONGHAI SECURITIES", 2},
         Outcome::Search,
         "",
         "中海",
         false},
        {"an English name without its Chinese one",
         {0, en, "", std::nullopt, "NOBODY", 2},
         Outcome::Search,
         "",
         std::nullopt,
         false},
        {"the English all-brokers item",
         {0, en, "", std::nullopt, "All brokers", 0},
         Outcome::Search,
         "",
         "All brokers",
         true},
    };
    for (const Case& c : cases) {
        const auto result = BrokerTrackSearch::resolveQuery(c.bar, convertor, names());
        // A wrong outcome ends the test here, since the query's fields would then say nothing
        // useful.
        ASSERT_EQ(result.outcome, c.outcome) << c.what;
        if (c.outcome != Outcome::Search) continue;
        EXPECT_EQ(result.query.stockCode, c.code) << c.what;
        EXPECT_EQ(result.query.broker, c.broker) << c.what;
        EXPECT_EQ(result.query.all, c.all) << c.what;
    }
}

// A broker handed in from outside shows in the pop-up's own names: in English the names file's English name
// (東豐 is DONGFENG SECURITIES, in either script), the name as it came where the file has none. The file is
// read in the language, as the terminal reads it.
TEST_F(BrokerTrackSearchTest, ABrokerFromOutsideShowsInThePopUpsLanguage) {
    test::TempDir folder;
    writeBrokerFiles(folder.path());
    const auto restore = [] { AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese); };
    struct Case {
        const char* broker;
        uint64_t lang;
        std::string shown;
    };
    // In Chinese the shown script follows the session and not the input: 東豐 turns into 东丰 for a
    // simplified session, and 东丰 into 東豐 for a traditional one.
    const std::vector<Case> cases = {
        {"東豐", AppSetting::kLangEnglish, "DONGFENG SECURITIES"},
        {"东丰", AppSetting::kLangEnglish, "DONGFENG SECURITIES"},
        {"中海", AppSetting::kLangEnglish, "ZHONGHAI SECURITIES"},
        {"不存在", AppSetting::kLangEnglish, "不存在"},
        {"東豐", AppSetting::kLangSimplifiedChinese, "东丰"},
        {"东丰", AppSetting::kLangTraditionalChinese, "東豐"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.broker) + " lang " + std::to_string(c.lang));
        // The language has to be set before the load, and each case needs a fresh table, or it
        // would look names up in the previous case's language.
        AppSetting::defaultSetting().setLang(c.lang);
        CBnFile table;
        table.setJianPinQueue(nullptr);
        ASSERT_TRUE(table.initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV"));
        EXPECT_EQ(BrokerTrackSearch::brokerForDisplay(c.broker, c.lang, OBCConvertor::getInstance(), table),
                  c.shown);
    }
    restore();
}

// The broker of a query is the simplified name the server keys its records by, whatever script the names
// file was read in: an English session reads it unconverted, where 金鴻 is traditional.
TEST_F(BrokerTrackSearchTest, AQueryCarriesTheSimplifiedNameInEveryLanguage) {
    test::TempDir folder;
    writeBrokerFiles(folder.path());
    struct Case {
        uint64_t lang;
        const char* selected;
    };
    // Each title is the same broker as its language's pop-up names it, so all three must end as
    // 金鸿. The English one takes two steps: JINHONG SECURITIES to the table's 金鴻, then to the
    // simplified form.
    const std::vector<Case> cases = {
        {AppSetting::kLangSimplifiedChinese, "金鸿"},
        {AppSetting::kLangTraditionalChinese, "金鴻"},
        {AppSetting::kLangEnglish, "JINHONG SECURITIES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lang " + std::to_string(c.lang));
        AppSetting::defaultSetting().setLang(c.lang);
        CBnFile table;
        table.setJianPinQueue(nullptr);
        ASSERT_TRUE(table.initBrkNameWithPaths(folder / "HKSTOCK.BN2", folder / "HKBN3.CSV"));
        const BrokerTrackSearch::BarState bar{0, c.lang, "00700", "E00700", c.selected, 4};
        const auto result = BrokerTrackSearch::resolveQuery(bar, OBCConvertor::getInstance(), table);
        ASSERT_EQ(result.outcome, BrokerTrackSearch::Outcome::Search);
        EXPECT_EQ(result.query.broker, std::optional<std::string>("金鸿"));
    }
    // Back to the language the shared table was loaded in, for the tests that run after this one.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
}

TEST(BrokerSeatNumberTest, OnlyFourDigitsFromOneThousandNameASeat) {
    // Both length and value count. 1000 and 9998 are the ends of the accepted range; 08127 would
    // be 8127 as a number but has five characters, and " 812" has four but not all digits. The
    // twenty-digit text must give no seat rather than overflow or throw.
    const std::vector<std::pair<std::string, std::optional<int16_t>>> cases = {
        {"8127", 8127},          {"1000", 1000},          {"9998", 9998},
        {"9999", std::nullopt},  {"0999", std::nullopt},  {"999", std::nullopt},
        {"08127", std::nullopt}, {"81270", std::nullopt}, {"81a7", std::nullopt},
        {"", std::nullopt},      {" 812", std::nullopt},  {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, seat] : cases) {
        EXPECT_EQ(BrokerTrackSearch::seatNumberOfText(text), seat) << text;
    }
}

}  // namespace
}  // namespace kq
