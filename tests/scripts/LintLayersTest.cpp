/*
 * Runs scripts/lint-layers.sh over small temporary trees, and over the real one, to pin down which
 * includes the layer graph lets through. A test writes a few files with writeFile, calls
 * lintLayers and compares the exit status and report text. The tests expect 0 for a tree that
 * passes, 1 for a forbidden include, and 2 for a graph that cannot hold or a folder without a
 * target. A test that wants its own graph must write it before calling lintLayers, which otherwise
 * copies in the terminal's.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kq {
namespace {

// Makes the missing folders first, since opening a stream does not create them. An existing file
// is replaced.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // script run afterwards sees the whole text.
    std::ofstream(path) << text;
}

// Runs scripts/lint-layers.sh over a tree, which checks it against the terminal's own layer graph; its report
// lands in `output`.
int lintLayers(const std::filesystem::path& root, std::string* output = nullptr,
               const std::string& options = "") {
    const auto graph = root / "cmake/KQLayers.txt";
    // A graph already in the tree is kept. AGraphThatCannotHoldIsReported depends on this to have
    // its own rows read, and for the real tree it means nothing is written there. It also matters
    // to copy_file, which in this form fails when the destination exists.
    if (!std::filesystem::exists(graph)) {
        std::filesystem::create_directories(graph.parent_path());
        std::filesystem::copy_file(test::sourceRoot() / "cmake/KQLayers.txt", graph);
    }
    // The script is the real tree's and `root` is only its argument, so a temporary tree needs no
    // copy of it. `options` is left unquoted to be split into words, and when empty it adds
    // nothing but a space. Errors are merged into `output` with the normal report.
    return test::runCommand((test::sourceRoot() / "scripts/lint-layers.sh").string() + " " + options + " '" +
                                root.string() + "' 2>&1",
                            output);
}

// Checks the terminal's real sources against their real graph, so a forbidden include added
// anywhere the script looks fails here, with the report printed.
TEST(LintLayersTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(lintLayers(test::sourceRoot(), &output), 0) << output;
}

// Each case is a tree of one source file with one include under test. The included header is not
// created, so the verdict has to come from the two paths and the graph alone.
TEST(LintLayersTest, IncludesGoDownOnly) {
    struct Case {
        // Its folder decides which target the include is judged for. The file name itself is
        // mostly a filler such as A.cpp.
        const char* file;
        // Written as the source would include it, without the leading src/ or tools/:
        // "peers/Hex.h" belongs to tools/peers.
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"src/foundation/AppUser.cpp", "net/KQCommunicator.h", false},
        // A target sees what it links, directly or through others, and nothing else: not the folder of a
        // target below its own, nor a target beside it.
        {"src/marketdata/model/A.cpp", "trade/link/TradeProxy.h", false},
        {"src/marketdata/model/A.cpp", "marketdata/messages/base/VEZBaseRequest.h", true},
        {"src/marketdata/service/A.cpp", "marketdata/service/older/DispatchManager.h", false},
        {"src/marketdata/service/older/A.cpp", "marketdata/service/KQRDSDataManager.h", true},
        {"src/trade/link/A.cpp", "net/KQEncrypt.h", true},
        {"src/trade/link/A.cpp", "marketdata/transport/KQProtocolParser.h", false},
        {"src/ui/A.cpp", "trade/brokers/TraderTools.h", false},
        {"src/ui/A.cpp", "marketdata/service/QuoteChannels.h", false},
        {"src/ui/A.cpp", "ui/quotes/KQBaseTableViewController.h", false},
        {"src/ui/controls/A.cpp", "ui/Fonts.h", true},
        {"src/ui/quotes/A.cpp", "marketdata/service/QuoteChannels.h", false},
        {"src/ui/quotes/A.cpp", "marketdata/port/MarketDataPort.h", true},
        {"src/ui/brokers/A.cpp", "trade/brokers/TraderTools.h", true},
        {"src/foundation/AppUser.cpp", "marketdata/model/records/CStock.h", false},
        // A target linked privately is seen by its row's files, not through them by the targets above.
        {"src/marketdata/model/A.cpp", "marketdata/model/live/ItemReport.h", true},
        {"src/marketdata/messages/quote/A.cpp", "marketdata/transport/KQProtocolParser.h", true},
        {"src/marketdata/model/A.cpp", "marketdata/transport/KQProtocolParser.h", false},
        {"src/features/watchlist/core/A.cpp", "marketdata/transport/VEZProxy.h", false},
        {"src/marketdata/service/A.cpp", "marketdata/model/live/ItemReport.h", true},
        {"src/marketdata/port/A.cpp", "marketdata/model/live/ItemReport.h", false},
        {"src/features/chart/core/A.cpp", "marketdata/model/live/ItemReport.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/model/live/ItemReport.h", false},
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
        {"tools/peers/MarketDataPeer.cpp", "net/FrameCutter.h", false},
        {"tools/peers/MarketDataPeer.cpp", "localmarket/QuoteDesk.h", false},
        {"tools/localmarket/QuoteDesk.cpp", "localmarket/Wire.h", true},
        {"tools/localmarket/QuoteDesk.cpp", "peers/FrameBuilder.h", true},
        {"tools/localmarket/QuoteDesk.cpp", "marketdata/model/records/ReportBase.h", true},
        {"src/app/main.cpp", "localmarket/LocalMarket.h", false},
        // The developer console stands on the terminal's libraries; nothing of the terminal reaches it.
        {"tools/devconsole/client/A.cpp", "net/MarketDataFrame.h", true},
        {"tools/devconsole/ui/A.cpp", "devconsole/client/VEZService.h", true},
        {"tools/devconsole/ui/A.cpp", "ui/ThemeColors.h", true},
        {"tools/devconsole/client/A.cpp", "localmarket/AdminDesk.h", false},
        {"tools/localmarket/AdminDesk.cpp", "devconsole/client/VEZAdminRequests.h", false},
        {"src/app/main.cpp", "devconsole/client/VEZService.h", false},
        {"src/marketdata/messages/quote/A.cpp", "devconsole/client/VEZAdminRequests.h", false},
        // Screens reach market data through the port, never the service, and features keep to their own
        // folders.
        {"src/features/watchlist/ui/A.cpp", "net/KQCommunicator.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/messages/quote/B.h", false},
        {"src/ui/A.cpp", "net/FramedLink.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/service/KQQuoteRouting.h", false},
        {"src/features/watchlist/ui/A.cpp", "marketdata/port/MarketDataPort.h", true},
        {"src/features/watchlist/core/A.cpp", "marketdata/messages/quote/B.h", true},
        {"src/features/watchlist/ui/A.cpp", "features/marketlists/core/B.h", false},
        {"src/features/watchlist/ui/A.cpp", "features/marketlists/ui/B.h", false},
        {"src/app/A.cpp", "features/marketlists/core/B.h", true},
        // A feature's areas include each other along their links.
        {"src/features/trade/orders/ui/A.cpp", "features/trade/ui/B.h", true},
        {"src/features/trade/ui/A.cpp", "features/trade/orders/ui/B.h", false},
        {"src/features/trade/orders/core/A.cpp", "features/trade/core/B.h", true},
        {"src/features/trade/orders/core/A.cpp", "features/trade/depth/ui/B.h", false},
        {"src/features/trade/orders/ui/A.cpp", "features/tradelogin/core/B.h", false},
        {"src/features/trade/orders/ui/A.cpp", "marketdata/messages/quote/B.h", false},
    };
    for (const auto& c : cases) {
        // A new tree for each case, because a forbidden include left over from an earlier one
        // would make a later allowed case return 1.
        test::TempDir root;
        writeFile(root / c.file, "#pragma once\n\n#include <string>\n#include \"" + std::string(c.header) + "\"\n");
        std::string output;
        const int status = lintLayers(root.path(), &output);
        if (c.allowed) {
            EXPECT_EQ(status, 0) << c.file << " " << c.header << ": " << output;
        } else {
            // Exactly 1, not just any failure: 2 is what the script returns for a bad graph or an
            // unknown folder, and that would not show that the include was refused.
            EXPECT_EQ(status, 1) << c.file << " " << c.header;
            EXPECT_NE(output.find(std::string(c.file) + ":4: "), std::string::npos) << output;
        }
    }
}

// Two files of the same folder include the same forbidden header, and only A.cpp is in the allow
// list. An entry therefore excuses one file and one header, not a folder or a header everywhere.
TEST(LintLayersTest, OnlyTheListedOldIncludesOfAScreenPass) {
    test::TempDir root;
    writeFile(root / "src/features/chart/ui/A.cpp", "#include \"net/KQCommunicator.h\"\n");
    writeFile(root / "src/features/chart/ui/B.cpp", "#include \"net/KQCommunicator.h\"\n");
    // An entry is the file's path and the header as included, separated by a space. The line
    // starting with # is there to show that comments are accepted.
    writeFile(root / "scripts/lint-layers.allow",
              "# still to move\nsrc/features/chart/ui/A.cpp net/KQCommunicator.h\n");
    std::string output;
    // B.cpp alone keeps the status at 1, so the next check is needed to show that A.cpp was
    // excused.
    EXPECT_EQ(lintLayers(root.path(), &output), 1);
    EXPECT_EQ(output.find("ui/A.cpp"), std::string::npos) << output;
    // The full form of a complaint: file, line, the target that owns the file's folder, and the
    // header. Here src/features/chart/ui belongs to kq_chart_ui.
    EXPECT_NE(output.find("src/features/chart/ui/B.cpp:1: kq_chart_ui includes net/KQCommunicator.h"),
              std::string::npos)
        << output;
}

// The include is written with leading spaces, a gap after the #, angle brackets and a trailing
// comment, all of which the compiler accepts, so none of them may hide it from the check.
TEST(LintLayersTest, AngleBracketsAndSpacesAreIncludesToo) {
    test::TempDir root;
    writeFile(root / "src/foundation/A.cpp", "  #  include <marketdata/transport/X.h> // why\n");
    // Unlike in the table of cases, the header exists here.
    // ASystemHeaderInAFolderNamedAsOursPasses is the counterpart: its angle-bracket header is not
    // in the tree.
    writeFile(root / "src/marketdata/transport/X.h", "#pragma once\n");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 1);
    EXPECT_NE(output.find("src/foundation/A.cpp:1: kq_foundation includes marketdata/transport/X.h"),
              std::string::npos)
        << output;
}

// A path that climbs with ".." could reach another target without naming its folder from the top.
// From src/features/marketlists/core, "../../../trade/link/TradeOrderLedger.h" goes up to src and
// down into src/trade/link. The climb is refused at the start or in the middle of the path, and
// even when it goes up only one folder. "B..h" passes, as its dots are part of a name and not a
// step up.
TEST(LintLayersTest, ARelativeIncludeOutOfItsFolderFails) {
    struct Case {
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"../../../trade/link/TradeOrderLedger.h", false},
        {"../B.h", false},
        {"core/../../trade/link/TradeOrderLedger.h", false},
        {"features/marketlists/core/B.h", true},
        {"B..h", true},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        // The include is the only line of the file, hence the ":1: " looked for below.
        writeFile(root / "src/features/marketlists/core/A.cpp",
                  std::string("#include \"") + c.include + "\"\n");
        std::string output;
        EXPECT_EQ(lintLayers(root.path(), &output), c.allowed ? 0 : 1) << c.include << "\n" << output;
        if (!c.allowed) {
            EXPECT_NE(output.find("src/features/marketlists/core/A.cpp:1: "), std::string::npos) << output;
        }
    }
}

// net/ is a folder of the tree and of the system headers too. The tree has src/net/B.h but no
// src/net/if.h, so <net/if.h> must be taken for the system's and not for an include of the net
// target.
TEST(LintLayersTest, ASystemHeaderInAFolderNamedAsOursPasses) {
    test::TempDir root;
    writeFile(root / "src/platform/A.cpp", "#include <net/if.h>\n");
    writeFile(root / "src/net/B.h", "#pragma once\n");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 0) << output;
}

// Reads the printed graph row by row as level, target, folder, arrow and linked targets. A row
// such as "1 kq_foundation src/foundation -> kq_platform" holds if kq_platform was printed earlier
// with a level below 1.
TEST(LintLayersTest, TheGraphListsEveryTargetAboveWhatItLinks) {
    std::string output;
    // Stops the test on failure, since an error message would otherwise be parsed as rows. Error
    // output is merged in as well, so a stray warning would fail the arrow check.
    ASSERT_EQ(lintLayers(test::sourceRoot(), &output, "--graph"), 0) << output;
    std::istringstream lines(output);
    std::map<std::string, int> levels;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int level = -1;
        std::string target, folder, arrow, edge;
        words >> level >> target >> folder >> arrow;
        // Catches a row that is short of a field or has an extra one before the arrow, as the
        // words would then be read into the wrong variables.
        EXPECT_EQ(arrow, "->") << line;
        while (words >> edge) {
            // Stands in the place of the links for a target that has none. It has no space in it,
            // so it is read as one word.
            if (edge == "(nothing)") break;
            // Must come before the comparison: indexing the map with an unknown name would add it
            // at level 0, and the check below could then pass for a target that was never printed.
            ASSERT_TRUE(levels.count(edge)) << edge << " is printed after " << target;
            EXPECT_LT(levels[edge], level) << line;
        }
        // Stored only after the row's links are checked, so a target that links itself or a later
        // one is not found and fails.
        levels[target] = level;
    }
    EXPECT_EQ(levels["kq_platform"], 0);
    // A missing kq_net would read as level 0 and satisfy both comparisons below, so its presence
    // is checked first.
    EXPECT_TRUE(levels.count("kq_net"));
    EXPECT_LT(levels["kq_net"], levels["kq_md_transport"]);
    EXPECT_LT(levels["kq_net"], levels["kq_trade_link"]);
}

// Graphs with a fault in their own rows must end with status 2, apart from the 1 of a forbidden
// include. The first links a misspelt name on purpose, and the second links the core of one
// feature to that of another.
TEST(LintLayersTest, AGraphThatCannotHoldIsReported) {
    struct Case {
        // A row is a target, its folder and the targets it links. An indented line carries on the
        // row above, as with the links of kq_chart_core.
        const char* graph;
        const char* report;
    };
    const Case cases[] = {
        {"kq_platform src/platform\nkq_foundation src/foundation kq_platfrom\n",
         "kq_foundation links kq_platfrom, which has no row"},
        // Then the build would let one feature include the other.
        {"kq_platform src/platform\nkq_login_core src/features/login/core kq_platform\n"
         "kq_chart_core src/features/chart/core\n    kq_platform kq_login_core\n",
         "kq_chart_core links kq_login_core of another feature"},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        // Written before lintLayers is called, which then leaves it in place instead of copying
        // the terminal's graph.
        writeFile(root / "cmake/KQLayers.txt", c.graph);
        // The file includes a header of its own folder, which breaks no rule, so the status can
        // only come from the graph.
        writeFile(root / "src/platform/A.cpp", "#include \"platform/Log.h\"\n");
        std::string output;
        EXPECT_EQ(lintLayers(root.path(), &output), 2) << c.graph;
        EXPECT_NE(output.find(c.report), std::string::npos) << output;
    }
}

// A folder that no row of the graph covers has to be an error, or files in a new folder would go
// unchecked without notice.
TEST(LintLayersTest, AFolderWithoutALayerIsReportedNotPassed) {
    test::TempDir root;
    // An allowed include, as in the table of cases, so that only the gadgets folder is left to
    // cause the failure.
    writeFile(root / "src/foundation/A.cpp", "#include \"platform/Log.h\"\n");
    // The header is empty: a file is reported for where it stands, even if it includes nothing.
    writeFile(root / "src/gadgets/Empty.h", "");
    std::string output;
    EXPECT_EQ(lintLayers(root.path(), &output), 2);
    EXPECT_NE(output.find("src/gadgets/Empty.h: no target for its folder"), std::string::npos) << output;
}

}  // namespace
}  // namespace kq
