#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-quote-road.sh over a tree; its report lands in `output`.
int checkQuoteRoad(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-quote-road.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

TEST(CheckQuoteRoadTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkQuoteRoad(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckQuoteRoadTest, RecordsBroadcastsHandChannelsAndGlobalServicesFail) {
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"src/features/chart/ui/A.cpp", "#include \"marketdata/model/live/ItemReport.h\"", false},
        {"src/features/trade/depth/ui/A.cpp", "    const auto report = m->itemReportOfStockCode(code);",
         false},
        {"src/ui/A.h", "#include \"marketdata/model/live/ItemReport.h\"", false},
        {"src/app/A.cpp", "    m->itemReportOfStockCode(code);", false},
        {"src/features/chart/core/A.cpp", "    m_token = m_manager->subscribeWithSender(weak_from_this());",
         false},
        // The service is not the cache: a cast to it finds nothing, in any file.
        {"src/features/stockdetail/core/A.cpp",
         "    const auto cache = std::dynamic_pointer_cast<KQCacheProtocol>(manager);", false},
        {"src/app/A.cpp", "    auto* cache = dynamic_cast<const KQCacheProtocol*>(m.get());", false},
        {"src/features/stockdetail/core/A.cpp", "    const auto cache = manager->cache();", true},
        // The service itself owns the broadcast and the record.
        {"src/marketdata/service/A.cpp", "    return manager->subscribeWithSender(picker);", true},
        {"src/marketdata/service/A.cpp", "#include \"marketdata/model/live/ItemReport.h\"", true},
        // A feature core, too, holds its port alone and reads the copies it hands out.
        {"src/features/chart/core/A.cpp", "#include \"marketdata/model/live/ItemReport.h\"", false},
        {"src/features/chart/core/A.cpp", "    auto report = m_manager->itemReportOfStockCode(code);", false},
        {"src/features/stockdetail/core/A.cpp", "        manager = KQRDSDataManager::defaultManager();",
         false},
        {"src/features/chart/core/A.cpp", "    const auto report = m_port->quoteReport(code);", true},
        // Channels are held by leases, whose end closes exactly what they opened.
        {"src/features/boards/core/A.cpp", "    sendQuoteChannels(m, {code}, true, kLevel1, sender);", false},
        {"src/ui/quotes/A.cpp", "    sendQuoteChannels(manager(), codes, false, kLevel1, m_sender);", false},
        {"src/features/boards/core/A.cpp", "    m_channel = leaseQuoteChannels(m, {code}, {kLevel1});", true},
        {"src/marketdata/service/A.cpp", "    sendQuoteChannels(manager, codes, true, channel, sender);",
         true},
        // A screen's channels and pushes are held by a feed of its core, never on the port by the screen.
        {"src/ui/quotes/A.cpp", "    m_channels[code] = port->subscribe({{code}, {}, {kLevel1}}, nullptr);",
         false},
        {"src/features/chart/ui/A.cpp", "    m_updates = m_manager->subscribe(", false},
        {"src/features/trade/depth/ui/A.cpp", "    m_token = m_port.subscribe({{code}, kinds, {}}, handler);",
         false},
        {"src/features/marketlists/ui/A.cpp", "    m_list->subscribe();", true},
        {"src/features/chart/core/A.cpp",
         "    m_lease = port->subscribe({{code}, {}, {m_channel}}, nullptr);", true},
    };
    for (const Case& c : cases) {
        test::TempDir root;
        test::writeFile(root / c.file, std::string(c.line) + "\n");
        std::string output;
        EXPECT_EQ(checkQuoteRoad(root.path(), &output), c.allowed ? 0 : 1) << c.file << ": " << c.line << "\n"
                                                                           << output;
    }
}

TEST(CheckQuoteRoadTest, TheAllowListCoversAFileAndOnlyShrinks) {
    test::TempDir root;
    const std::string file = "src/features/stockdetail/ui/A.cpp";
    test::writeFile(root / file, "#include \"marketdata/model/live/ItemReport.h\"\n");
    test::writeFile(root / "scripts/check-quote-road.allow",
                    "# listed\n" + file + " record\n" + file + " port\n");
    std::string output;
    EXPECT_EQ(checkQuoteRoad(root.path(), &output), 0) << output;

    test::writeFile(root / file, "// reads its updates\n");
    EXPECT_EQ(checkQuoteRoad(root.path(), &output), 1);
    EXPECT_NE(output.find(file + ": listed in"), std::string::npos) << output;
}

}  // namespace
}  // namespace kq
