#include "app/StockDiagnosis.h"

#include "foundation/AppUser.h"

#include <gtest/gtest.h>

#include <vector>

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

// A user with real-time Hong Kong quotes gets the page in the shell's web panel, on the shell's host.
TEST(StockDiagnosisTest, TheShellShowsThePageOnItsOwnHost) {
    AppUser::resetForTesting();
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    struct Shown {
        std::string url;
        bool modal;
    };
    std::vector<Shown> shown;
    int purchases = 0;
    StockDiagnosisShell shell;
    shell.openLV2 = [&] { ++purchases; };
    shell.showWebPage = [&](const std::string& url, const std::string&, QSize size, bool modal) {
        EXPECT_GT(size.width(), 0);
        shown.push_back({url, modal});
    };
    shell.webHost = "web.example.net";
    openStockDiagnosis(shell, "E00700");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].url, stockDiagnosisUrl("web.example.net", "E00700"));
    EXPECT_TRUE(shown[0].modal);
    EXPECT_EQ(purchases, 0);
    // A shell without a web panel shows nothing.
    openStockDiagnosis(StockDiagnosisShell{}, "E00700");
    AppUser::resetForTesting();
}

}  // namespace
}  // namespace kq
