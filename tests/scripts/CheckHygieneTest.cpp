/*
 * Checks the hygiene script from the outside, through its exit status and the text it prints. The
 * project's own tree has to pass, and small temporary trees then show where the script draws its
 * lines: message numbers written as literals, and wording that marks code as provisional. The
 * tables hold refused and accepted lines side by side, so a rule that grows too strict fails as
 * surely as one that grows too lax. Refusals must also point at the right file and line.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-hygiene.sh over a tree; its report lands in `output`.
int checkHygiene(const std::filesystem::path& root, std::string* output = nullptr) {
    // The error stream is joined to standard output, so a complaint written to either one can
    // reach the caller's string.
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-hygiene.sh").string() + " '" + root.string() + "' 2>&1", output);
}

std::string readSource(const std::filesystem::path& path) {
    // A file that can't be opened yields an empty string, not an error; the caller notices because
    // its search for the name then finds nothing.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CheckHygieneTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkHygiene(test::sourceRoot(), &output), 0) << output;
}

// A copy of a real feature file with one named message type turned back into its number.
TEST(CheckHygieneTest, ALiteralPlantedInAFeatureFileFails) {
    const std::string file = "src/features/stockdetail/core/StockDetailOfIndicatorsFeed.cpp";
    std::string text = readSource(test::sourceRoot() / file);
    const std::string name = "VEZ_TTFRAME_DATA_FLOAT_Response::kType;";
    const size_t at = text.find(name);
    // This has to stop the test: with npos the iterator arithmetic below would run far past the
    // end of the text.
    ASSERT_NE(at, std::string::npos);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    test::TempDir root;
    test::writeFile(root / file, text);
    std::string output;
    // The unchanged copy must pass first, alone in its tree; otherwise the failure below could
    // come from something other than the planted number.
    ASSERT_EQ(checkHygiene(root.path(), &output), 0) << output;

    // The replacement holds no newline and starts at the same offset, so the line worked out above
    // still holds for the report.
    text.replace(at, name.size(), "11007;");
    test::writeFile(root / file, text);
    EXPECT_EQ(checkHygiene(root.path(), &output), 1);
    EXPECT_NE(output.find(file + ":" + std::to_string(line) + ": message number 11007"), std::string::npos)
        << output;
}

TEST(CheckHygieneTest, MessageNumbersCountWhereAMessageTypeStands) {
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    };
    // The same number can be refused or accepted by its place: 11036 fails as a case label in a
    // feature file, yet passes under src/marketdata/messages and inside a comment or a string. The
    // file kind matters too: under src/marketdata/transport the .cpp row is refused and the .h row
    // accepted.
    const Case cases[] = {
        {"src/features/chart/core/A.cpp", "    case 11036:", false},
        {"src/features/chart/core/A.cpp", "    return type == 13002 || 13005 != type;", false},
        {"src/features/chart/core/A.cpp", "    send(request, 11003, true);", false},
        {"src/features/chart/core/A.cpp", "    const int16_t kinds[] = {18001, 19005};", false},
        {"src/features/chart/core/A.cpp", "    tables[30085] = reply;", false},
        {"src/features/chart/core/A.cpp", "    return 10015;", false},
        {"src/features/chart/core/A.cpp", "constexpr int16_t kTypeNight = 11042;", false},
        {"src/features/chart/core/A.cpp", "    responseType = 12030;", false},
        {"src/marketdata/service/A.h", "    static constexpr int16_t kTypeDayBars = 11003;", false},
        {"src/marketdata/transport/A.cpp", "    case 30072:", false},
        // The message classes of the transport and log-in name their own numbers in their headers.
        {"src/marketdata/transport/A.h", "    static constexpr int16_t kReplyType = 10002;", true},
        {"src/marketdata/login/A.h", "    static constexpr int16_t kType = 30011;", true},
        {"src/marketdata/messages/quote/A.cpp", "    case 11036:", true},
        // Ordinary numbers, and numbers that only document the wire.
        {"src/features/chart/core/A.cpp", "    return hhmmss / 10000 * 60 + hhmmss % 10000 / 100;", true},
        {"src/features/chart/core/A.cpp", "    view->resize(QSize(10000, 20));", true},
        {"src/features/chart/core/A.cpp", "    static constexpr int32_t kSimulatedTradePort = 10001;", true},
        {"src/features/chart/core/A.cpp", "    case 30000:", true},
        {"src/features/chart/core/A.cpp", "    buffer.resize(16384);", true},
        {"src/features/chart/core/A.cpp", "    // The ticks reply (11036) and its push (11040).", true},
        {"src/features/chart/core/A.cpp", "    log(\"reply 11036 for %s\", code);", true},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        test::writeFile(root / c.file, "#pragma once\n\n#include <string>\n" + std::string(c.line) + "\n");
        std::string output;
        const int status = checkHygiene(root.path(), &output);
        if (c.allowed) {
            EXPECT_EQ(status, 0) << c.file << " " << c.line << ": " << output;
        } else {
            // Exactly 1 is expected, so a shell that can't find the script, which by convention
            // ends with 127, doesn't pass for a refusal.
            EXPECT_EQ(status, 1) << c.file << " " << c.line;
            EXPECT_NE(output.find(std::string(c.file) + ":4: message number"), std::string::npos) << output;
        }
    }
}

TEST(CheckHygieneTest, StandInsAndLaterWorkAreNamedWhatTheyAre) {
    struct Case {
        const char* line;
        bool allowed;
    };
    // The near misses matter most: "until its list is built" is refused while "until the first
    // push arrives" passes, since the latter describes running behaviour. An identifier such as
    // TradeOrderPanelStandIn is refused as well, but the same word in a string literal is not.
    const Case cases[] = {
        {"// The order panel's stand-in until the ticket lands.", false},
        {"class TradeOrderPanelStandIn;", false},
        {"/* TODO: the real list */", false},
        {"// The alert tab until its list is built.", false},
        {"// Nothing opens until the broker-queue screens are installed.", false},
        {"// A plain line for now.", false},
        {"// The field's placeholder text in the secondary colour.", true},
        {"// The previous close shows until the first push arrives.", true},
        {"// A later change of language takes effect at the next load.", true},
        {"const char* text = \"stand-in\";", true},
    };
    for (const auto& c : cases) {
        test::TempDir root;
        test::writeFile(root / "src/features/chart/ui/A.cpp",
                        "#include <string>\n\n" + std::string(c.line) + "\n");
        std::string output;
        const int status = checkHygiene(root.path(), &output);
        if (c.allowed) {
            EXPECT_EQ(status, 0) << c.line << ": " << output;
        } else {
            EXPECT_EQ(status, 1) << c.line;
            EXPECT_NE(output.find("src/features/chart/ui/A.cpp:3: "), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace kq
