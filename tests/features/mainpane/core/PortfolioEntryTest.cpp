#include "features/mainpane/core/PortfolioEntry.h"

#include "marketdata/reference/StockBaseInfroManager.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// A row's change reads with the digits of the price beside it: an index's or a US stock's fall is not
// written to a third or fourth decimal the price has not got.
TEST(PortfolioEntryTest, AChangeReadsWithItsPricesDigits) {
    const struct {
        const char* code;
        float nominal;
        float zde;
        const char* price;
        const char* change;
    } cases[] = {
        {"EHSI", 19807.0f, -25.109f, "19807", "-25.11"},     {"EHSI", 19807.0f, 6.83f, "19807", "+6.83"},
        {"NBABA", 7.59f, -0.02f, "7.59", "-0.02"},           {"NAAPL", 61.91f, 0.5f, "61.91", "+0.50"},
        {"NDJI", 42010.79f, -25.109f, "42010.79", "-25.11"}, {"E00700", 85.6f, 0.25f, "85.600", "+0.250"},
        {"E00700", 380.2f, -2.4f, "380.20", "-2.40"},        {"E00700", 380.2f, 0.0001f, "380.20", "0.00"},
        {"A000001", 20.3f, -0.01f, "20.30", "-0.01"},
    };
    const StockBaseInfroManager master;
    for (const auto& c : cases) {
        const auto entry = PortfolioEntry::initWithStockCode(master, c.code, std::nullopt);
        entry->setNominal(c.nominal);
        entry->setZde(c.zde);
        EXPECT_EQ(entry->strNominal(), c.price) << c.code;
        EXPECT_EQ(entry->strZde(), c.change) << c.code << " " << c.zde;
    }
}

}  // namespace
}  // namespace kq
