#pragma once

// The local market as a child process and a terminal folder pointed at it, as scripts/run.sh sets them up:
// shared by the end-to-end test and the trace benchmark.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/TerminalTradeSessions.h"

#include "app/AppDelegate.h"
#include "app/AppLauncher.h"
#include "app/AppLoginWindow.h"
#include "app/MarketDataLoginRoad.h"
#include "app/VQUSStockComplianceView.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/Environment.h"
#include "ui/ModalLoop.h"
#include "ui/QtAlertPresenter.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq::e2e {

using namespace std::chrono_literals;

// A run's own empty folder under the system's temporary folder ("<prefix><pid>").
inline std::filesystem::path freshRunFolder(const std::string& prefix) {
    const auto folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Removes a run's folder at the end of a test. The terminal's own writers (the log's thread, a save under
// way) may still be adding files while it goes: what is left in the temporary folder is not the test's
// concern and no failure of it.
inline void removeRunFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Runs the event loop until `done` holds or `limit` passes.
template <typename Predicate>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
    return true;
}

inline bool listening(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

inline uint16_t portOf(const std::string& hostAndPort) {
    return static_cast<uint16_t>(std::stoi(hostAndPort.substr(hostAndPort.rfind(':') + 1)));
}

// The local market as a child process, stopped when its owner ends.
class LocalMarketProcess {
public:
    // `extra`: further options of the server ("--market-data", "down").
    LocalMarketProcess(const std::filesystem::path& folder, const char* binary,
                       std::vector<std::string> extra = {})
        : m_ready(folder / "ready") {
        std::vector<std::string> arguments = {binary, "--data-dir", (folder / "localmarket").string(),
                                              "--ready-file", m_ready.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            // A test that dies (a sanitizer's abort) takes the server with it: left running, it would hold
            // the test's output open and ctest would wait on it until its time-out.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execv(binary, argv.data());
            ::_exit(127);
        }
    }
    ~LocalMarketProcess() { stop(); }
    LocalMarketProcess(const LocalMarketProcess&) = delete;
    LocalMarketProcess& operator=(const LocalMarketProcess&) = delete;

    // The ready file's KEY=value lines once it is written; empty, with the reason on the error stream, when
    // the server died or took too long. An instrumented server on a loaded machine writes its data root of
    // some two thousand files for well over a minute: the limit only ends a server that hangs.
    std::map<std::string, std::string> waitUntilReady() {
        constexpr auto kLimit = 5min;
        const auto end = std::chrono::steady_clock::now() + kLimit;
        while (running()) {
            if (std::chrono::steady_clock::now() >= end) {
                std::cerr << "the local market wrote no ready file (" << m_ready << ") within "
                          << std::chrono::duration_cast<std::chrono::minutes>(kLimit).count() << " minutes\n";
                return {};
            }
            std::error_code error;
            if (std::filesystem::file_size(m_ready, error) > 0 && !error) {
                std::map<std::string, std::string> values;
                std::ifstream in(m_ready);
                for (std::string line; std::getline(in, line);) {
                    if (const auto equals = line.find('='); equals != std::string::npos) {
                        values[line.substr(0, equals)] = line.substr(equals + 1);
                    }
                }
                return values;
            }
            std::this_thread::sleep_for(50ms);
        }
        std::cerr << "the local market ended before it wrote its ready file (" << m_ready << ")\n";
        return {};
    }
    bool running() { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    // Stops the server and waits for it; true when it was running until then.
    bool stop() {
        if (m_pid <= 0) {
            return false;
        }
        const bool wasRunning = running();
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return wasRunning;
    }

private:
    std::filesystem::path m_ready;
    pid_t m_pid = -1;
};

// Points the terminal's folders (XDG_* under `folder`, its log folder among them) at the server that wrote
// `ready`: the site list in the cache folder (unless the terminal is to fetch it, `copySiteList` false), the
// API settings file offering the demo account and naming the configuration server. Returns the API's host
// and port.
inline std::string pointTerminalAt(const std::filesystem::path& folder,
                                   const std::map<std::string, std::string>& ready,
                                   bool copySiteList = true) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        Environment::setOverride(name, (folder / name).string());
    }
    const std::string api = ready.at("KQ_LOCALMARKET_API_URL").substr(std::string("https://").size());
    const std::filesystem::path bin = folder / "XDG_CACHE_HOME" / "kqterminal" / "bin";
    std::filesystem::create_directories(bin);
    if (copySiteList) {
        std::filesystem::copy_file(ready.at("KQ_LOCALMARKET_SITE_LIST"), bin / "VUV_Internet.ini",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::filesystem::path settings = folder / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << "[api]\nhost=" << api << "\ncaFile=" << ready.at("KQ_LOCALMARKET_CA_FILE")
                            << "\n[login]\nofferedAccount=demo\n[config]\nhost=" << api << "\n";
    return api;
}

// The process set up as the terminal's entry point does it, and the start-up run to the login window.
// `launcher`: what a restart starts (the terminal's own binary unless given).
inline std::unique_ptr<AppDelegate> startTerminal(std::shared_ptr<AppLauncher> launcher = nullptr) {
    ThemeColors::installDarkAppearanceProvider();
    QtAlertPresenter::install();
    registerQuoteMessages();
    registerHistoryMessages();
    const auto& service = KQRDSDataManager::defaultManager();
    auto delegate = std::make_unique<AppDelegate>(
        AppMarketData{service, &VEZDataManager::defaultManager, KQRDSRequestProxy::shareProxy(),
                      VEZProxy::shareProxy()},
        terminalTradeLogin(),
        std::make_shared<MarketDataLoginRoad>(
            service, terminalTradeLogin(), KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(),
            [] {
                const AppDelegate* application = AppDelegate::application();
                return application != nullptr && application->isMainWindowVisible();
            }),
        std::move(launcher));
    delegate->applicationDidFinishLaunching();
    return delegate;
}

// The login screen's offered account, or empty when the screen is not the account login.
inline std::string offeredAccount(AppDelegate& delegate) {
    auto* login = dynamic_cast<LoginViewController*>(delegate.loginWindow()->screen());
    return login != nullptr ? login->loginView()->userNameTextField()->text().toStdString() : std::string();
}

// The first child widget of `window` of type T, the window itself included. findChild<T*> cannot be used for
// a view without a meta-object of its own: it would take any widget for it.
template <class T>
T* childOfType(QWidget& window) {
    if (auto* self = dynamic_cast<T*>(&window)) {
        return self;
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            return typed;
        }
    }
    return nullptr;
}

// A user with US rights is asked for the US market-data agreement once the main window shows: the session
// accepts it as its user would. Looked for a while after the log-in; a user who is not asked is left alone.
inline void acceptUSAgreementWhenAsked(int triesLeft = 600) {
    QTimer::singleShot(50, [triesLeft] {
        QWidget* panel = ModalLoop::modalWindow();
        if (auto* view = panel ? e2e::childOfType<VQUSStockComplianceView>(*panel) : nullptr) {
            view->radioButton1()->click();
            view->confirmButton()->click();
            return;
        }
        if (triesLeft > 0) {
            acceptUSAgreementWhenAsked(triesLeft - 1);
        }
    });
}

// Types the demo account's password and presses the login button.
inline void logInDemo(AppDelegate& delegate) {
    acceptUSAgreementWhenAsked();
    auto* login = dynamic_cast<LoginViewController*>(delegate.loginWindow()->screen());
    login->loginView()->passwordTextField()->setText("demo1234");
    login->loginButtonClicked();
}

// What a log file says that a clean run must not: every error line, and every warning said from one place of
// the code more than `warningLimit` times (with its count). Empty when there is none.
inline std::string logProblems(const std::filesystem::path& file, int warningLimit) {
    std::ifstream in(file);
    std::string problems;
    std::map<std::string, std::pair<int, std::string>> warnings;  // "file:line" -> count, first line
    for (std::string line; std::getline(in, line);) {
        if (line.find(" [error] ") != std::string::npos) {
            problems += line + "\n";
            continue;
        }
        const size_t level = line.find(" [warning] [");
        if (level == std::string::npos) {
            continue;
        }
        // After the thread's number: "File.cpp:123 function: text".
        const size_t place = line.find("] ", level + 12);
        const std::string where =
            place == std::string::npos ? line : line.substr(place + 2, line.find(' ', place + 2) - place - 2);
        auto& [count, first] = warnings[where];
        if (++count == 1) {
            first = line;
        }
    }
    for (const auto& [where, entry] : warnings) {
        if (entry.first > warningLimit) {
            problems += std::to_string(entry.first) + " times: " + entry.second + "\n";
        }
    }
    return problems;
}

}  // namespace kq::e2e
