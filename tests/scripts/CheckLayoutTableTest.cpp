/*
 * Tests the script that compares the folders in cmake/KQLayers.txt with the layout table in
 * README.md. The project's own tree must pass. The temporary trees share one fixed folder list and
 * vary only the table rows, so the verdict depends on how those rows name the folders. A refusal
 * has to name the folder that was left out.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-layout-table.sh over a tree; its report lands in `output`.
int checkLayoutTable(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-layout-table.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

// The indented line with a single name continues the entry above it and brings no folder of its
// own. The last entry points at a file, src/app/main.cpp, which the table need not list.
constexpr std::string_view kGraph =
    "# a comment\n"
    "kq_platform             src/platform\n"
    "kq_md_records           src/marketdata/model/records      kq_platform\n"
    "kq_trading_lock_core    src/features/trade/lock/core      kq_platform\n"
    "                                                          kq_md_records\n"
    "kq_app_road             src/app/road                      kq_platform\n"
    "kqterminal              src/app/main.cpp                  kq_app_road\n";

TEST(CheckLayoutTableTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkLayoutTable(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckLayoutTableTest, AFolderLeftOutOfTheTableFails) {
    const std::string head = "# T\n\n## Layout\n\n| folder | what lives there |\n|---|---|\n";
    // This names `road/` under another heading, so a script that searched the whole README would
    // wrongly accept the row where `src/app/` mentions just the shell.
    const std::string tail = "\n## Files\n\n| `src/app/` | `road/` outside the layout table |\n";
    // A folder may be spelled in pieces: the row `src/features/trade/` with `lock/` and `core/` in
    // its text covers src/features/trade/lock/core. Naming just `lock/` does not, and `model/`
    // alone does not cover model/records.
    const struct {
        const char* rows;
        const char* missing;  // null: every folder is listed
    } cases[] = {
        {"| `src/platform/` | queues |\n| `src/marketdata/` | `model/records/` (records) |\n"
         "| `src/features/trade/` | each area `core/` and `ui/`: `lock/` (the idle lock) |\n"
         "| `src/app/` | the shell; `road/` (its stop) |\n",
         nullptr},
        // A folder's own row lists it; a row of its own below another's wins.
        {"| `src/platform/` | queues |\n| `src/marketdata/model/records/` | records |\n"
         "| `src/features/trade/lock/core/` | the idle lock |\n| `src/app/` | `road/` |\n",
         nullptr},
        {"| `src/platform/` | queues |\n| `src/marketdata/` | `model/` only |\n"
         "| `src/features/trade/` | `lock/`, `core/` |\n| `src/app/` | `road/` |\n",
         "src/marketdata/model/records"},
        {"| `src/platform/` | queues |\n| `src/marketdata/` | `model/records/` |\n"
         "| `src/features/trade/` | `lock/` without its core |\n| `src/app/` | `road/` |\n",
         "src/features/trade/lock/core"},
        // A mention outside the layout section lists nothing.
        {"| `src/platform/` | queues |\n| `src/marketdata/` | `model/records/` |\n"
         "| `src/features/trade/` | `lock/`, `core/` |\n| `src/app/` | the shell |\n",
         "src/app/road"},
        {"| `src/marketdata/` | `model/records/` |\n| `src/features/trade/` | `lock/`, `core/` |\n"
         "| `src/app/` | `road/` |\n",
         "src/platform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        test::TempDir root;
        test::writeFile(root / "cmake/KQLayers.txt", kGraph);
        test::writeFile(root / "README.md", head + c.rows + tail);
        std::string output;
        EXPECT_EQ(checkLayoutTable(root.path(), &output), c.missing ? 1 : 0) << output;
        if (c.missing) {
            // The comma closes the folder name, so a report about a longer path beginning with the
            // same text would not match.
            EXPECT_NE(output.find(std::string("leaves out ") + c.missing + ","), std::string::npos) << output;
            EXPECT_EQ(output.find("main.cpp"), std::string::npos) << output;
        } else {
            // A passing run must print nothing at all, not merely end with status 0.
            EXPECT_EQ(output, "");
        }
    }
}

}  // namespace
}  // namespace kq
