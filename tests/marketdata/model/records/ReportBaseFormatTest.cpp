/*
 * Pins the exact texts ReportBase makes from numbers: shortened amounts, prices, signed and
 * percent values, and grouped decimals. Most amounts have two forms, Chinese units for the
 * simplified interface and K, M, B for the others, so a TextCase holds both and check() compares
 * the one that byUnits picks for the current setting. Padding spaces and trailing zeros are part
 * of the expected texts. Functions that look alike differ in where a unit starts, whether digits
 * are rounded or cut, and the order of their flags, so a row for one says nothing about another.
 * The last test feeds extreme values to most of them.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/ReportBase.h"
#include "QuoteTextEnvironment.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::QuoteTextTest;

// One text per case: `chinese` for the simplified interface, `letters` for the traditional and English
// ones (the same text when absent).
struct TextCase {
    std::string label;
    // A call instead of a finished text, so functions and overloads with different parameters fit
    // into one table.
    std::function<std::string()> make;
    std::string chinese;
    // Needed also when only the padding differs, as for 0: "0" against "   0".
    std::optional<std::string> letters = std::nullopt;
};

class ReportBaseFormatTest : public QuoteTextTest {
protected:
    // Uses EXPECT, so one wrong row does not hide the rows after it; the label tells them apart.
    void check(const std::vector<TextCase>& cases) const {
        for (const TextCase& c : cases) {
            EXPECT_EQ(c.make(), byUnits(c.chinese, c.letters.value_or(c.chinese))) << c.label;
        }
    }
};

using R = ReportBase;

TEST_P(ReportBaseFormatTest, BigNumbers) {
    // Chinese decimals depend on size within a unit: 56789 gives 5.68万, but 2345678 gives 235万
    // with none. The Trade form keeps more digits: 234.6万 for that same value, and 2.3457亿 where
    // the plain form has 2.35亿. The width works as in printf: 8 pads "12.35" on the left to eight
    // characters, and -6 pads "12.3" on the right to six. Letter texts without a unit are padded
    // to four.
    check({
        {"9999", [] { return R::ZXG_alloc_bigFloatPrecision_2(9999); }, "9999"},
        {"0", [] { return R::ZXG_alloc_bigFloatPrecision_2(0); }, "0", "   0"},
        {"56789", [] { return R::ZXG_alloc_bigFloatPrecision_2(56789); }, "5.68万", "56.79K"},
        {"2345678", [] { return R::ZXG_alloc_bigFloatPrecision_2(2345678); }, "235万", "2.35M"},
        {"234567890", [] { return R::ZXG_alloc_bigFloatPrecision_2(234567890); }, "2.35亿", "234.57M"},
        {"23456789012", [] { return R::ZXG_alloc_bigFloatPrecision_2(23456789012.0); }, "235亿", "23.46B"},
        {"1.5e12", [] { return R::ZXG_alloc_bigFloatPrecision_2(1.5e12); }, "1.50万亿", "1500B"},
        {"-56789", [] { return R::ZXG_alloc_bigFloatPrecision_2(-56789); }, "-5.68万", "-56.79K"},
        // The Chinese thresholds have a tolerance of 0.00001.
        {"9999.999995", [] { return R::ZXG_alloc_bigFloatPrecision_2(9999.999995); }, "1.00万", "10000"},
        {"99999999", [] { return R::ZXG_alloc_bigFloatPrecision_2(99999999); }, "10000万", "100.0M"},
        {"23456789", [] { return R::ZXG_alloc_bigFloatPrecision_2(23456789); }, "2346万", "23.46M"},
        {"23400000", [] { return R::ZXG_alloc_bigFloatPrecision_2(23400000); }, "2340万", "23.4M"},
        {"23000000", [] { return R::ZXG_alloc_bigFloatPrecision_2(23000000); }, "2300万", "23M"},
        {"23996000", [] { return R::ZXG_alloc_bigFloatPrecision_2(23996000); }, "2400万", "24.0M"},
        {"25000", [] { return R::ZXG_alloc_bigFloatPrecision_2(25000); }, "2.50万", "25K"},
        {"5000", [] { return R::ZXG_alloc_bigFloatPrecision_2(5000); }, "5000"},
        {"5", [] { return R::ZXG_alloc_bigFloatPrecision_2(5); }, "5", "   5"},
        {"-2.5e9", [] { return R::ZXG_alloc_bigFloatPrecision_2(-2.5e9); }, "-25.00亿", "-2.5B"},

        {"trade 234567890", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(234567890); }, "2.3457亿",
         "234.57M"},
        {"trade 2345678", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(2345678); }, "234.6万", "2.35M"},
        {"trade 23456789012", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(23456789012.0); }, "234.57亿",
         "23.46B"},
        {"trade 1.5e12", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(1.5e12); }, "1.50万亿", "1500B"},
        {"trade 56789", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(56789); }, "5.68万", "56.79K"},
        {"trade 1234.56", [] { return R::ZXG_alloc_bigFloatPrecision_Trade(1234.56); }, "1235", "1235"},

        // Decimals and width reach only the plain row, and only in the simplified interface.
        {"decimm 12.345", [] { return R::ZXG_alloc_bigFloatPrecision_2(12.345, 2); }, "12.35", "  12"},
        {"width 8", [] { return R::ZXG_alloc_bigFloatPrecision_2(12.345, 2, 8); }, "   12.35", "  12"},
        {"width -6", [] { return R::ZXG_alloc_bigFloatPrecision_2(12.345, 1, -6); }, "12.3  ", "  12"},
        {"decimm above 10^4", [] { return R::ZXG_alloc_bigFloatPrecision_2(56789, 4, 12); }, "5.68万",
         "56.79K"},
    });
}

// This overload splits the unit from the number only in the simplified interface. Elsewhere it
// returns the g_formatBigInt text with the letter still in it and leaves the caller's string
// alone, so a caller that joins the two must not count on the unit being set.
TEST_P(ReportBaseFormatTest, BigNumberWithSeparateUnit) {
    struct Case {
        double value;
        std::string number;
        std::string unit;
    };
    const std::vector<Case> chinese = {
        {12.3, "12.30", ""},       {56789, "5.68", "万"},        {2345678, "235", "万"},
        {234567890, "2.35", "亿"}, {23456789012.0, "235", "亿"}, {1.5e12, "1.50", "万亿"},
    };
    for (const Case& c : chinese) {
        // A marker text tells "set to empty", as for 12.3, from "not written".
        std::string unit = "untouched";
        const std::string number = R::ZXG_alloc_bigFloatPrecision_2(c.value, &unit);
        if (simplified()) {
            EXPECT_EQ(number, c.number) << c.value;
            EXPECT_EQ(unit, c.unit) << c.value;
        } else {
            EXPECT_EQ(number, R::g_formatBigInt(c.value)) << c.value;
            EXPECT_EQ(unit, "untouched") << c.value;
        }
    }
    // A null unit pointer is accepted. The simplified text then loses its unit altogether: "5.68"
    // stands for 56789.
    EXPECT_EQ(R::ZXG_alloc_bigFloatPrecision_2(56789, nullptr), byUnits("5.68", "56.79K"));
}

TEST_P(ReportBaseFormatTest, ChineseUnitsIgnoreTheEnvironmentLanguage) {
    // The English table translates "万" as "W"; the simplified interface must still show "万".
    Bundle::setPreferredLanguage("en");
    // The expected texts are those BigNumbers has for 56789, so the switch must change nothing.
    EXPECT_EQ(R::ZXG_alloc_bigFloatPrecision_2(56789), byUnits("5.68万", "56.79K"));
}

// K starts at 10^4, not 10^3: 9999 and 5000 stay plain. The quotient drops its decimals when it is
// whole (23M) and keeps one when that is exact (23.4M), but 23.996 rounds up and keeps a zero,
// "24.0M". A plain number reports the unit as a zero character.
TEST_P(ReportBaseFormatTest, LetterUnits) {
    struct Case {
        double value;
        std::string text;
        char unit;
    };
    const std::vector<Case> cases = {
        {23456789, "23.46M", 'M'}, {23400000, "23.4M", 'M'}, {23000000, "23M", 'M'},
        {23996000, "24.0M", 'M'},  {25000, "25K", 'K'},      {5000, "5000", 0},
        {5, "   5", 0},            {-5, "  -5", 0},          {-2.5e9, "-2.5B", 'B'},
        {9999, "9999", 0},         {10000, "10K", 'K'},      {0, "   0", 0},
        {1e64, "", 'x'},           {-1e61, "", 'x'},  // out of range: no text, unit untouched
    };
    for (const Case& c : cases) {
        // 'x' is no real unit, so the out-of-range rows can prove that nothing was written.
        char unit = 'x';
        EXPECT_EQ(R::g_formatBigInt(c.value, &unit), c.text) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
        // The form without a unit pointer must give the same text.
        EXPECT_EQ(R::g_formatBigInt(c.value), c.text) << c.value;
    }
}

// Digits are cut here, not rounded: 1999999 is "1.999M" and 15399 is "15.3K". M and B keep up to
// three decimals and K one, with trailing zeros dropped. K starts at 1000, unlike g_formatBigInt.
// Exactly zero gives empty text, while 0.4 is cut to "0".
TEST_P(ReportBaseFormatTest, LetterUnitsWithCutDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {1250000.0f, "1.25M"}, {1999999.0f, "1.999M"}, {15300.0f, "15.3K"},  {15399.0f, "15.3K"},
        {0.0f, ""},            {-500.0f, "-500"},      {999.0f, "999"},       {1000.0f, "1K"},
        {2e9f, "2B"},          {-1250000.0f, "-1.25M"}, {1100000.0f, "1.1M"}, {1234567890.0f, "1.234B"},
        {0.4f, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(R::DLS_alloc_bigFloatPrecision(value), text) << value;
    }
}

// The letter is expanded first, in either case, and codes of the two mainland exchanges are then
// divided by 100. So "12.5K" is 12500 for "E00700" but 125 for "A000001", and "3m" for "B600000"
// is 30000. The third board is not divided. Text without a number gives a bare "0", without the
// padding that " 850" gets.
TEST_P(ReportBaseFormatTest, LetterUnitTextsInChineseUnits) {
    check({
        {"12.5K HK", [] { return R::alphabetUnitTransferToChineseUnit("12.5K", "E00700"); }, "1.25万",
         "12.5K"},
        {"12.5K SZ", [] { return R::alphabetUnitTransferToChineseUnit("12.5K", "A000001"); }, "125", " 125"},
        {"3M HK", [] { return R::alphabetUnitTransferToChineseUnit("3M", "E00700"); }, "300万", "3M"},
        {"3m SH", [] { return R::alphabetUnitTransferToChineseUnit("3m", "B600000"); }, "3.00万", "30K"},
        {"2.5k US", [] { return R::alphabetUnitTransferToChineseUnit("2.5k", "NAAPL"); }, "2500"},
        {"plain", [] { return R::alphabetUnitTransferToChineseUnit("850", "E00700"); }, "850", " 850"},
        {"third board", [] { return R::alphabetUnitTransferToChineseUnit("12.5K", "C430001"); }, "1.25万",
         "12.5K"},
        {"--", [] { return R::alphabetUnitTransferToChineseUnit("--", "E00700"); }, "0"},
        {"empty", [] { return R::alphabetUnitTransferToChineseUnit("", "A000001"); }, "0"},
    });
}

// From 10^4 up, a price is rounded to a whole number. Below that it is first rounded to three
// decimals, then shortened by size: 1234.568 loses two characters and 123.456 one. The size is
// that of the value, not of the rounded text, so 999.9996 becomes "1000.000" and loses just one.
// Negative prices are not shortened, so -5000 keeps all three decimals.
TEST_P(ReportBaseFormatTest, PricesByMagnitude) {
    check({
        {"12345.6", [] { return R::formatPrice(12345.6); }, "12346"},
        {"1234.5678", [] { return R::formatPrice(1234.5678); }, "1234.5"},
        {"123.456", [] { return R::formatPrice(123.456); }, "123.45"},
        {"1.23456", [] { return R::formatPrice(1.23456); }, "1.235"},
        // The three-decimal text is cut, not carried again.
        {"999.9996", [] { return R::formatPrice(999.9996); }, "1000.00"},
        {"-5000", [] { return R::formatPrice(-5000); }, "-5000.000"},
        {"0", [] { return R::formatPrice(0); }, "0.000"},
        {"2000000", [] { return R::formatPrice(2000000); }, "200万", "2M"},
    });
}

// The code picks the rule before the size does. US and futures prices are never turned into 万 or M
// here, and a US price of 1 or less takes four decimals. Hong Kong and unknown codes follow the
// size rules of the test above. On the mainland the leading digits decide: funds, warrants, bonds
// and Shanghai B shares take three decimals, while other stocks and Shenzhen B shares take two.
// The last rows pass the code second, and the result follows the same rules.
TEST_P(ReportBaseFormatTest, PricesByMarketAndSecurityType) {
    check({
        {"US 0.5", [] { return R::formatPrice("NAAPL", 0.5); }, "0.5000"},
        {"US 1", [] { return R::formatPrice("NAAPL", 1); }, "1.0000"},
        {"US 1.01", [] { return R::formatPrice("NAAPL", 1.01); }, "1.01"},
        {"US -0.5", [] { return R::formatPrice("NAAPL", -0.5); }, "-0.5000"},
        {"US 2000000", [] { return R::formatPrice("NAAPL", 2000000); }, "2000000.00"},
        {"futures", [] { return R::formatPrice("FIF2406", 3456.7); }, "3456.70"},
        {"HK 123.456", [] { return R::formatPrice("E00700", 123.456); }, "123.45"},
        {"HK 12345.6", [] { return R::formatPrice("E00700", 12345.6); }, "12346"},
        {"TW", [] { return R::formatPrice("W2330", 600); }, "600.00"},
        {"unknown", [] { return R::formatPrice("X12", 1.23456); }, "1.235"},
        {"no code", [] { return R::formatPrice("", 1234.5678); }, "1234.5"},
        {"SZ stock", [] { return R::formatPrice("A000001", 12.345); }, "12.35"},
        {"SZ fund", [] { return R::formatPrice("A159915", 1.2346); }, "1.235"},
        {"SH fund", [] { return R::formatPrice("B510050", 2.5); }, "2.500"},
        {"SZ warrant", [] { return R::formatPrice("A030001", 0.25); }, "0.250"},
        {"SH warrant", [] { return R::formatPrice("B580001", 0.25); }, "0.250"},
        {"SZ bond", [] { return R::formatPrice("A110001", 101.5); }, "101.500"},
        {"SH bond", [] { return R::formatPrice("B010107", 100.123); }, "100.123"},
        {"SH B share", [] { return R::formatPrice("B900901", 0.567); }, "0.567"},
        {"SZ B share", [] { return R::formatPrice("A200025", 5.5); }, "5.50"},
        {"SH stock", [] { return R::formatPrice("B600000", 10.5); }, "10.50"},
        {"third board", [] { return R::formatPrice("C430001", 3.2); }, "3.20"},
        {"mainland big", [] { return R::formatPrice("A000001", 2000000); }, "200万", "2M"},
        {"item code second", [] { return R::formatPrice(0.5, std::string_view("NAAPL")); }, "0.5000"},
        {"item code HK", [] { return R::formatPrice(1234.5678, std::string_view("E00700")); }, "1234.5"},
    });
}

// The requested count is not always kept: 0.5 and -1 asked for two decimals and get four. The size
// is judged without the sign, so -2 with one decimal stays "-2.0". Large values switch to the
// shortened form.
TEST_P(ReportBaseFormatTest, PricesWithGivenDecimals) {
    check({
        {"12.3456, 2", [] { return R::formatPrice(12.3456, 2); }, "12.35"},
        {"100, 0", [] { return R::formatPrice(100.0, 0); }, "100"},
        {"0.5, 2", [] { return R::formatPrice(0.5, 2); }, "0.5000"},
        {"-1, 2", [] { return R::formatPrice(-1.0, 2); }, "-1.0000"},
        {"-2, 1", [] { return R::formatPrice(-2.0, 1); }, "-2.0"},
        {"2000000, 2", [] { return R::formatPrice(2000000.0, 2); }, "200万", "2M"},
    });
}

// The first flag adds a plus sign, the second a percent sign. Decimals shrink as the number grows,
// which keeps five digits in all: 5.5000, 12.500, 123.46, 1234.6. The plus goes in front of the
// padding, so 5 becomes "+     5", and zero gets no plus. The max-price form has two decimals at
// any of these sizes and does not shorten 2000000.
TEST_P(ReportBaseFormatTest, ListPrices) {
    check({
        {"+5", [] { return R::g_formatPrice(5.0f, true, false); }, "+     5"},
        {"-3.25 add", [] { return R::g_formatPrice(-3.25f, true, false); }, "-3.2500"},
        {"5.5", [] { return R::g_formatPrice(5.5f); }, "5.5000"},
        {"12", [] { return R::g_formatPrice(12.0f); }, "12"},
        {"12.5", [] { return R::g_formatPrice(12.5f); }, "12.500"},
        {"0", [] { return R::g_formatPrice(0.0f, true, false); }, "     0"},
        {"12345", [] { return R::g_formatPrice(12345.0f); }, " 12345"},
        {"-12345.4", [] { return R::g_formatPrice(-12345.4f); }, "-12345"},
        {"1234.56", [] { return R::g_formatPrice(1234.56f); }, "1234.6"},
        {"123.456", [] { return R::g_formatPrice(123.456f); }, "123.46"},
        // Single precision decides: the double 10.0005 would round up to 10.001.
        {"10.0005", [] { return R::g_formatPrice(10.0005f); }, "10.000"},
        {"percent", [] { return R::g_formatPrice(1.5f, true, true); }, "+1.5000%"},
        {"percent negative", [] { return R::g_formatPrice(-1.5f, true, true); }, "-1.5000%"},
        {"2000000", [] { return R::g_formatPrice(2000000.0f, true, false); }, "+200万", "+2M"},
        {"max price", [] { return R::g_formatMaxPrice(12.5f); }, "12.50"},
        {"max price big", [] { return R::g_formatMaxPrice(2000000.0f); }, "2000000.00"},
    });
}

// The flags run the other way round from g_formatPrice: percent comes first, then plus, as the "4
// decimals" row shows with false, true giving "+3.1416". Zero again gets no plus. An exact tie
// goes to the even digit, so 2.5 with no decimals is "2%".
TEST_P(ReportBaseFormatTest, FixedDecimals) {
    check({
        {"+1.23%", [] { return R::formatStringWithFloatValue(1.234f, true, true); }, "+1.23%"},
        {"-1.23%", [] { return R::formatStringWithFloatValue(-1.234f, true, true); }, "-1.23%"},
        {"0.00%", [] { return R::formatStringWithFloatValue(0.0f, true, true); }, "0.00%"},
        {"no flags", [] { return R::formatStringWithFloatValue(1.234f, false, false); }, "1.23"},
        // Single precision decides: the double 0.045 would give 0.04.
        {"0.045", [] { return R::formatStringWithFloatValue(0.045f, false, false); }, "0.05"},
        {"4 decimals", [] { return R::formatStringWithFloatValue(3.14159f, 4, false, true); }, "+3.1416"},
        {"0 decimals", [] { return R::formatStringWithFloatValue(2.5f, 0, true, false); }, "2%"},
    });
}

// Grouping rounds the shortest decimal text, not the stored binary value: 2.675 is held as
// slightly less, yet it gives "2.68". positiveFormat takes text and answers "0.00" when there is
// no number in it. It also leaves out the zero before the point for 0.5, though not for 0 itself.
TEST_P(ReportBaseFormatTest, GroupedDecimals) {
    check({
        {"default", [] { return R::g_NumberFormatter(1234567.891); }, "1,234,567.89"},
        {"small", [] { return R::g_NumberFormatter(0.5); }, "0.50"},
        {"negative", [] { return R::g_NumberFormatter(-1234.5, 1); }, "-1,234.5"},
        {"three digits", [] { return R::g_NumberFormatter(1000, 3); }, "1,000.000"},
        // Half to even on the decimal text: 2.675 up (odd 7), 0.125 down (even 2), 1234.5 down.
        {"2.675", [] { return R::g_NumberFormatter(2.675); }, "2.68"},
        {"0.125", [] { return R::g_NumberFormatter(0.125); }, "0.12"},
        {"1234.5", [] { return R::g_NumberFormatter(1234.5, 0); }, "1,234"},
        {"positive", [] { return R::positiveFormat("4080902.456"); }, "4,080,902.46"},
        {"positive zero", [] { return R::positiveFormat("0"); }, "0.00"},
        {"positive empty", [] { return R::positiveFormat(""); }, "0.00"},
        {"positive words", [] { return R::positiveFormat("abc"); }, "0.00"},
        {"positive whole", [] { return R::positiveFormat("1234"); }, "1,234.00"},
        {"positive negative", [] { return R::positiveFormat("-1234.5"); }, "-1,234.50"},
        {"positive below one", [] { return R::positiveFormat("0.5"); }, ".50"},
    });
    // The reverse direction is strict. Outer spaces and commas between digits are accepted, but a
    // leading or trailing comma or any leftover character gives no value, so "12a" is not read as
    // 12.
    const std::vector<std::pair<std::string, std::optional<double>>> parsed = {
        {"1,234.56", 1234.56}, {"1234", 1234},  {"-1,000", -1000}, {" 12.5 ", 12.5}, {".5", 0.5},
        {"abc", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt}, {",12", std::nullopt},
        {"1,", std::nullopt},  {"-", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& [text, value] : parsed) {
        EXPECT_EQ(R::g_DelNumberFormatter(text), value) << text;
    }
}

// A gap of 0.000001 counts as equal and one of 0.0001 does not. Both orders are tried so that the
// sign of the result is checked as well. Such equality does not chain: many small steps can add up
// to a real difference.
TEST_P(ReportBaseFormatTest, CompareFloatHasATolerance) {
    EXPECT_EQ(R::compareFloat(1, 1.000001), 0);
    EXPECT_EQ(R::compareFloat(1.000001, 1), 0);
    EXPECT_EQ(R::compareFloat(1, 1.0001), -1);
    EXPECT_EQ(R::compareFloat(1.0001, 1), 1);
}

// Values no quote should carry still give a text, never a fault (run under the undefined-behaviour
// sanitizer), and never a locale's decimal comma.
TEST_P(ReportBaseFormatTest, ExtremeValuesGiveTexts) {
    using Limits = std::numeric_limits<double>;
    // NaN fails every ordered comparison, so it slips past range checks written with less-than.
    // 1e63 and -1e60 lie one power of ten inside the values that LetterUnits shows as out of
    // range. The smallest double becomes zero as a float.
    const double values[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), 1e300, -1e300, 1e63,
                             -1e60, std::numeric_limits<float>::max(), Limits::denorm_min()};
    for (const double value : values) {
        const float single = static_cast<float>(value);
        char unit = 0;
        std::string danwei;
        // The calls themselves are the main test, since a bad conversion inside one would stop the
        // sanitizer run. Empty text is allowed here, because g_formatBigInt gives it for 1e300.
        const std::vector<std::string> texts = {
            R::ZXG_alloc_bigFloatPrecision_2(value),    R::ZXG_alloc_bigFloatPrecision_Trade(value),
            R::ZXG_alloc_bigFloatPrecision_2(value, 2, 3), R::ZXG_alloc_bigFloatPrecision_2(value, &danwei),
            R::g_formatBigInt(value, &unit),            R::DLS_alloc_bigFloatPrecision(single),
            R::formatPrice(value),                      R::formatPrice("A000001", value),
            R::formatPrice(value, 2),                   R::g_formatPrice(single, true, true),
            R::formatStringWithFloatValue(single, 3, true, true),
        };
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find(','), std::string::npos) << value << ": " << text;
        }
        // Kept out of the list above because its grouping commas would fail the comma check.
        EXPECT_FALSE(R::g_NumberFormatter(value).empty()) << value;
    }
}

// The setting decides which of a row's two texts is compared, so one setting alone would leave the
// other column untested.
INSTANTIATE_TEST_SUITE_P(Languages, ReportBaseFormatTest, test::allTextSettings());

}  // namespace
}  // namespace kq
