// The real terminal on a machine whose resolver never answers (tests/support/silent-resolver.sh), as one
// without a network: its first exchanges wait on their name look-ups when the quit comes.
#include <gtest/gtest.h>

#include "TerminalProcess.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace kq::test {
namespace {

constexpr int kNoNamespaces = 77;  // silent-resolver.sh: the namespaces cannot be made here
constexpr auto kQuitBound = 2s;

bool waitForNonEmpty(const std::filesystem::path& file, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::error_code ec;
    while (std::filesystem::file_size(file, ec) == 0 || ec) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(TerminalSilentResolver, AQuitWithNameLookUpsInFlightEndsWithinTheBound) {
    TempDir home;
    // Servers named by host, so that the start asks the resolver for them.
    const std::filesystem::path settings = home.path() / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << "[api]\nhost=api.kq-silent.example\n[config]\nhost=config.kq-silent.example\n";
    const std::filesystem::path queries = home.path() / "queries";
    TerminalProcess terminal(
        home.path(),
        {QStringLiteral("KQ_SILENT_RESOLVER_QUERIES=") + QString::fromStdString(queries.string())}, {},
        sourceRoot() / "tests" / "support" / "silent-resolver.sh");
    const bool started = terminal.waitForLine(kTerminalStarted);
    if (!started && terminal.process().state() == QProcess::NotRunning &&
        terminal.process().exitCode() == kNoNamespaces) {
        GTEST_SKIP() << terminal.output();
    }
    ASSERT_TRUE(started) << terminal.output();
    ASSERT_TRUE(waitForNonEmpty(queries, 30s)) << "the terminal asked the resolver nothing\n"
                                               << terminal.output();

    const auto began = std::chrono::steady_clock::now();
    terminal.process().terminate();
    ASSERT_TRUE(terminal.process().waitForFinished(60000)) << terminal.output();
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(took, kQuitBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                << " ms\n"
                                << terminal.output();
    EXPECT_EQ(terminal.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.process().exitCode(), 0) << terminal.output();
}

}  // namespace
}  // namespace kq::test
