#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kq {
namespace {

// Runs scripts/lint-layers.sh over a tree; its report lands in `output`.
int lintLayers(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/lint-layers.sh").string() + " '" + root.string() + "' 2>&1", output);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(LintLayersTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(lintLayers(test::sourceRoot(), &output), 0) << output;
}

TEST(LintLayersTest, IncludesGoDownOnly) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"src/foundation/AppUser.cpp", "marketdata/transport/KQCommunicator.h", false},
        {"src/foundation/AppUser.cpp", "marketdata/model/records/CStock.h", false},
        {"src/foundation/AppUser.cpp", "platform/Log.h", true},
        {"src/foundation/AppUser.cpp", "foundation/ServerHost.h", true},
        {"src/platform/Log.cpp", "foundation/AppSetting.h", false},
        {"src/marketdata/transport/VEZProxy.h", "foundation/ServerHost.h", true},
        {"src/marketdata/messages/quote/A.cpp", "marketdata/messages/history/B.h", false},
        {"src/marketdata/messages/history/B.cpp", "marketdata/messages/quote/A.h", true},
        {"src/marketdata/messages/quote/A.cpp", "http/Request.h", false},
        {"src/http/Request.cpp", "peers/Hex.h", false},
        {"src/ui/Fonts.cpp", "foundation/ThemeColor.h", true},
        {"src/foundation/ThemeColor.cpp", "ui/Fonts.h", false},
        {"src/features/watchlist/core/A.cpp", "features/chart/core/B.h", false},
        {"src/features/watchlist/ui/A.cpp", "features/watchlist/core/B.h", true},
        {"src/features/watchlist/ui/A.cpp", "ui/Fonts.h", true},
        {"src/ui/Fonts.cpp", "features/watchlist/ui/A.h", false},
        {"src/app/main.cpp", "features/watchlist/ui/A.h", true},
        {"tools/peers/MarketDataPeer.cpp", "platform/Bytes.h", true},
        {"tools/peers/MarketDataPeer.cpp", "peers/Hex.h", true},
        {"tools/peers/MarketDataPeer.cpp", "foundation/AppSetting.h", false},
        {"tools/peers/MarketDataPeer.cpp", "marketdata/transport/FrameCutter.h", false},
        {"tools/peers/MarketDataPeer.cpp", "localmarket/QuoteDesk.h", false},
        {"tools/localmarket/QuoteDesk.cpp", "localmarket/Wire.h", true},
        {"tools/localmarket/QuoteDesk.cpp", "peers/FrameBuilder.h", true},
        {"tools/localmarket/QuoteDesk.cpp", "marketdata/model/records/ReportBase.h", true},
        {"src/app/main.cpp", "localmarket/LocalMarket.h", false},
        // The developer console stands on the terminal's libraries; nothing of the terminal reaches it.
        {"tools/devconsole/client/A.cpp", "marketdata/transport/MarketDataFrame.h", true},
        {"tools/devconsole/ui/A.cpp", "devconsole/client/VEZService.h", true},
        {"tools/devconsole/ui/A.cpp", "ui/ThemeColors.h", true},
        {"tools/devconsole/client/A.cpp", "localmarket/AdminDesk.h", false},
        {"tools/localmarket/AdminDesk.cpp", "devconsole/client/VEZAdminRequests.h", false},
        {"src/app/main.cpp", "devconsole/client/VEZService.h", false},
        {"src/marketdata/messages/quote/A.cpp", "devconsole/client/VEZAdminRequests.h", false},
        // Screens reach market data through the service, and features keep to their own folders.
        {"src/features/watchlist/ui/A.cpp", "marketdata/transport/KQCommunicator.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/messages/quote/B.h", false},
        {"src/ui/A.cpp", "marketdata/transport/FramedLink.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/service/KQQuoteRouting.h", true},
        {"src/features/watchlist/core/A.cpp", "marketdata/messages/quote/B.h", true},
        {"src/features/watchlist/ui/A.cpp", "features/marketlists/core/B.h", false},
        {"src/features/watchlist/ui/A.cpp", "features/marketlists/ui/B.h", false},
        {"src/app/A.cpp", "features/marketlists/core/B.h", true},
        // A feature's areas share its layers: every core of one feature is one component, every ui another.
        {"src/features/trade/orders/ui/A.cpp", "features/trade/ui/B.h", true},
        {"src/features/trade/ui/A.cpp", "features/trade/orders/ui/B.h", true},
        {"src/features/trade/orders/core/A.cpp", "features/trade/core/B.h", true},
        {"src/features/trade/orders/core/A.cpp", "features/trade/depth/ui/B.h", false},
        {"src/features/trade/orders/ui/A.cpp", "features/tradelogin/core/B.h", false},
        {"src/features/trade/orders/ui/A.cpp", "marketdata/messages/quote/B.h", false},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        writeFile(root / c.file, "#pragma once\n\n#include <string>\n#include \"" + std::string(c.header) + "\"\n");
        std::string output;
        const int status = lintLayers(root.path(), &output);
        if (c.allowed) {
            EXPECT_EQ(status, 0) << c.file << " " << c.header << ": " << output;
        } else {
            EXPECT_EQ(status, 1) << c.file << " " << c.header;
            EXPECT_NE(output.find(std::string(c.file) + ":4: "), std::string::npos) << output;
        }
    }
}

TEST(LintLayersTest, OnlyTheListedOldIncludesOfAScreenPass) {
    test::TempDir root;
    writeFile(root / "src/features/chart/ui/A.cpp", "#include \"marketdata/transport/KQCommunicator.h\"\n");
    writeFile(root / "src/features/chart/ui/B.cpp", "#include \"marketdata/transport/KQCommunicator.h\"\n");
    writeFile(root / "scripts/lint-layers.allow",
              "# still to move\nsrc/features/chart/ui/A.cpp marketdata/transport/KQCommunicator.h\n");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 1);
    EXPECT_EQ(output.find("ui/A.cpp"), std::string::npos) << output;
    EXPECT_NE(output.find("src/features/chart/ui/B.cpp:1: src/features/chart/ui includes "
                          "marketdata/transport/KQCommunicator.h"),
              std::string::npos)
        << output;
}

TEST(LintLayersTest, AngleBracketsAndSpacesAreIncludesToo) {
    test::TempDir root;
    writeFile(root / "src/foundation/A.cpp", "  #  include <marketdata/transport/X.h> // why\n");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 1);
    EXPECT_NE(output.find("src/foundation/A.cpp:1: src/foundation includes marketdata/transport/X.h"),
              std::string::npos)
        << output;
}

TEST(LintLayersTest, AFolderWithoutALayerIsReportedNotPassed) {
    test::TempDir root;
    writeFile(root / "src/foundation/A.cpp", "#include \"platform/Log.h\"\n");
    writeFile(root / "src/gadgets/Empty.h", "");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 2);
    EXPECT_NE(output.find("src/gadgets/Empty.h: no layer"), std::string::npos) << output;
}

}  // namespace
}  // namespace kq
