/*
 * Checks the pure rules behind the two cash notice forms with tables of inputs and expected
 * results: amounts, method and currency codes, file names, pictures, record lines, bank rows and
 * display text. Most tests loop over a table of cases and stream the input into the failure
 * message, so a broken row can be identified. The tests share no state and can run in any order.
 * The last two leave pure rules for the disk: one writes a local record and reads it back, the
 * other loads the string tables the forms take their messages from.
 */
#include <gtest/gtest.h>

#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "features/trade/funds/core/NoticeRecordFile.h"
#include "platform/MarketClock.h"
#include "platform/StringsTable.h"
#include "support/TestSupport.h"
#include "trade/messages/KQBankAccount.h"

#include <sys/stat.h>

#include <fstream>

namespace notice_rules_test {

using namespace kq;
namespace Rules = kq::AyersQVBNoticeRules;

// The commas go first and the check follows, so ",,," counts as Empty, just like "". Everything
// else that is not a plain number above zero is NotPositive, including text, exponents and a
// leading space, which is not trimmed. The cleaned text comes back even for a refused amount.
TEST(AyersQVBNoticeRules, AmountsLoseTheirCommasAndMustBePositive) {
    struct Case {
        const char* typed;
        Rules::AmountCheck check;
        const char* amount;
    };
    const Case cases[] = {
        {"1,000.50", Rules::AmountCheck::Ok, "1000.50"},
        {"1000", Rules::AmountCheck::Ok, "1000"},
        {"0.01", Rules::AmountCheck::Ok, "0.01"},
        {".5", Rules::AmountCheck::Ok, ".5"},
        {"12,345,678", Rules::AmountCheck::Ok, "12345678"},
        {"", Rules::AmountCheck::Empty, ""},
        {",,,", Rules::AmountCheck::Empty, ""},
        {"0", Rules::AmountCheck::NotPositive, "0"},
        {"0.00", Rules::AmountCheck::NotPositive, "0.00"},
        {"-5", Rules::AmountCheck::NotPositive, "-5"},
        {"abc", Rules::AmountCheck::NotPositive, "abc"},
        {"1.2.3", Rules::AmountCheck::NotPositive, "1.2.3"},
        {"1e5", Rules::AmountCheck::NotPositive, "1e5"},
        {" 5", Rules::AmountCheck::NotPositive, " 5"},
        {".", Rules::AmountCheck::NotPositive, "."},
    };
    for (const Case& c : cases) {
        const auto clean = Rules::cleanAmount(c.typed);
        EXPECT_EQ(clean.check, c.check) << c.typed;
        EXPECT_EQ(clean.amount, c.amount) << c.typed;
    }
}

// The code depends on direction as well as method: "支票" gives "1" for a deposit but nothing for a
// withdrawal, and "代存入支票" is the reverse with "3". An empty code means that the direction does not
// offer the method.
TEST(AyersQVBNoticeRules, MethodsGiveTheirAccessTypes) {
    struct Case {
        bool withdraw;
        const char* method;
        const char* code;
    };
    const Case cases[] = {
        {false, "银行转账", "0"},  {false, "支票", "1"},
        {false, "现金", "2"},      {false, "内部转账", "5"},
        {false, "基金转账", "7"},  {true, "本地现金转账(需收取$35手续费及其他银行费用)", "2"},
        {true, "代存入支票", "3"}, {true, "支票", ""},
        {false, "代存入支票", ""}, {false, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::qvbAccessType(c.withdraw, c.method), c.code) << c.method;
    EXPECT_EQ(Rules::qvbDepositMethods().size(), 5u);
    EXPECT_EQ(Rules::qvbWithdrawMethods().size(), 2u);
    EXPECT_EQ(Rules::ayersWithdrawMethods(), (std::vector<std::string>{"现金", "转账", "支票", "其他"}));
}

// An unknown or empty currency name gives an empty code and not a default currency.
TEST(AyersQVBNoticeRules, CurrenciesGiveTheirCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"港币", "HKD"}, {"人民币", "CNY"}, {"美元", "USD"}, {"比特币", ""}, {"", ""}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(Rules::currencyCode(name), code) << name;
}

// The account becomes part of a file name, so one with a slash, a space, dots or non-ASCII letters
// yields no name at all instead of a cleaned one. Letters, digits, "_" and "-" pass. The extension
// is matched without regard to case but written as given: "ae_01-x" with "PNG" becomes
// "Dae_01-x_202612181305.PNG". The leading "D" is what tells the Ayers names from the QVB ones.
TEST(AyersQVBNoticeRules, FileNamesComeFromASafeAccountAndAPictureExtension) {
    struct Case {
        const char* ae;
        const char* extension;
        std::optional<std::string> ayers;
        std::optional<std::string> qvb;
    };
    const Case cases[] = {
        {"AE01", "png", "DAE01_202612181305.png", "AE01_202612181305.png"},
        {"ae_01-x", "PNG", "Dae_01-x_202612181305.PNG", "ae_01-x_202612181305.PNG"},
        {"80000001", "jpeg", "D80000001_202612181305.jpeg", "80000001_202612181305.jpeg"},
        {"80000001", "Gif", "D80000001_202612181305.Gif", "80000001_202612181305.Gif"},
        {"../etc", "png", std::nullopt, std::nullopt},
        {"a/b", "png", std::nullopt, std::nullopt},
        {"a b", "png", std::nullopt, std::nullopt},
        {"客户", "png", std::nullopt, std::nullopt},
        {"", "png", std::nullopt, std::nullopt},
        {"AE01", "bmp", std::nullopt, std::nullopt},
        {"AE01", "png/..", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::ayersVoucherName(c.ae, "202612181305", c.extension), c.ayers) << c.ae << c.extension;
        EXPECT_EQ(Rules::qvbVoucherName(c.ae, "202612181305", c.extension), c.qvb) << c.ae << c.extension;
    }
    EXPECT_EQ(Rules::ayersRecordName("AE01", "202612181305"), "DAE01_202612181305.csv");
    EXPECT_EQ(Rules::ayersRecordName("../AE01", "202612181305"), std::nullopt);
}

TEST(AyersQVBNoticeRules, StampIsChinaTimeToTheMinute) {
    // 2026-12-18 05:07:59 UTC is 13:07 in China.
    const auto moment = std::chrono::system_clock::time_point{std::chrono::seconds{1797570479}};
    // The 59 seconds are cut off, not rounded up to 13:08, and the result does not depend on the
    // time zone of the machine running the test.
    EXPECT_EQ(Rules::minuteStamp(moment), "202612181307");
}

// The text after the last dot decides, so "a.png.exe" is refused although it contains ".png".
TEST(AyersQVBNoticeRules, ExtensionsArePicturesOnlyWithTheirCaseKept) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/tmp/a.png", "png"},   {"/tmp/a.JPG", "JPG"}, {"a.b.jpeg", "jpeg"}, {"x.GIF", "GIF"},
        {"a.bmp", std::nullopt}, {"a", std::nullopt},   {"a.", std::nullopt}, {"a.png.exe", std::nullopt}};
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(Rules::voucherExtension(name), extension) << name;
}

// The whole signature has to be there: the first four bytes of a PNG are not enough. 3c 68 74 6d
// 6c 3e is "<html>", a page that a file extension alone would let through.
TEST(AyersQVBNoticeRules, PicturesAreKnownByTheirFirstBytes) {
    const std::pair<std::string, bool> cases[] = {
        {"89 50 4e 47 0d 0a 1a 0a 00", true}, {"ff d8 ff e0", true},  {"47 49 46 38 39 61", true},
        {"3c 68 74 6d 6c 3e", false},         {"89 50 4e 47", false}, {"", false}};
    for (const auto& [hex, picture] : cases)
        EXPECT_EQ(Rules::looksLikePicture(test::fromHex(hex)), picture) << hex;
}

// Both limits are exclusive. 1024000 bytes still aims at 100 KB and one byte more aims at 250;
// 256000 bytes gives 0, which stands for no reduction.
TEST(AyersQVBNoticeRules, PreviewsAreReducedAboveTheirLimits) {
    const std::pair<size_t, int> cases[] = {{2000000, 250}, {1024001, 250}, {1024000, 100}, {300000, 100},
                                            {256001, 100},  {256000, 0},    {1, 0}};
    for (const auto& [size, aim] : cases)
        EXPECT_EQ(Rules::previewAimKB(size), aim) << size;
}

// Eight empty fields still give seven bars, so a field keeps its position when others are blank. A
// remark holding a bar or a line break would shift the fields or split the line, which is why
// isRecordSafeRemark turns it down.
TEST(AyersQVBNoticeRules, RecordLineJoinsEightFieldsWithNoLineEnd) {
    Rules::RecordFields fields{"AE01",     "中国银行(香港)", "012",          "HKD",
                               "80000001", "支票",           "202612181305", "午间存入"};
    EXPECT_EQ(Rules::recordLine(fields), "AE01|中国银行(香港)|012|HKD|80000001|支票|202612181305|午间存入");
    EXPECT_EQ(Rules::recordLine({}), "|||||||");
    const std::pair<const char*, bool> remarks[] = {
        {"plain", true}, {"", true}, {"a|b", false}, {"line\nbreak", false}, {"cr\r", false}};
    for (const auto& [remark, safe] : remarks)
        EXPECT_EQ(Rules::isRecordSafeRemark(remark), safe) << remark;
}

TEST(AyersQVBNoticeRules, BankEntriesAndTheAccountsEachPageTakes) {
    const auto row = [](const char* user, const char* id, const char* name, const char* kind) {
        auto account = std::make_shared<KQBankAccount>();
        account->setBank_user_id(std::string(user));
        account->setBank_id(std::string(id));
        account->setBank_name(std::string(name));
        account->setTrade_type(std::string(kind));
        return account;
    };
    // Kind "1" belongs to the deposit page and "2" to the withdraw page. The kinds are mixed here
    // so that the filter has to keep the original order, and the row of kind "3" must appear on
    // neither page.
    const std::vector<std::shared_ptr<KQBankAccount>> rows = {
        row("W1", "012", "中银", "2"), row("D1", "012", "中银", "1"), row("D2", "024", "恒生", "1"),
        row("W2", "004", "汇丰", "2"), row("X", "009", "其他", "3")};
    EXPECT_EQ(Rules::bankEntryByNumber(*rows[1]), "(D1) 012");
    EXPECT_EQ(Rules::bankEntryByName(*rows[1]), "中银, D1");
    const auto deposit = Rules::rowsForPage(rows, false);
    ASSERT_EQ(deposit.size(), 2u);
    EXPECT_EQ(deposit[0], rows[1]);
    EXPECT_EQ(deposit[1], rows[2]);
    const auto withdraw = Rules::rowsForPage(rows, true);
    ASSERT_EQ(withdraw.size(), 2u);
    EXPECT_EQ(withdraw[0], rows[0]);
    EXPECT_EQ(Rules::firstRowForPage(rows, false), rows[1]);
    EXPECT_EQ(Rules::firstRowForPage(rows, true), rows[0]);
    // With no row of the page's kind the result is null, not some other row, so callers have to
    // test it.
    EXPECT_EQ(Rules::firstRowForPage({rows[4]}, true), nullptr);
}

// 1900 and 2000 tell the century rule apart: only a century divisible by 400 is a leap year. Month
// 13 gives 0 days. Progress has two decimals below the end, while 1.0 and anything above it show
// as a bare "100".
TEST(AyersQVBNoticeRules, MonthsProgressAndPictureText) {
    const std::tuple<int, int, int> days[] = {{2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
                                              {2026, 4, 30}, {2026, 12, 31}, {2026, 13, 0}};
    for (const auto& [year, month, count] : days)
        EXPECT_EQ(Rules::daysInMonth(year, month), count);
    EXPECT_EQ(Rules::progressText(0.5), "上传进度：50.00");
    EXPECT_EQ(Rules::progressText(0.1234), "上传进度：12.34");
    EXPECT_EQ(Rules::progressText(1.0), "上传进度：100");
    EXPECT_EQ(Rules::progressText(1.5), "上传进度：100");
    EXPECT_EQ(Rules::pictureDataText("PNG", test::fromHex("89504e47")), "data:image/PNG;base64,iVBORw==");
}

// An organisation that belongs to one form must be refused by the other, and an empty name must
// not fall through to the Ayers form.
TEST(AyersQVBNoticeRules, OrgsChooseTheirForms) {
    EXPECT_TRUE(Rules::isAyersNoticeOrg("XKQ"));
    EXPECT_TRUE(Rules::isAyersNoticeOrg("XWZ"));
    EXPECT_FALSE(Rules::isAyersNoticeOrg("ZVQ"));
    EXPECT_FALSE(Rules::isAyersNoticeOrg("QVB"));
    EXPECT_FALSE(Rules::isAyersNoticeOrg(""));
    EXPECT_TRUE(Rules::isQVBNoticeOrg("QVB"));
    EXPECT_FALSE(Rules::isQVBNoticeOrg("XKQ"));
}

TEST(AyersQVBNoticeRules, LocalRecordKeepsTheLatestLineForItsOwnerOnly) {
    test::TempDir dir;
    // The test does not create the "Demo" folder, so write has to make it before it can place the
    // file.
    const auto path = dir / "Demo" / "path.csv";
    ASSERT_TRUE(NoticeRecordFile::write("first|line", path));
    ASSERT_TRUE(NoticeRecordFile::write("second|line", path));
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second write replaces the first line instead of adding to it.
    EXPECT_EQ(content, "second|line");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace notice_rules_test

namespace notice_rules_test {

// Every text the forms show through their table has its entry in the three languages.
TEST(AyersQVBNoticeRules, TextsHaveEntriesInTheThreeLanguages) {
    const auto folder = kq::test::sourceRoot() / "resources" / "strings";
    const char* keys[] = {"noticeAmountInvalid",
                          "noticeRemarkInvalid",
                          "noticeAccountNotFileName",
                          "noticeNotPicture",
                          "noticeUploadFailed",
                          "noticeNoFtpAccount",
                          "noticeNotSent",
                          "请补充必填项",
                          "入金失败",
                          "出金失败",
                          "请求银行列表失败",
                          "凭证已上传"};
    for (const char* language : {"en", "zh-Hans", "zh-Hant"}) {
        const auto table = StringsTable::load(folder / language / "AyersQVBNotice.strings");
        // An assertion and not an expectation, because the loop below dereferences the table.
        ASSERT_TRUE(table) << language;
        for (const char* key : keys)
            EXPECT_TRUE(table->contains(key)) << language << " " << key;
    }
}

}  // namespace notice_rules_test
