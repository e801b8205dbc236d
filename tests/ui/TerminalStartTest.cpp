#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Everything the logs under `folder` say, all files together.
std::string readLogs(const std::filesystem::path& folder) {
    std::string text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path());
            std::ostringstream content;
            content << file.rdbuf();
            text += content.str();
        }
    }
    return text;
}

bool waitForLogLine(const std::filesystem::path& folder, const std::string& line,
                    std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (readLogs(folder).find(line) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

}  // namespace

TEST(Terminal, StartsLogsAndStopsCleanlyOnSigterm) {
    kq::test::TempDir state;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(state.path().string()));
    QProcess terminal;
    terminal.setProcessEnvironment(environment);
    terminal.start(QString::fromStdString((kq::test::buildRoot() / KQ_TERMINAL_BINARY).string()), {});
    ASSERT_TRUE(terminal.waitForStarted(20000)) << terminal.errorString().toStdString();

    const bool started = waitForLogLine(state.path(), "terminal started", 20s);
    if (!started) {
        terminal.kill();
        terminal.waitForFinished(5000);
    }
    ASSERT_TRUE(started) << terminal.readAllStandardError().toStdString();
    EXPECT_EQ(terminal.state(), QProcess::Running);

    terminal.terminate();  // SIGTERM
    ASSERT_TRUE(terminal.waitForFinished(20000));
    EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().toStdString();
    EXPECT_NE(readLogs(state.path()).find("terminal stopping"), std::string::npos);
}
