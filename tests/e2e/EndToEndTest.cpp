// The terminal's main road against the local market: the server runs as its own process on ephemeral ports,
// the shell runs here on the offscreen platform from the login screen on, as the terminal's entry point sets it
// up. Every wait is bounded; nothing is left running or listening afterwards.
#include "app/AppDelegate.h"
#include "app/AppLoginWindow.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "app/MarketDataLoginRoad.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "platform/Bundle.h"
#include "ui/QtAlertPresenter.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

bool listening(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The local market as a child process, stopped when the test ends.
class LocalMarketProcess {
public:
    explicit LocalMarketProcess(const fs::path& folder) : m_ready(folder / "ready") {
        const std::string data = (folder / "localmarket").string();
        const std::string ready = m_ready.string();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execl(KQ_LOCALMARKET_BIN, KQ_LOCALMARKET_BIN, "--data-dir", data.c_str(), "--ready-file",
                    ready.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~LocalMarketProcess() { stop(); }

    // The ready file's KEY=value lines once it is written; empty when the server died or took too long.
    std::map<std::string, std::string> waitUntilReady() {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end && running()) {
            std::error_code error;
            if (fs::file_size(m_ready, error) > 0 && !error) {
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
        return {};
    }
    bool running() {
        return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
    }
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
    fs::path m_ready;
    pid_t m_pid = -1;
};

uint16_t portOf(const std::string& hostAndPort) {
    return static_cast<uint16_t>(std::stoi(hostAndPort.substr(hostAndPort.rfind(':') + 1)));
}

TEST(EndToEndTest, LogsInSeesLivePricesPagesTheHongKongListAndOpensASearchedStock) {
    const fs::path folder = fs::temp_directory_path() / ("kq-e2e-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        ::setenv(name, (folder / name).c_str(), 1);
    }
    Bundle::setResourcesPath(fs::path(KQ_RESOURCES_DIR));

    LocalMarketProcess server(folder);
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    const std::string api = ready.at("KQ_LOCALMARKET_API_URL").substr(std::string("https://").size());
    // What scripts/run.sh gives the terminal: the site list in its cache folder, the API settings file.
    const fs::path bin = folder / "XDG_CACHE_HOME" / "kqterminal" / "bin";
    fs::create_directories(bin);
    fs::copy_file(ready.at("KQ_LOCALMARKET_SITE_LIST"), bin / "VUV_Internet.ini");
    const fs::path settings = folder / "XDG_CONFIG_HOME" / "kqterminal" / "HttpApi.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "[api]\nhost=" << api << "\ncaFile=" << ready.at("KQ_LOCALMARKET_CA_FILE")
                            << "\n[login]\nofferedAccount=demo\n";

    // As the entry point sets the process up.
    ThemeColors::installDarkAppearanceProvider();
    QtAlertPresenter::install();
    registerQuoteMessages();
    registerHistoryMessages();
    auto delegate = std::make_unique<AppDelegate>(std::make_shared<MarketDataLoginRoad>([] {
        const AppDelegate* application = AppDelegate::application();
        return application != nullptr && application->isMainWindowVisible();
    }));
    delegate->applicationDidFinishLaunching();

    // The login screen: the demo account is offered; its password logs in.
    auto* login = dynamic_cast<LoginViewController*>(delegate->loginWindow()->screen());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->loginView()->userNameTextField()->text(), "demo");
    login->loginView()->passwordTextField()->setText("demo1234");
    login->loginButtonClicked();
    ASSERT_TRUE(pumpUntil([] { return MainScreens::installed() != nullptr; }, 60s)) << "no main window";
    MainScreens& screens = *MainScreens::installed();
    EXPECT_TRUE(delegate->isMainWindowVisible());

    // The watchlist's default codes show prices, and pushes move them.
    const auto prices = [&screens] {
        std::map<std::string, float> shown;
        for (const auto& row : screens.watchlist().allContractModels()) {
            if (row && !row->itemCode().empty() && row->nominal() > 0) {
                shown[row->itemCode()] = row->nominal();
            }
        }
        return shown;
    };
    ASSERT_TRUE(pumpUntil([&] { return prices().size() >= 4; }, 30s)) << "no watchlist prices";
    const auto first = prices();
    EXPECT_TRUE(pumpUntil([&] { return prices() != first; }, 30s)) << "no price moved";

    // The Hong Kong list fills from the server's board page and pages: a page step asks for the rows that come
    // into view.
    screens.modeBar().changeSelectedWithTabIndex(1);
    screens.marketScreen().selectMarket(MarketViewController::HongKong);
    PagedQuoteListViewController* list = screens.marketScreen().listAt(MarketViewController::HongKong);
    ASSERT_NE(list, nullptr);
    const auto filled = [list](size_t row) {
        const auto& rows = list->list()->rows();
        return rows.size() > row && rows[row] && rows[row]->nominal() > 0;
    };
    ASSERT_TRUE(pumpUntil([&] { return filled(0); }, 30s)) << "the Hong Kong list stayed empty";
    list->tableView()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const auto visible = list->visibleRowRange();
    ASSERT_GT(visible.location, 0) << "the list did not scroll";
    const auto last = static_cast<size_t>(visible.location + visible.length - 1);
    EXPECT_TRUE(pumpUntil([&] { return filled(last); }, 30s)) << "the next page was not fetched";

    // Quick search: "700" and Return make Tencent's code the stock screen's security.
    screens.modeBar().changeSelectedWithTabIndex(0);
    QLineEdit* search = MainViewController::shareInstance().searchField();
    search->setFocus();
    QTest::keyClicks(search, "700");
    QTest::qWait(300);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(pumpUntil([&] { return screens.chart().stockCode() == "E00700"; }, 15s))
        << "the chart shows " << screens.chart().stockCode();

    // Quitting: the terminal's connections close, the server stops, nothing is left listening.
    delegate->applicationWillTerminate();
    EXPECT_TRUE(server.stop());
    EXPECT_FALSE(listening(portOf(api)));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kq
