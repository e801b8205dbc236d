#include "marketdata/model/records/PriceChangeText.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// A fall reads with the digits of a rise of the same size; one that rounds to nothing has no sign.
TEST(PriceChangeTextTest, AFallReadsAsARiseOfItsSizeDoes) {
    const struct {
        const char* code;
        double change;
        const char* text;
    } cases[] = {
        {"EHIFC", -175, "-175.00"},     {"EHIFC", 175, "175.00"},     {"E00700", -0.05, "-0.050"},
        {"E00700", -1234.5, "-1234.5"}, {"E00700", -0.0001, "0.000"}, {"NAAPL", -0.5, "-0.5000"},
        {"B600000", -0.12, "-0.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceChangeText::of(c.code, c.change), c.text) << c.code << " " << c.change;
}

// Beside its price a change takes the price's digits, never fewer than two; without a price, its own.
TEST(PriceChangeTextTest, BesideAPriceAChangeTakesThePricesDigits) {
    const struct {
        const char* code;
        double change;
        double price;
        const char* text;
    } cases[] = {
        {"E00700", -2.4, 380.2, "-2.40"},   {"E00700", 2.4, 380.2, "2.40"},
        {"E00700", 0.25, 85.6, "0.250"},    {"E00700", -0.001, 380.2, "0.00"},
        {"EHSI", -25.109, 19807, "-25.11"}, {"EHSI", 6.83, 19807.4, "6.83"},
        {"E00005", -1.5, 1234.5, "-1.50"},  {"NBABA", -0.02, 7.59, "-0.02"},
        {"NAAPL", 0.5, 61.91, "0.50"},      {"NDJI", -25.109, 42010.79, "-25.11"},
        {"NPENNY", -0.05, 0.85, "-0.0500"}, {"B600519", 0.98, 224.77, "0.98"},
        {"E00700", -0.05, 0, "-0.050"},     {"B600519", -1200, 1.5e6, "-1200.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceChangeText::of(c.code, c.change, c.price), c.text) << c.code << " " << c.change;
}

}  // namespace
}  // namespace kq
