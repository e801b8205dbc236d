/*
 * Checks how a futures board names its contract months and spreads and which rows a product gives,
 * by comparing plain values with no server or screen. Text such as "EHSIH4,202403" becomes a code
 * and a date, which the month names are built from, and a spread row builds its name from the
 * letters in its own code. The last test joins these pieces: a product takes its index code, its
 * months and its spreads, and lists them as typed rows.
 */
#include "features/boards/core/KQQiZhiModel.h"
#include "features/boards/core/KQQiZhiStockCodeDate.h"
#include "features/boards/core/KQQiZhiTableViewModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kq {
namespace names {

constexpr uint64_t kChinese = 1;  // the interface languages: simplified Chinese and English
constexpr uint64_t kEnglish = 3;

// The month comes from the last two digits of the date, so 202403 gives March, while 00 and 13
// give no description. The description drops the first character of the code, turning EHSIH4 into
// HSIH4. Without exactly one comma, both code and date stay empty; with one, a date that is
// missing, not a number or too large becomes 0 and the code is kept.
TEST(FuturesNamesTest, ContractMonthsParseFromExactlyOneComma) {
    struct Case {
        const char* text;
        const char* code;
        int32_t date;
        std::optional<std::string> chinese;
        std::optional<std::string> english;
    };
    const Case cases[] = {
        {"EHSIH4,202403", "EHSIH4", 202403, "三月(HSIH4)", "Mar(HSIH4)"},
        {"EHSIU4,202409", "EHSIU4", 202409, "九月(HSIU4)", "Sept(HSIU4)"},
        {"EHSIZ4,202412", "EHSIZ4", 202412, "十二月(HSIZ4)", "Dec(HSIZ4)"},
        {"EHSIZ4,202400", "EHSIZ4", 202400, std::nullopt, std::nullopt},
        {"EHSIZ4,202413", "EHSIZ4", 202413, std::nullopt, std::nullopt},
        {"EHSIZ4 202412", "", 0, std::nullopt, std::nullopt},
        {"EHSIZ4,2024,12", "", 0, std::nullopt, std::nullopt},
        {",202412", "", 202412, std::nullopt, std::nullopt},
        {"EHSIZ4,", "EHSIZ4", 0, std::nullopt, std::nullopt},
        {"EHSIZ4,abc", "EHSIZ4", 0, std::nullopt, std::nullopt},
        {"EHSIZ4,99999999999999", "EHSIZ4", 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto month = KQQiZhiStockCodeDate::objectWithString(c.text);
        EXPECT_EQ(month.stockCode(), c.code) << c.text;
        EXPECT_EQ(month.date(), c.date) << c.text;
        EXPECT_EQ(month.description(kChinese), c.chinese) << c.text;
        EXPECT_EQ(month.description(kEnglish), c.english) << c.text;
    }
}

// The two functions treat bad input differently. The model's takes an index from 0 to 11 and
// returns no value outside it, while the row's takes a letter and falls back to January for an
// unknown one. Case counts: 'H' is March but 'h' falls back.
TEST(FuturesNamesTest, MonthNamesByIndexAndByFuturesLetter) {
    EXPECT_EQ(KQQiZhiModel::getMonth(0, kChinese), "一月");
    EXPECT_EQ(KQQiZhiModel::getMonth(11, kChinese), "十二月");
    EXPECT_EQ(KQQiZhiModel::getMonth(8, kEnglish), "Sept");
    EXPECT_EQ(KQQiZhiModel::getMonth(4, kEnglish), "May");
    EXPECT_EQ(KQQiZhiModel::getMonth(-1, kChinese), std::nullopt);
    EXPECT_EQ(KQQiZhiModel::getMonth(12, kEnglish), std::nullopt);
    const std::pair<char, const char*> letters[] = {
        {'F', "一月"},   {'G', "二月"},   {'H', "三月"}, {'J', "四月"}, {'K', "五月"},
        {'M', "六月"},   {'N', "七月"},   {'Q', "八月"}, {'U', "九月"}, {'V', "十月"},
        {'X', "十一月"}, {'Z', "十二月"}, {'I', "一月"}, {'h', "一月"}, {'\0', "一月"}};
    for (const auto& [letter, name] : letters)
        EXPECT_EQ(KQQiZhiTableViewModel::getMonth(letter, kChinese), name) << letter;
    EXPECT_EQ(KQQiZhiTableViewModel::getMonth('U', kEnglish), "Sept");
}

// The first two legs name a spread: HSIZ3/H4 reads Z and H, and a third leg shows only inside the
// parentheses. In "Z/" the Z is not read as December, so both halves fall back to January. Without
// a slash the name is empty.
TEST(FuturesNamesTest, SpreadNamesComeFromTheLegsMonthLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"HSIZ3/H4", "十二月/三月(HSIZ3/H4)"},
        {"MHIF7/G7", "一月/二月(MHIF7/G7)"},
        {"HSIZ3/H4/M4", "十二月/三月(HSIZ3/H4/M4)"},
        {"Z/", "一月/一月(Z/)"},
        {"HSIZ3", ""},
        {"", ""},
    };
    for (const auto& [code, name] : cases) {
        auto row = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeCombo);
        row->setStockCode(code);
        EXPECT_EQ(row->stockName(kChinese), name) << code;
    }
    auto row = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeCombo);
    row->setStockCode("HSIU4/V4");
    EXPECT_EQ(row->stockName(kEnglish), "Sept/Oct(HSIU4/V4)");
    // A name that was set takes precedence over the one built from the code.
    row->setStockName("given");
    EXPECT_EQ(row->stockName(kEnglish), "given");
}

TEST(FuturesNamesTest, ProductRowsAndSpreadsInTheirOrderBeforeTheClosingRow) {
    auto product = KQQiZhiModel::create();
    product->setTitle("恒指期货");
    EXPECT_EQ(product->shortCode(), "HSI");
    product->setStockCode("EHSI");
    product->setCodeDate({KQQiZhiStockCodeDate::objectWithString("EHSIZ6,202612"),
                          KQQiZhiStockCodeDate::objectWithString("EHSIF7,202701")});
    // Spread rows keep the order in which they were added. The repeated HSIZ6/G7, the empty code
    // and EHSIZ6 add no row, so five calls leave two spreads.
    product->addCombCode("HSIZ6/G7");
    product->addCombCode("HSIZ6/F7");
    product->addCombCode("HSIZ6/G7");
    product->addCombCode("");
    product->addCombCode("EHSIZ6");
    std::vector<std::pair<int64_t, std::string>> rows;
    for (const auto& row : product->tableViewModel())
        rows.emplace_back(row->type(), row->stockCode());
    EXPECT_EQ(
        rows,
        (std::vector<std::pair<int64_t, std::string>>{
            {0, ""}, {1, "EHSI"}, {2, "EHSIZ6"}, {2, "EHSIF7"}, {3, "HSIZ6/G7"}, {3, "HSIZ6/F7"}, {4, ""}}));
    EXPECT_EQ(product->tableViewModel()[2]->weakModel(), product);
    EXPECT_EQ(product->tableViewModel()[0]->title(), "恒指期货");

    auto english = KQQiZhiModel::create();
    english->setTitle("HSI");
    EXPECT_EQ(english->shortCode(), "HSI") << "the English title of the first product";

    // A title that matches no known product leaves the short code as it was, whereas the two
    // titles above replace it with HSI.
    auto other = KQQiZhiModel::create();
    other->setShortCode("XYZ");
    other->setTitle("某期货");
    EXPECT_EQ(other->shortCode(), "XYZ") << "no product name: the short code stays";
}

}  // namespace names
}  // namespace kq
