#include <gtest/gtest.h>

#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/core/VoucherPicture.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/KQCurrencyInlist.h"
#include "trade/messages/KQHistoryTransfer.h"
#include "trade/messages/KQStockIOOrCashIORowInList.h"

namespace kq::test {
namespace {

using Rules = FundsRules;

TEST(FundsRulesTest, MovementRangeChecksInOrderAndKJQHasNoSpanLimit) {
    struct Case {
        const char* name;
        bool account;
        bool link;
        const char* begin;
        const char* end;
        const char* org;
        std::optional<std::string_view> problem;
    };
    const char* today = "20261218";
    const std::vector<Case> cases = {
        {"no account", false, true, "20261211", "20261218", "QJV", Rules::kNotLoggedIn},
        {"no link", true, false, "20261211", "20261218", "QJV", Rules::kNotLoggedIn},
        {"begin after today first", true, true, "20261219", "20261220", "QJV", Rules::kStartAfterToday},
        {"end after today", true, true, "20261211", "20261219", "QJV", Rules::kEndAfterToday},
        {"begin no date", true, true, "20261131", "20261218", "QJV", Rules::kStartInvalid},
        {"end no date", true, true, "20261211", "2026121", "QJV", Rules::kEndInvalid},
        {"begin after end", true, true, "20261215", "20261211", "QJV", Rules::kStartAfterEnd},
        {"leap year 90 days pass", true, true, "20240101", "20240331", "QJV", std::nullopt},
        {"leap year 91 days fail", true, true, "20240101", "20240401", "QJV", Rules::kSpanTooLong},
        {"no org counts as another", true, true, "20240101", "20240401", "", Rules::kSpanTooLong},
        {"KJQ any span", true, true, "19900101", "20261218", "KJQ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::checkRange(c.account, c.link, c.begin, c.end, today, c.org), c.problem) << c.name;
    }
    EXPECT_EQ(Rules::Gettime("20240105"), "2024/01/05");
    EXPECT_EQ(Rules::Gettime("2024015"), std::nullopt);
}

TEST(FundsRulesTest, AmountsDatesAndDaysOfMonth) {
    EXPECT_EQ(Rules::amountWithoutCommas("12,345.60"), "12345.60");
    EXPECT_EQ(Rules::amountWithoutCommas(",,,"), "");
    EXPECT_EQ(Rules::amountWithoutCommas("1,000abc"), "1000abc");
    EXPECT_EQ(Rules::noticeDate("2024", "3", "5"), "2024-3-5");
    struct Days {
        int year, month, days;
    };
    for (const auto& d : std::vector<Days>{{2024, 2, 29},
                                           {2023, 2, 28},
                                           {1900, 2, 28},
                                           {2000, 2, 29},
                                           {2026, 4, 30},
                                           {2026, 6, 30},
                                           {2026, 9, 30},
                                           {2026, 11, 30},
                                           {2026, 1, 31},
                                           {2026, 12, 31}}) {
        EXPECT_EQ(Rules::getSumOfDaysInYear(d.year, d.month), d.days) << d.year << "-" << d.month;
    }
    EXPECT_DOUBLE_EQ(Rules::leadingDouble("--"), 0);
    EXPECT_DOUBLE_EQ(Rules::leadingDouble("100.01abc"), 100.01);
    EXPECT_EQ(Rules::leadingInteger("0.5"), 0);
}

TEST(FundsRulesTest, CashBusinessStatusAndDirectionTexts) {
    struct Cash {
        std::optional<std::string> type;
        std::optional<std::string> name;
        const char* text;
    };
    for (const auto& c : std::vector<Cash>{{"2", "whatever", "出金"},
                                           {"1", std::nullopt, "入金"},
                                           {"3", "x", "买入支出"},
                                           {"4", "x", "卖出收入"},
                                           {"7", "股息", "股息"},
                                           {"7", std::nullopt, "--"},
                                           {"-1", "负", "负"},
                                           {std::nullopt, "名", "未知"},
                                           {"abc", "名", "未知"}}) {
        KQStockIOOrCashIORowInList row;
        row.setCash_io_type(c.type);
        row.setCash_io_name(c.name);
        EXPECT_EQ(Rules::cashBusinessText(row), c.text) << c.type.value_or("(none)");
    }
    struct Status {
        std::optional<std::string> status;
        const char* text;
    };
    for (const auto& s : std::vector<Status>{{"Y", "成功"},
                                             {"N", "处理中"},
                                             {"REJ", "被拒绝"},
                                             {"Rej", "被拒绝"},
                                             {"rej", "rej"},
                                             {std::nullopt, "--"}}) {
        KQStockIOOrCashIORowInList row;
        row.setStatus(s.status);
        EXPECT_EQ(Rules::cashStatusText(row), s.text);
    }
    for (const auto& [type, text] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {"1", "存款"}, {"2", "取款"}, {"3", "--"}, {std::nullopt, "--"}}) {
        KQHistoryTransfer row;
        row.setTransfer_type(type);
        EXPECT_EQ(Rules::transferDirectionText(row), text);
    }
}

// A stock movement's name is the one of the security master the list is handed; one it does not know keeps
// the reply's.
TEST(FundsRulesTest, StockNamesComeFromTheHandedMasterElseTheReply) {
    StockBaseInfroManager master;
    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    master.insertStockBaseInfo(tencent);
    for (const auto& [code, name] :
         std::vector<std::pair<std::string, std::string>>{{"00700", "腾讯控股"}, {"00005", "HSBC"}}) {
        KQStockIOOrCashIORowInList row;
        row.setMarket_code("HKG");
        row.setStock_code(code);
        row.setStock_name(code == "00700" ? "Tencent" : "HSBC");
        EXPECT_EQ(Rules::movementCellText("TRADE_STOCKIO_STOCKNAME", row, master), name) << code;
    }
}

TEST(FundsRulesTest, CurrencyCellsPickTheBrokersFieldsAndShowThreeDecimals) {
    KQCurrencyInlist row;
    row.setCcy_code("HKD");
    row.setAvail_bal("100");
    row.setGf_fetch_balance_t("200");
    row.setFrozen_bal("-2500.125");
    row.setFrozen_balance("7");
    row.setMarket_value("n/a");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_ccy_code", row, "QJV"), "港币");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_avail_bal", row, "QJV"), "100.000");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_avail_bal", row, "WUE"), "200.000");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_frozen_bal", row, "QJV"), "-2,500.125");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_frozen_bal", row, "WUE"), "7.000");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_cash", row, "QJV"), "--");
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_market_value", row, "QJV"), "n/a");
    EXPECT_EQ(Rules::currencyCellText("TRADE_UNKNOWN", row, "QJV"), std::nullopt);
    KQCurrencyInlist bare;
    EXPECT_EQ(Rules::currencyCellText("TRADE_CURRENCY_ccy_code", bare, "QJV"), "未知");
    EXPECT_EQ(Rules::threeDecimals("1234567.5"), "1,234,567.500");
}

TEST(FundsRulesTest, ZVQRemarkAndMethodWords) {
    EXPECT_EQ(Rules::zvqRemark("SCB", Rules::transferMethod("支票"), "2026", "3", "5", "9", "7", "77", "ABC"),
              "^^^SCB,Cheque,20260305090700,CN77^^^ABC");
    EXPECT_EQ(
        Rules::zvqRemark("BOC", Rules::transferMethod("现金"), "2026", "12", "31", "23", "59", "--", ""),
        "^^^BOC,Cash,20261231235900,CN--^^^");
    const std::vector<std::pair<const char*, const char*>> words = {
        {"支票", "Cheque"},   {"特快转账", "Chats"}, {"现金", "Cash"}, {"电汇", "Telegraphic Transfer"},
        {"汇款", "Transfer"}, {"银行转账", ""},      {"Cheque", ""},   {"", ""}};
    for (const auto& [title, word] : words) {
        EXPECT_EQ(Rules::transferMethod(title), word) << title;
    }
    ASSERT_EQ(Rules::zvqBanks().size(), 5u);
    EXPECT_EQ(Rules::zvqBanks()[0].code, "BOC");
    EXPECT_EQ(Rules::zvqBanks()[3].code, "HSBC");
}

TEST(FundsRulesTest, WJXFiltersMatchExactly) {
    const std::string receiving = "123-456-7-890123-4";
    struct Row {
        std::optional<std::string> tradeType;
        std::optional<std::string> userId;
        bool withdraw;
        bool deposit;
    };
    for (const auto& r : std::vector<Row>{{"2", receiving, true, true},
                                          {"1", "123-456-7-890123-5", false, false},
                                          {std::nullopt, " " + receiving, false, false},
                                          {"2 ", receiving + " ", false, false},
                                          {"2", std::nullopt, true, false}}) {
        KQBankAccount row;
        row.setTrade_type(r.tradeType);
        row.setBank_user_id(r.userId);
        EXPECT_EQ(Rules::wjxWithdrawRowPasses(row), r.withdraw) << r.tradeType.value_or("(none)");
        EXPECT_EQ(Rules::wjxDepositRowPasses(row, receiving), r.deposit) << r.userId.value_or("(none)");
    }
}

TEST(FundsRulesTest, VoucherRemoteNamesComeOnlyFromSafeParts) {
    struct Case {
        const char* prefix;
        const char* account;
        const char* stamp;
        const char* extension;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"D", "8001", "202603050907", "png", "D8001_202603050907.png"},
        {"", "8001", "202603050907", "PNG", "8001_202603050907.PNG"},
        {"D", "8001", "202603050907", "JPG", "D8001_202603050907.JPG"},
        {"D", "../etc", "202603050907", "png", std::nullopt},
        {"D", "80/01", "202603050907", "png", std::nullopt},
        {"D", "", "202603050907", "png", std::nullopt},
        {"D", "8001", "2026030509", "png", std::nullopt},
        {"D", "8001", "202603050907", "exe", std::nullopt},
        {"D", "8001", "202603050907", "png/x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::voucherRemoteName(c.prefix, c.account, c.stamp, c.extension), c.name) << c.account;
    }
    EXPECT_EQ(Rules::extensionOf("/tmp/scan.png"), "png");
    EXPECT_EQ(Rules::extensionOf("/tmp/SCAN.JPG"), "JPG");
    EXPECT_EQ(Rules::extensionOf("/tmp.d/scan"), "");
    // 09:07 on 5 March 2026 in China.
    EXPECT_EQ(Rules::voucherStamp(MarketClock::at(20260305, 90712)), "202603050907");
}

TEST(FundsRulesTest, PictureThresholdsAimsAndWhichBytesGoWhere) {
    struct Size {
        size_t bytes;
        int aim;
    };
    for (const auto& s : std::vector<Size>{
             {0, 0}, {256'000, 0}, {256'001, 100}, {1'024'000, 100}, {1'024'001, 250}, {20'000'000, 250}}) {
        EXPECT_EQ(VoucherPicture::aimKB(s.bytes), s.aim) << s.bytes;
    }
    EXPECT_EQ(VoucherPicture::jpegQuality(100, 300'000), 33);
    EXPECT_EQ(VoucherPicture::jpegQuality(250, 2'000'000), 13);
    EXPECT_EQ(VoucherPicture::jpegQuality(250, 20'000'000), 1);

    using P = VoucherPicture;
    struct Use {
        P::Form form;
        P::Bytes_ preview, kept;
        P::Upload upload;
        P::InNotice inNotice;
        bool pickCounts;
    };
    const std::vector<Use> uses = {
        {P::Form::Transfer, P::Bytes_::Prepared, P::Bytes_::Prepared, P::Upload::None, P::InNotice::None,
         false},
        {P::Form::Default, P::Bytes_::Prepared, P::Bytes_::Original, P::Upload::AfterNotice,
         P::InNotice::None, false},
        {P::Form::QJV, P::Bytes_::Prepared, P::Bytes_::Original, P::Upload::BeforeNotice,
         P::InNotice::DataUrl, true},
        {P::Form::WJX, P::Bytes_::Prepared, P::Bytes_::Original, P::Upload::BeforeNotice,
         P::InNotice::DataUrl, true},
        {P::Form::ZVQ, P::Bytes_::Original, P::Bytes_::Original, P::Upload::BeforeNotice, P::InNotice::None,
         false},
        {P::Form::KJQ, P::Bytes_::Prepared, P::Bytes_::Original, P::Upload::None, P::InNotice::Base64, false},
    };
    for (const auto& u : uses) {
        const auto use = P::useOf(u.form);
        EXPECT_EQ(use.preview, u.preview) << static_cast<int>(u.form);
        EXPECT_EQ(use.kept, u.kept) << static_cast<int>(u.form);
        EXPECT_EQ(use.upload, u.upload) << static_cast<int>(u.form);
        EXPECT_EQ(use.inNotice, u.inNotice) << static_cast<int>(u.form);
        EXPECT_EQ(use.pickCountsAsUpload, u.pickCounts) << static_cast<int>(u.form);
    }

    const Bytes png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0};
    const Bytes jpeg{0xff, 0xd8, 0xff, 0xe0};
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    const Bytes text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(P::kindOf(png), P::Kind::Png);
    EXPECT_EQ(P::kindOf(jpeg), P::Kind::Jpeg);
    EXPECT_EQ(P::kindOf(gif), P::Kind::Gif);
    EXPECT_EQ(P::kindOf(text), P::Kind::None);
    EXPECT_EQ(P::kindOf(Bytes{}), P::Kind::None);
    EXPECT_TRUE(P::fitsTradeFrame(P::maxRequestBytes()));
    EXPECT_FALSE(P::fitsTradeFrame(P::maxRequestBytes() + 1));
}

}  // namespace
}  // namespace kq::test
