#pragma once

#include "app/AppDelegate.h"
#include "app/AppLauncher.h"
#include "app/AppLoginRoad.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/Bundle.h"
#include "platform/Immortal.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/ViewController.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// A login road whose screens are plain controllers, counting what the shell asks of it.
class CountingLoginRoad : public AppLoginRoad {
public:
    std::unique_ptr<ViewController> makeLoginScreen(LoginScreenKind kind) override {
        made.push_back(kind);
        return std::make_unique<ViewController>();
    }
    void reloadLoginScreen(ViewController& /*screen*/) override { ++reloads; }
    void prepare() override { ++prepared; }

    std::vector<LoginScreenKind> made;
    int reloads = 0;
    int prepared = 0;
};

// A launcher that records the restarts instead of starting a process.
class RecordingLauncher : public AppLauncher {
public:
    bool launchNewInstance() override {
        ++launches;
        return succeeds;
    }
    int launches = 0;
    bool succeeds = true;
};

// The shell's tests run with their own resources (the real string tables, a configuration of the test's
// choosing), settings and data folders in a temporary folder, and the quit recorded instead of done.
class ShellTest : public ::testing::Test {
protected:
    static constexpr const char* kPublicConfiguration =
        R"(<key>公版</key><true/><key>org</key><string>JQW</string><key>线上</key><true/>)";

    void SetUp() override {
        const auto strings = m_dir / "resources" / "strings";
        std::filesystem::create_directories(strings);
        std::filesystem::copy(kq::test::sourceRoot() / "resources" / "strings", strings,
                              std::filesystem::copy_options::recursive);
        Bundle::setResourcesPath(m_dir / "resources");
        writeConfiguration(kPublicConfiguration);
        AppUser::resetForTesting();
        AppSetting::resetForTesting(m_defaults.get());
        FileManager::resetManagerForTesting();
    }

    void TearDown() override {
        m_delegate.reset();
        QCoreApplication::processEvents();
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
        // A login screen made by a test sets the environment of the process from the test's configuration.
        ResponseServersDomain::setTestEnvironment(false);
        VEZChooseSite::setTestEnvironment(false);
        Bundle::setResourcesPath({});
    }

    // The body of the "AppConfiguration" property list.
    void writeConfiguration(const std::string& body) {
        std::ofstream file(m_dir / "resources" / "AppConfiguration.plist", std::ios::trunc);
        file << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" << body
             << "</dict></plist>";
    }

    // An "AppLinks" table with these lines.
    void writeLinks(const std::string& lines) {
        std::ofstream file(m_dir / "resources" / "strings" / "AppLinks.strings", std::ios::trunc);
        file << lines;
        Bundle::clearStringTables();
    }

    AppDelegate& makeDelegate() {
        m_delegate = std::make_unique<AppDelegate>(
            AppMarketData{KQRDSDataManager::defaultManager(), &VEZDataManager::defaultManager,
                          KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy()},
            test::tradeLoginEnvironment(m_sessions), m_road, m_launcher);
        m_delegate->setQuitHandler([this] { ++m_quits; });
        m_delegate->setCrashFolder(m_dir / "crashes");
        // The machine's interfaces stay out of the tests: the network is whatever the test says.
        m_delegate->setNetworkProbe([this] { return m_network.load(); }, std::chrono::milliseconds(20));
        return *m_delegate;
    }

    AppDelegate& launch() {
        AppDelegate& delegate = makeDelegate();
        delegate.applicationDidFinishLaunching();
        return delegate;
    }

    // Runs the event loop (and with it the main queue) until `done` or a generous limit.
    static bool spinUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    TempDir m_dir;
    ScopedVariable m_config{"XDG_CONFIG_HOME", (m_dir / "config").c_str()};
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    ScopedVariable m_state{"XDG_STATE_HOME", (m_dir / "state").c_str()};
    std::unique_ptr<UserDefaults> m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
    // The brokers' sessions the shell trades over, the tests' own as the owner's are the program's. One for
    // the process, as the main window's screens that trade over it are made once and kept.
    static TradeInstancetype& shellSessions() {
        static TradeInstancetype& sessions = makeImmortal<TradeInstancetype>();
        return sessions;
    }
    TradeInstancetype& m_sessions = shellSessions();
    std::shared_ptr<CountingLoginRoad> m_road = std::make_shared<CountingLoginRoad>();
    std::shared_ptr<RecordingLauncher> m_launcher = std::make_shared<RecordingLauncher>();
    std::unique_ptr<AppDelegate> m_delegate;
    std::atomic<Reachability::Status> m_network{Reachability::Status::WiFiOrWired};
    int m_quits = 0;
};

}  // namespace kq::test
