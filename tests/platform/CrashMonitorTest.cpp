/*
 * Checks that CrashMonitor writes a report on a fatal signal and then passes the signal to the
 * handler it replaced. Each crash happens in a forked child, whose exit code tells the parent
 * which handler ran; the parent then reads the reports from the folder the child wrote to. Signal
 * handlers belong to the whole process, so the fixture saves them before each test and puts them
 * back afterwards.
 */
#include "platform/CrashMonitor.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kq::test {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// The marks differ from each other and from the EXIT_FAILURE of a failed install, so the exit code
// alone tells the outcomes apart.
constexpr int kPlainHandlerCalled = 42;
constexpr int kInfoHandlerCalled = 43;
constexpr int kHandlerGotWrongFacts = 44;
constexpr int kRaiseReturned = 45;

// The test's own handlers, there before the monitor; each ends the child with its mark.
void plainHandler(int signalNumber) {
    ::_exit(signalNumber == SIGSEGV ? kPlainHandlerCalled : kHandlerGotWrongFacts);
}

// A null info or context ends the child with 44, so passing on the signal number alone is not
// enough.
void infoHandler(int signalNumber, siginfo_t* info, void* context) {
    const bool sameFacts = signalNumber == SIGSEGV && info && info->si_signo == SIGSEGV && context;
    ::_exit(sameFacts ? kInfoHandlerCalled : kHandlerGotWrongFacts);
}

struct HandlerCase {
    const char* name;
    bool withInfo;
    int exitCode;
};

constexpr std::array kHandlerCases{HandlerCase{"plain", false, kPlainHandlerCalled},
                                   HandlerCase{"with siginfo", true, kInfoHandlerCalled}};

// sa_handler and sa_sigaction may share storage, so only the one that SA_SIGINFO selects is set.
void setHandler(const HandlerCase& handler) {
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (handler.withInfo) {
        action.sa_sigaction = infoHandler;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = plainHandler;
    }
    for (const int signalNumber : kFatalSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

// Passing no new action makes sigaction a pure read. The flag is looked at before the pointer
// because it decides which of the two members is valid.
bool handlerIs(int signalNumber, const HandlerCase& handler) {
    struct sigaction current = {};
    ::sigaction(signalNumber, nullptr, &current);
    return handler.withInfo ? (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == infoHandler
                            : !(current.sa_flags & SA_SIGINFO) && current.sa_handler == plainHandler;
}

CrashMonitor::SystemFacts facts() {
    return CrashMonitor::currentSystemFacts("9.9.9", "test");
}

// Each folder but the last is removed once the next install is made, as a test case's folder is.
[[noreturn]] void crashAfterInstallsInto(const std::vector<std::filesystem::path>& folders,
                                         const HandlerCase& handler) {
    // This must come before the first install, so that the monitor finds the test's handler as the
    // one to replace.
    setHandler(handler);
    for (size_t index = 0; index < folders.size(); ++index) {
        if (!CrashMonitor::install(folders[index], facts())) {
            ::_exit(EXIT_FAILURE);
        }
        // With {first, second}, first is deleted at index 1, after the second install has
        // succeeded and before the signal is raised.
        if (index > 0) {
            std::filesystem::remove_all(folders[index - 1]);
        }
    }
    ::raise(SIGSEGV);
    ::_exit(kRaiseReturned);
}

class CrashMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The child forks where the crash is made, so that it writes into this case's folders.
        m_deathTestStyle = GTEST_FLAG_GET(death_test_style);
        // This flag is global to GoogleTest, so the old value is kept for TearDown.
        GTEST_FLAG_SET(death_test_style, "fast");
        for (size_t index = 0; index < kFatalSignals.size(); ++index) {
            ::sigaction(kFatalSignals[index], nullptr, &m_saved[index]);
        }
    }
    void TearDown() override {
        // The monitor goes first, as its uninstall sets handlers too and would otherwise overwrite
        // the ones restored below.
        CrashMonitor::uninstall();
        for (size_t index = 0; index < kFatalSignals.size(); ++index) {
            ::sigaction(kFatalSignals[index], &m_saved[index], nullptr);
        }
        GTEST_FLAG_SET(death_test_style, m_deathTestStyle);
    }

    TempDir m_dir;

private:
    std::string m_deathTestStyle;
    struct sigaction m_saved[kFatalSignals.size()] = {};
};

TEST_F(CrashMonitorTest, ACrashReachesTheHandlerTheMonitorReplacedAfterItsReport) {
    for (const HandlerCase& handler : kHandlerCases) {
        SCOPED_TRACE(handler.name);
        const auto folder = m_dir / handler.name;
        EXPECT_EXIT(crashAfterInstallsInto({folder}, handler), ::testing::ExitedWithCode(handler.exitCode),
                    "");
        // The child's memory is gone, but the files it wrote remain for the parent to read.
        const auto reports = CrashMonitor::pendingReports(folder);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(reports.front().data)["crash"]["diagnosis"], "Crashed with SIGSEGV");
    }
}

TEST_F(CrashMonitorTest, UninstallPutsBackTheHandlerItReplaced) {
    for (const HandlerCase& handler : kHandlerCases) {
        SCOPED_TRACE(handler.name);
        setHandler(handler);
        ASSERT_TRUE(CrashMonitor::install(m_dir / "first", facts()));
        ASSERT_TRUE(CrashMonitor::install(m_dir / "second", facts()));
        for (const int signalNumber : kFatalSignals) {
            // Without this check, an install that changed no handler would pass the check after
            // uninstall as well.
            EXPECT_FALSE(handlerIs(signalNumber, handler)) << signalNumber;
        }
        CrashMonitor::uninstall();
        // Not the monitor's own, which the second install found in place.
        for (const int signalNumber : kFatalSignals) {
            EXPECT_TRUE(handlerIs(signalNumber, handler)) << signalNumber;
        }
    }
}

TEST_F(CrashMonitorTest, ALaterInstallKeepsTheFirstsHandlerAndWritesIntoItsFolder) {
    const auto first = m_dir / "first";
    const auto second = m_dir / "second";
    const HandlerCase& handler = kHandlerCases.front();
    EXPECT_EXIT(crashAfterInstallsInto({first, second}, handler), ::testing::ExitedWithCode(handler.exitCode),
                "");
    // The crash must not bring the deleted folder back.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(CrashMonitor::pendingReports(second).size(), 1u);
}

}  // namespace
}  // namespace kq::test
