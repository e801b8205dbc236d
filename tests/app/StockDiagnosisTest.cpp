#include "app/StockDiagnosis.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(StockDiagnosisTest, ThePageIsOnTheOperatorsHostWithTheCodeEscaped) {
    EXPECT_EQ(stockDiagnosisUrl("web.example.net", "E00700"),
              "https://web.example.net/MutualStock/StockDiagnose?requestcode=E00700&from=web&isappinstalled=1");
    // A code never adds parameters of its own.
    EXPECT_EQ(stockDiagnosisUrl("web.example.net", "E0&x=1"),
              "https://web.example.net/MutualStock/StockDiagnose?requestcode=E0%26x%3D1&from=web&isappinstalled=1");
    EXPECT_EQ(stockDiagnosisUrl("", "E00700"), "");
}

}  // namespace
}  // namespace kq
