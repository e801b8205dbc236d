/*
 * Checks how short stock codes are completed with a market letter and zeros, for orders, for order
 * pushes, for list rows and for replies. The conversions look alike but differ in padding and in
 * number ranges, so each has its own table of code, market number and expected text.
 */
#include <gtest/gtest.h>

#include "trade/brokers/TraderTools.h"

#include <optional>
#include <string>

namespace kq {
namespace {

using T = TraderTools;

// An absent code differs from an empty one; a table that contains one must go through view, as
// dereferencing it is undefined.
struct Case {
    std::optional<const char*> code;
    int32_t market;
    const char* expected;
};

std::optional<std::string_view> view(std::optional<const char*> code) {
    return code ? std::optional<std::string_view>(*code) : std::nullopt;
}

TEST(StockCodesTest, ShortToFullCode) {
    // Market 1 pads to five digits: "700" becomes "E00700", while seven digits get the letter and
    // are not cut. Market 17 chooses the letter by the number, B for "600000" and A for "7".
    // Market 18 does not pad, so "1234" gives "B1234". In market 0 plain letters get an N, but
    // "BRK.B" and digits stay as they are.
    const Case cases[] = {
        {"700", 1, "E00700"},     {"00700", 1, "E00700"},   {"E700", 1, "E00700"},    {"HSI", 1, "HSI"},
        {"0", 1, "0"},            {std::nullopt, 1, ""},    {"1", 2, "A000001"},      {"B600000", 2, "A600000"},
        {"600519", 4, "B600519"}, {"600000", 17, "B600000"}, {"000001", 17, "A000001"}, {"601", 17, "B000601"},
        {"7", 17, "A000007"},     {"AAPL", 6, "NAAPL"},     {"aapl", 0, "Naapl"},     {"BRK.B", 0, "BRK.B"},
        {"700", 0, "700"},        {"AAPL", 100, "NAAPL"},   {"D05", 11, "D05"},       {"BHP", 12, "BHP"},
        {"2330", 7, "2330"},      {"600519", 18, "B600519"}, {"1234", 18, "B1234"},   {"1", 3, "A000001"},
        {"900901", 5, "B900901"}, {"1", 19, "A000001"},     {"700", 20, "E00700"},    {"ABC", 17, "ABC"},
        {"", 1, ""},              {"1234567", 1, "E1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code.value_or("(nil)")) + " / " + std::to_string(c.market));
        EXPECT_EQ(T::allocString_Short2FullCode(view(c.code), c.market), c.expected);
    }
}

TEST(StockCodesTest, StockCodeOfAnOrderPush) {
    EXPECT_EQ(T::stockCodeOfCode("700", "HKG"), "E00700");
    EXPECT_EQ(T::stockCodeOfCode("600519", "MAMK"), "B600519");
    EXPECT_EQ(T::stockCodeOfCode("700", ""), std::nullopt);
    EXPECT_EQ(T::stockCodeOfCode("", "HKG"), std::nullopt);
    EXPECT_EQ(T::stockCodeOfCode(std::nullopt, "HKG"), std::nullopt);
    EXPECT_EQ(T::stockCodeOfCode("700", std::nullopt), std::nullopt);
    // An unknown (lower-case) market counts as none.
    EXPECT_EQ(T::stockCodeOfCode("700", "hkg"), "700");
}

TEST(StockCodesTest, FullCodeOfAListRow) {
    // Short numbers are moved into the market's range and not just padded: "1234" in market 4
    // becomes 601234, "2" in market 5 becomes 900002 and "1" in market 3 becomes 200001. "HSI"
    // gets an E here, and the unlisted market 99 is treated like market 1.
    const Case cases[] = {
        {"1234", 4, "B601234"},   {"600519", 4, "B600519"}, {"1234", 18, "B601234"},  {"2", 5, "B900002"},
        {"1", 3, "A200001"},      {"HSI", 1, "EHSI"},       {"HSI", 2, "HSI"},        {"E00700", 1, "E00700"},
        {"600000", 17, "B600000"}, {"2415", 17, "A002415"}, {"AAPL", 6, "NAAPL"},     {"700", 0, "700"},
        {"2330", 7, "2330"},      {"700", 1, "E00700"},     {"0", 1, "0"},            {"1", 2, "A000001"},
        {"1", 19, "A000001"},     {"B600000", 4, "B600000"}, {"", 1, ""},             {"12", 99, "E00012"},
    };
    for (const Case& c : cases) {
        // Dereferenced without a check, so every row of this table needs a code.
        SCOPED_TRACE(std::string(*c.code) + " / " + std::to_string(c.market));
        EXPECT_EQ(T::allocString_FullCode_NEW(*c.code, c.market), c.expected);
    }
}

TEST(StockCodesTest, PaddedBareCodeOfAReply) {
    // The same ranges without the letter, except that market 18 pads with zeros: "1234" gives
    // "001234" and not 601234. A code that already has its letter keeps it, and "0" and "-5" are
    // returned untouched.
    const Case cases[] = {
        {"700", 1, "00700"},      {"1234", 4, "601234"},  {"1234", 18, "001234"}, {"002415", 17, "002415"},
        {"AAPL", 6, "AAPL"},      {"E00700", 1, "E00700"}, {"2", 5, "900002"},     {"1", 3, "200001"},
        {"1", 2, "000001"},       {"D05", 11, "D05"},     {"0", 1, "0"},          {"-5", 1, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*c.code) + " / " + std::to_string(c.market));
        EXPECT_EQ(T::allocString_Short2FullCode_NoPrefex_new(*c.code, c.market), c.expected);
    }
}

}  // namespace
}  // namespace kq
