#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "TerminalProcess.h"
#include "support/ChildEnvironment.h"
#include "support/TestSupport.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kq::test::kTerminalStarted;
using kq::test::TerminalProcess;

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

constexpr const char* kRaised = "a second start on this data folder handed over: raised the window";
constexpr const char* kHandedOver = "handed over to it, which shows its window; this start ends";

}  // namespace

// A second start on the data folder of a running terminal shows the running one's window and ends; the
// running one goes on alone.
TEST(Terminal, ASecondStartOnTheSameDataFolderHandsOverToTheFirst) {
    kq::test::TempDir home;
    TerminalProcess first(home.path());
    ASSERT_TRUE(first.waitForLine(kTerminalStarted)) << first.output();

    TerminalProcess second(home.path());
    ASSERT_TRUE(second.process().waitForFinished(20000)) << second.output();
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0) << second.output();
    EXPECT_NE(second.output().find(kHandedOver), std::string::npos) << second.output();
    EXPECT_EQ(second.output().find(kTerminalStarted), std::string::npos) << second.output();
    // The second has its answer only once the first has raised its window.
    EXPECT_TRUE(first.waitForLine(kRaised)) << first.output();
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

// A profile folder no terminal ran on yet: the first makes its runtime folder, the owner's alone, where the
// second finds its socket.
TEST(Terminal, ASecondStartOnANewProfileFolderHandsOverToTheFirst) {
    kq::test::TempDir home;
    const std::filesystem::path profile = home.path() / "new-profile";
    const QStringList onProfile{QStringLiteral("KQ_PROFILE_DIR=") + QString::fromStdString(profile.string())};
    TerminalProcess first(home.path(), onProfile);
    ASSERT_TRUE(first.waitForLine(kTerminalStarted)) << first.output();
    EXPECT_EQ(std::filesystem::status(profile / "runtime").permissions(), std::filesystem::perms::owner_all);

    TerminalProcess second(home.path(), onProfile);
    ASSERT_TRUE(second.process().waitForFinished(20000)) << second.output();
    EXPECT_EQ(second.process().exitCode(), 0) << second.output();
    EXPECT_NE(second.output().find(kHandedOver), std::string::npos) << second.output();
    EXPECT_TRUE(first.waitForLine(kRaised)) << first.output();
}

// The lock of a killed terminal holds nothing back; a restarted terminal waits for the one it replaces
// instead of handing over to it.
TEST(Terminal, TakesOverAKilledOnesLockAndARestartWaitsForTheOneItReplaces) {
    kq::test::TempDir home;
    {
        TerminalProcess killed(home.path());
        ASSERT_TRUE(killed.waitForLine(kTerminalStarted)) << killed.output();
        killed.process().kill();  // SIGKILL: the lock file and the socket stay
        ASSERT_TRUE(killed.process().waitForFinished(20000));
    }
    TerminalProcess next(home.path());
    ASSERT_TRUE(next.waitForLine(kTerminalStarted)) << next.output();

    TerminalProcess restarted(home.path(),
                              {QStringLiteral("KQ_RESTARTED_FROM=%1").arg(next.process().processId())});
    ASSERT_TRUE(restarted.waitForLine("waiting for the terminal this one replaces")) << restarted.output();
    next.process().terminate();
    ASSERT_TRUE(next.process().waitForFinished(20000));
    EXPECT_TRUE(restarted.waitForLine(kTerminalStarted)) << restarted.output();
    EXPECT_EQ(restarted.output().find(kHandedOver), std::string::npos) << restarted.output();
}

// The help and the version are answered before anything starts: with no display to reach, beside a running
// terminal they never hand over to. An option neither the terminal nor Qt takes is refused as early, with 2,
// with no display either.
TEST(Terminal, AnswersHelpAndVersionAndRefusesOtherOptionsBeforeAnythingStarts) {
    kq::test::TempDir home;
    TerminalProcess first(home.path());
    ASSERT_TRUE(first.waitForLine(kTerminalStarted)) << first.output();
    struct Case {
        QStringList arguments;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--version"}, 0, "kqterminal " KQ_PROJECT_VERSION "\n"},
        {{"-v"}, 0, "kqterminal " KQ_PROJECT_VERSION "\n"},
        {{"--help"}, 0, "Usage: kqterminal [options]"},
        {{"-h"}, 0, "--version"},
        {{"--help-all"}, 0, "  --platform <name[:options]>"},
        {{"-platform", "offscreen", "--version"}, 0, "kqterminal " KQ_PROJECT_VERSION "\n"},
        {{"--bogus"}, 2, "kqterminal: Unknown option 'bogus'."},
        {{"--no-such-option"}, 2, "kqterminal: Unknown option 'no-such-option'."},
        {{"-platform", "offscreen", "stray"}, 2, "kqterminal: unexpected argument 'stray'"},
        // Qt's own options are Qt's; the web engine's come after its marker.
        {{"-style", "Fusion", "-x", "--webEngineArgs", "--remote-debugging-port=0"}, 2, "Unknown option 'x'"},
        {{"-style=Fusion", "--reverse", "-y"}, 2, "Unknown option 'y'"},
        {{"-name", "kq", "-title", "KQ", "-visual", "0x21", "-nograb", "-dograb", "-testability",
          "-qmljsdebugger", "port:1", "-z"},
         2,
         "Unknown option 'z'"},
        {{"--qmljsdebugger=port:1", "-icon", "kq.png", "-geometry", "10x10", "-z"}, 2, "Unknown option 'z'"},
    };
    for (const Case& c : cases) {
        // No display, and no platform named: a program that reached for one would end on its absence.
        TerminalProcess asked(
            home.path(),
            {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")},
            c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(asked.process().waitForFinished(20000)) << shown << ": " << asked.output();
        EXPECT_EQ(asked.process().exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(asked.process().exitCode(), c.status) << shown << ": " << asked.output();
        EXPECT_NE(asked.output().find(c.says), std::string::npos) << shown << ": " << asked.output();
        EXPECT_EQ(asked.output().find(kHandedOver), std::string::npos) << shown << ": " << asked.output();
    }
    // A start that hands over is raised by the first: had an ask reached it, its raise would have come first.
    TerminalProcess second(home.path());
    ASSERT_TRUE(second.process().waitForFinished(20000)) << second.output();
    ASSERT_TRUE(first.waitForLine(kRaised)) << first.output();
    const std::string said = first.output();
    EXPECT_EQ(said.find(kRaised), said.rfind(kRaised)) << said;
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

// Asked to stop (SIGTERM) or left by its session (SIGHUP), the terminal takes its orderly stop.
class TerminalStop : public ::testing::TestWithParam<int> {};

TEST_P(TerminalStop, StartsLogsAndStopsCleanlyOnTheSignal) {
    kq::test::TempDir state;
    kq::test::TempDir data;
    QProcessEnvironment environment = kq::test::childEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(state.path().string()));
    // A data folder of its own: the user's may be held by a running terminal, which it would hand over to.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data.path().string()));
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

    ::kill(static_cast<pid_t>(terminal.processId()), GetParam());
    ASSERT_TRUE(terminal.waitForFinished(20000));
    EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().toStdString();
    EXPECT_NE(readLogs(state.path()).find("terminal stopping"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalStop, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "HangUp");
                         });
