// The real terminal against the local market, both programs as processes of their own: logged in, with every
// window its menus and its status bar open still open, it quits by Ctrl+Q and by SIGTERM, in Chinese and in
// English, with status 0 and no crash report. The walk inside the terminal is the preloaded driver's
// (WindowWalkDriver.cpp); the terminal is the program as built, offscreen or on the display the test has.
#include "e2e/LocalMarketSession.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;

struct Quit {
    const char* language;
    bool bySignal;
};

// The crash reports CrashMonitor left anywhere under `folder` (its folder is "crashes" in the logs' folder).
std::vector<fs::path> crashReports(const fs::path& folder) {
    std::vector<fs::path> reports;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().parent_path().filename() == "crashes") {
            reports.push_back(entry.path());
        }
    }
    return reports;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TerminalProgram {
public:
    TerminalProgram(const fs::path& folder, const Quit& quit) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(quit.language));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           QString::fromStdString((test::buildRoot() / KQ_WALK_DRIVER).string()));
        environment.insert(QStringLiteral("KQ_WALK_QUIT"),
                           QString::fromLatin1(quit.bySignal ? "signal" : "keys"));
        const fs::path runtime = folder / "XDG_RUNTIME_DIR";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
        // Under the sanitizers the driver comes before their run-time in the list of libraries, and the web
        // engine's allocator frees with sizes of its own (see kq_web_engine_test).
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":verify_asan_link_order=0:new_delete_type_mismatch=0"));
        }
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QString::fromStdString((test::buildRoot() / KQ_TERMINAL_BINARY).string()), {});
    }
    ~TerminalProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    // Waits until the output shows `line` or the program has ended.
    bool waitForLine(const std::string& line, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (output().find(line) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_process.state() == QProcess::NotRunning) {
                return output().find(line) != std::string::npos;
            }
            m_process.waitForReadyRead(static_cast<int>(std::min<long long>(left.count(), 1000)));
        }
        return true;
    }
    const std::string& output() {
        m_output += m_process.readAll().toStdString();
        return m_output;
    }
    // The walk's own lines.
    std::vector<std::string> walkLines() {
        std::vector<std::string> lines;
        std::istringstream in(output());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("walk: ", 0) == 0) lines.push_back(line.substr(6));
        }
        return lines;
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    std::string m_output;
};

bool has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

class WindowsAtQuit : public ::testing::TestWithParam<Quit> {};

TEST_P(WindowsAtQuit, EveryWindowOpenTheTerminalQuitsCleanly) {
    const Quit quit = GetParam();
    const fs::path folder = e2e::freshRunFolder(std::string("kq-e2e-windows-") + quit.language + "-");
    const fs::path localMarket = test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);

    {
        TerminalProgram terminal(folder, quit);
        const std::string walked = quit.bySignal ? "walk: ready for the signal" : "walk: pressing Ctrl+Q";
        ASSERT_TRUE(terminal.waitForLine(walked, 240s)) << terminal.output();
        const std::vector<std::string> lines = terminal.walkLines();
        std::cout << joined(lines);
        EXPECT_FALSE(has(lines, "failed")) << joined(lines);
        // Each item of the menus and each button of the status bar opened its window (or answered modal one).
        EXPECT_FALSE(has(lines, "opened nothing")) << joined(lines);
        // The radar, from the status bar and the window menu, beside the stock page's bell and quick trade.
        EXPECT_TRUE(has(lines, "opened status bar 10003: ")) << joined(lines);
        EXPECT_TRUE(has(lines, "radar clear of the bell and quick trade")) << joined(lines);
        // The preferences, from the status bar's settings button.
        EXPECT_TRUE(has(lines, "opened status bar 10001: ")) << joined(lines);
        if (quit.bySignal) {
            ::kill(static_cast<pid_t>(terminal.process().processId()), SIGTERM);
        }
        ASSERT_TRUE(terminal.process().waitForFinished(120000)) << terminal.output();
        EXPECT_EQ(terminal.process().exitStatus(), QProcess::NormalExit) << terminal.output();
        EXPECT_EQ(terminal.process().exitCode(), 0) << terminal.output();
        EXPECT_NE(terminal.output().find("terminal stopped"), std::string::npos) << terminal.output();
    }
    const std::vector<fs::path> reports = crashReports(folder);
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? std::string() : fileText(reports.front()));
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

INSTANTIATE_TEST_SUITE_P(Quits, WindowsAtQuit,
                         ::testing::Values(Quit{"zh_CN", false}, Quit{"zh_CN", true}, Quit{"en", false},
                                           Quit{"en", true}));

}  // namespace
}  // namespace kq
