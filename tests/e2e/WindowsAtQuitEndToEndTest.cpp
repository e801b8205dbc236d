// The real terminal against the local market, both programs as processes of their own: logged in, with every
// window its menus and its status bar open still open, it quits by Ctrl+Q and by SIGTERM, and from inside a
// modal panel left open by Ctrl+Q and by the quit item, in Chinese and in English, with status 0 and no crash
// report. The walk inside the terminal is the preloaded driver's
// (WindowWalkDriver.cpp); the terminal is the program as built, offscreen and on an X server of the test's
// own (Xvfb), where windows are real and their stop order meets the display's connection.
#include "e2e/LocalMarketSession.h"
#include "support/ChildEnvironment.h"

#include "support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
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
    bool onXServer = false;
    // The one modal panel the walk opens and quits from, instead of every window; and whether it quits by
    // the menu's item rather than by Ctrl+Q.
    const char* modal = nullptr;
    bool byMenu = false;
};

// An Xvfb of the case's own on the first free display number from a number of the process's, gone with it.
class XServer {
public:
    XServer() {
        const QString program = QStringLiteral("Xvfb");
        for (int display = 100 + ::getpid() % 400, tries = 0; tries < 20; ++display, ++tries) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
            if (fs::exists(socket)) continue;
            m_process.start(program, {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("1600x1000x24")});
            if (!m_process.waitForStarted(10000)) return;  // no Xvfb on this machine
            // Ready once its socket is there; another server that took the number first ends this one.
            while (!fs::exists(socket) && !m_process.waitForFinished(50)) {
            }
            if (m_process.state() == QProcess::Running) {
                m_display = ":" + std::to_string(display);
                return;
            }
        }
    }
    ~XServer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when none could be started.
    const std::string& display() const { return m_display; }

private:
    QProcess m_process;
    std::string m_display;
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
    // On `display` when one is named, offscreen otherwise.
    TerminalProgram(const fs::path& folder, const Quit& quit, const std::string& display) {
        QProcessEnvironment environment = test::childEnvironment();
        if (display.empty()) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        }
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(quit.language));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           QString::fromStdString((test::buildRoot() / KQ_WALK_DRIVER).string()));
        environment.insert(QStringLiteral("KQ_WALK_QUIT"), QString::fromLatin1(quit.bySignal ? "signal"
                                                                               : quit.byMenu ? "menu"
                                                                                             : "keys"));
        if (quit.modal) environment.insert(QStringLiteral("KQ_WALK_MODAL"), QString::fromLatin1(quit.modal));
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

// The terminal against a local market of its own, on an X server of the case's own when it asks for one: the
// walk goes until it says `walked`, `afterWalk` reads its lines (and may send the quit signal), and then the
// terminal has ended with status 0, its stop logged, no crash report left.
void walkAndQuit(const Quit& quit, const std::string& walked,
                 const std::function<void(TerminalProgram&, const std::vector<std::string>&)>& afterWalk) {
    std::optional<XServer> xServer;
    if (quit.onXServer) {
        xServer.emplace();
        if (xServer->display().empty()) GTEST_SKIP() << "no Xvfb could be started";
    }
    const fs::path folder = e2e::freshRunFolder(std::string("kq-e2e-windows-") + quit.language + "-");
    const fs::path localMarket = test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);

    {
        TerminalProgram terminal(folder, quit, xServer ? xServer->display() : std::string());
        ASSERT_TRUE(terminal.waitForLine(walked, 240s)) << terminal.output();
        const std::vector<std::string> lines = terminal.walkLines();
        std::cout << joined(lines);
        EXPECT_FALSE(has(lines, "failed")) << joined(lines);
        afterWalk(terminal, lines);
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

class WindowsAtQuit : public ::testing::TestWithParam<Quit> {};

TEST_P(WindowsAtQuit, EveryWindowOpenTheTerminalQuitsCleanly) {
    const Quit quit = GetParam();
    const std::string walked = quit.bySignal ? "walk: ready for the signal" : "walk: pressing Ctrl+Q";
    walkAndQuit(quit, walked, [&](TerminalProgram& terminal, const std::vector<std::string>& lines) {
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
    });
}

INSTANTIATE_TEST_SUITE_P(Quits, WindowsAtQuit,
                         ::testing::Values(Quit{"zh_CN", false}, Quit{"zh_CN", true}, Quit{"en", false},
                                           Quit{"en", true}, Quit{"zh_CN", false, true},
                                           Quit{"en", true, true}));

// A modal panel left open, its loop running, the quit asked from inside it: Ctrl+Q where the keyboard is in
// it (a web page's view for F10), or the menu's quit item.
class QuitFromAModalPanel : public ::testing::TestWithParam<Quit> {};

TEST_P(QuitFromAModalPanel, EndsTheTerminalWithStatusZero) {
    const Quit quit = GetParam();
    const std::string walked = quit.byMenu ? "walk: choosing " : "walk: pressing Ctrl+Q in ";
    walkAndQuit(quit, walked, [&](TerminalProgram&, const std::vector<std::string>& lines) {
        EXPECT_TRUE(has(lines, std::string("opening ") + quit.modal)) << joined(lines);
    });
}

// F10's web page on an X server: under the leak checker, a quit within a second of the page's engine
// starting leaves 128 bytes that a system library took and that is unloaded before the check can name it
// (every frame "<unknown module>", past what a suppression can match). The X server is tried where no leak
// checker runs, the page offscreen everywhere.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kF10OnXServer = false;
#else
constexpr bool kF10OnXServer = true;
#endif

INSTANTIATE_TEST_SUITE_P(
    Panels, QuitFromAModalPanel,
    ::testing::Values(Quit{"zh_CN", false, false, "activities"}, Quit{"en", false, true, "activities", true},
                      Quit{"en", false, false, "contest"}, Quit{"zh_CN", false, true, "contest"},
                      Quit{"zh_CN", false, false, "f10", true}, Quit{"en", false, kF10OnXServer, "f10"}));

}  // namespace
}  // namespace kq
