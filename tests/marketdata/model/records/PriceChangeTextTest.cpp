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

}  // namespace
}  // namespace kq
