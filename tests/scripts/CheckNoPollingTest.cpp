/*
 * Tests the script that refuses screen timers whose handlers read the quote cache. Small C++
 * sources held as raw strings are planted in temporary trees; they are text for the script and are
 * never compiled. Between them they reach the cache from a timer in different ways, or mention it
 * without reaching it, and the project's own tree must pass too.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace kq {
namespace {

// Runs scripts/check-no-polling.sh over a tree; its report lands in `output`.
int checkNoPolling(const std::filesystem::path& root, std::string* output = nullptr) {
    return test::runCommand(
        (test::sourceRoot() / "scripts/check-no-polling.sh").string() + " '" + root.string() + "' 2>&1",
        output);
}

TEST(CheckNoPollingTest, TheTreePasses) {
    std::string output;
    EXPECT_EQ(checkNoPolling(test::sourceRoot(), &output), 0) << output;
}

TEST(CheckNoPollingTest, ATimerOfAScreenThatReadsTheQuoteCacheFails) {
    struct Case {
        const char* file;
        const char* code;
        bool polls;
    };
    // The plain case: the timer's own lambda reads the cache.
    const char* direct = R"(
Chart::Chart() {
    connect(&m_poll, &QTimer::timeout, this, [this] {
        const auto report = m_manager->itemReportOfStockCode(m_code);
        if (report) redraw();
    });
})";
    // The lambda only calls look(), so the script has to follow that call into the member's body
    // to find the read.
    const char* throughAMember = R"(
void Chart::look() {
    if (m_manager->quoteSnapshotOfStockCode(m_code)) redraw();
}
Chart::Chart() {
    m_every = OwnerTimers::every(0.25, this, [this] { look(); });
})";
    // Here no lambda exists; the slot is given as a member pointer.
    const char* byName = R"(
void Chart::look() {
    const auto ticks = m_manager->itemTradeTickOfStockCode(m_code);
}
Chart::Chart() {
    connect(&m_poll, &QTimer::timeout, this, &Chart::look);
})";
    // The cache is read in update(), which the timer doesn't call; the other mentions are a
    // comment and a string.
    const char* timeOutOnly = R"(
void Chart::update(const QuoteUpdate&) {
    const auto report = m_manager->itemReportOfStockCode(m_code);
}
Chart::Chart() {
    // itemReportOfStockCode in a comment is not code
    connect(&m_limit, &QTimer::timeout, this, [this] { failed("itemReportOfStockCode"); });
})";
    const Case cases[] = {
        {"src/features/chart/ui/Chart.cpp", direct, true},
        {"src/ui/Chart.cpp", throughAMember, true},
        {"src/app/Chart.cpp", byName, true},
        {"src/features/chart/ui/Chart.cpp", timeOutOnly, false},
        // Feature cores are not screens.
        {"src/features/chart/core/Chart.cpp", direct, false},
    };
    for (const Case& c : cases) {
        // The path alone would be ambiguous, as one path serves two snippets, so the code joins
        // the trace.
        SCOPED_TRACE(std::string(c.file) + c.code);
        test::TempDir root;
        test::writeFile(root / c.file, c.code);
        std::string output;
        EXPECT_EQ(checkNoPolling(root.path(), &output), c.polls ? 1 : 0) << output;
        if (c.polls) {
            EXPECT_NE(output.find(std::string(c.file) + ":"), std::string::npos) << output;
        }
    }
}

}  // namespace
}  // namespace kq
