#include "foundation/OBCConvertor.h"

#include "platform/Bundle.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

using kq::test::writeFile;

TEST(OBCConvertor, SharedSimplifiedLastPairWinsBothWays) {
    // Two traditional forms (乾, 幹) share one simplified form (干): both go to 干, and 干 goes back to the
    // traditional form of the last pair.
    const auto convertor = OBCConvertor::fromTableText("乾干幹干");
    EXPECT_EQ(convertor.t2s("乾幹"), "干干");
    EXPECT_EQ(convertor.s2t("干"), "幹");
}

TEST(OBCConvertor, SharedTraditionalLastPairWins) {
    const auto convertor = OBCConvertor::fromTableText("帳帐賬账帳账");
    EXPECT_EQ(convertor.t2s("帳賬"), "账账");
    EXPECT_EQ(convertor.s2t("帐账"), "帳帳");
}

TEST(OBCConvertor, ConvertsSampleBothWaysAndPassesOthersThrough) {
    const auto convertor = OBCConvertor::fromTableText("價价漲涨銀银國国際际開开盤盘");
    struct Case {
        std::string traditional;
        std::string simplified;
    };
    const std::vector<Case> cases = {
        {"價", "价"},
        {"國際銀行", "国际银行"},
        {"開盤價漲了 3.5%", "开盘价涨了 3.5%"},
        {"ABC 123 股票", "ABC 123 股票"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertor.t2s(c.traditional), c.simplified) << c.traditional;
        EXPECT_EQ(convertor.s2t(c.simplified), c.traditional) << c.simplified;
    }
}

TEST(OBCConvertor, TablePairingCountsEveryCodeUnit) {
    struct Case {
        const char* table;
        const char* input;
        const char* t2s;
        const char* s2t;
    };
    const std::vector<Case> cases = {
        // Odd number of units: the last one has no partner and is ignored.
        {"發发後", "發後", "发後", "發後"},
        // A line break pairs like any unit and shifts the rest: (發,发), (\n,後), then 后 alone.
        {"發发\n後后", "\n後后", "後後后", "\n\n后"},
        // A blank line after a line of pairs is the harmless pair (\n,\n).
        {"發发\n\n後后", "發\n後", "发\n后", "發\n後"},
        // A character outside the basic plane fills a whole pair with its two halves: (𠀀), then (X,發).
        {"𠀀X發发", "X𠀀发", "發𠀀发", "X𠀀发"},
    };
    for (const auto& c : cases) {
        const auto convertor = OBCConvertor::fromTableText(c.table);
        EXPECT_EQ(convertor.t2s(c.input), c.t2s) << c.table;
        EXPECT_EQ(convertor.s2t(c.input), c.s2t) << c.table;
    }
}

TEST(OBCConvertor, OddUnitsAndLineBreakDetails) {
    const auto odd = OBCConvertor::fromTableText("發发後");
    EXPECT_EQ(odd.traditionalCount(), 1U);
    EXPECT_EQ(odd.simplifiedCount(), 1U);

    // The line break is the traditional partner of 後 here.
    const auto shifted = OBCConvertor::fromTableText("發发\n後");
    EXPECT_EQ(shifted.s2t("後"), "\n");
}

TEST(OBCConvertor, CharactersOutsideBasicPlaneSurviveConversion) {
    const auto convertor = OBCConvertor::fromTableText("發发");
    EXPECT_EQ(convertor.s2t("😀发𠀀"), "😀發𠀀");
    EXPECT_EQ(convertor.t2s("😀發𠀀"), "😀发𠀀");
}

TEST(OBCConvertor, AbsentAndEmptyInputGiveEmptyString) {
    const auto convertor = OBCConvertor::fromTableText("發发");
    EXPECT_EQ(convertor.t2s(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(convertor.s2t(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(convertor.t2s(""), "");
    EXPECT_EQ(convertor.s2t(std::string()), "");
}

TEST(OBCConvertor, InputThatIsNotUtf8ComesBackUnchanged) {
    const auto convertor = OBCConvertor::fromTableText("發发");
    const std::string gbBytes = "\xB7\xA2\xB7\xA2";  // 发发 in GB 18030
    EXPECT_EQ(convertor.s2t(gbBytes), gbBytes);
    const std::string cut = std::string("发").substr(0, 2);
    EXPECT_EQ(convertor.s2t("发" + cut), "发" + cut);
}

TEST(OBCConvertor, UnusableTableFilesLeaveTextUnchanged) {
    test::TempDir dir;
    writeFile(dir / "bad.tab", "\xFF\xFE\xB7\xA2");
    writeFile(dir / "bom.tab", "\xEF\xBB\xBF發发");
    struct Case {
        std::filesystem::path path;
        const char* s2tOfFa;
    };
    const std::vector<Case> cases = {
        {dir / "missing.tab", "发"},
        {dir / "bad.tab", "发"},
        // A byte-order mark is not a unit of the first pair.
        {dir / "bom.tab", "發"},
    };
    for (const auto& c : cases) {
        const auto convertor = OBCConvertor::fromTableFile(c.path);
        EXPECT_EQ(convertor.s2t("发A"), std::string(c.s2tOfFa) + "A") << c.path;
    }
}

TEST(OBCConvertor, ShippedTableCoversMarketWordsBothWays) {
    const auto path = Bundle::pathForResource(OBCConvertor::kTableName, OBCConvertor::kTableExtension);
    ASSERT_TRUE(path.has_value());
    const auto shipped = OBCConvertor::fromTableFile(*path);
    struct Case {
        std::string traditional;
        std::string simplified;
    };
    const std::vector<Case> cases = {
        {"股票價格漲跌", "股票价格涨跌"},
        {"買賣銀行國際證券", "买卖银行国际证券"},
        {"貨幣開關盤時間數據報點資訊", "货币开关盘时间数据报点资讯"},
        {"設定帳戶號碼額單", "设定账户号码额单"},
        {"網絡錯誤，請稍後再試連線", "网络错误，请稍后再试连线"},
        {"豐遠能源東亞錦業騰蘋膠啟寧", "丰远能源东亚锦业腾苹胶启宁"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shipped.t2s(c.traditional), c.simplified) << c.traditional;
        EXPECT_EQ(shipped.s2t(c.simplified), c.traditional) << c.simplified;
    }
    // Characters with several traditional forms take the one listed last.
    EXPECT_EQ(shipped.t2s("頭髮發財"), "头发发财");
    EXPECT_EQ(shipped.s2t("发"), "發");
    EXPECT_EQ(shipped.t2s("賬帳"), "账账");
    EXPECT_EQ(shipped.s2t("干"), "干");
    EXPECT_EQ(shipped.t2s("乾幹"), "干干");
    // 恆 simplifies, while 恒 is the traditional script's own form too (恒生): it stays.
    EXPECT_EQ(shipped.t2s("金恆汽車"), "金恒汽车");
    EXPECT_EQ(shipped.s2t("恒生"), "恒生");
}

TEST(OBCConvertor, SharedInstanceReadsTheBundleTableOnceForAllThreads) {
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] { results[i] = OBCConvertor::getInstance().s2t("股票价格"); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, "股票價格");
    }
    EXPECT_EQ(&OBCConvertor::getInstance(), &OBCConvertor::getInstance());
    EXPECT_EQ(OBCConvertor::getInstance().t2s("報價"), "报价");
}

}  // namespace
}  // namespace kq
