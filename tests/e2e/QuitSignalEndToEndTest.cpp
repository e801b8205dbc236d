// A quit signal on one machine: the local market as a process of its own, the terminal's services owner here.
// Logged in, with the US-quote agreement waiting for its answer in a modal loop, a SIGTERM ends the loop and
// the ordered stop follows.
#include "e2e/LocalMarketSession.h"

#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kq {
namespace {

using namespace std::chrono_literals;
using e2e::pumpUntil;

bool agreementShown() {
    QWidget* panel = ModalLoop::modalWindow();
    return panel != nullptr && panel->findChild<VQUSStockComplianceView*>() != nullptr;
}

TEST(QuitSignalEndToEndTest, ATermSignalOverTheUSAgreementStopsTheRoadInOrder) {
    const fs::path folder = e2e::freshRunFolder("kq-e2e-quit-");
    Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    const fs::path localMarket = kq::test::buildRoot() / KQ_LOCALMARKET_BINARY;
    e2e::LocalMarketProcess server(folder, localMarket.c_str());
    const auto ready = server.waitUntilReady();
    ASSERT_FALSE(ready.empty()) << "the local market did not start";
    e2e::pointTerminalAt(folder, ready);

    AppServices services("1.0.0");
    std::vector<std::string> order;
    const AppQuitSignals quitSignals([&] {
        order.emplace_back("signal");
        AppServices::endEventLoops();
    });
    ASSERT_TRUE(quitSignals.isInstalled());
    services.start();
    // The demo user has US rights: the agreement comes up over the main window and stays unanswered.
    auto* login = dynamic_cast<LoginViewController*>(services.delegate()->loginWindow()->screen());
    ASSERT_NE(login, nullptr);
    login->loginView()->passwordTextField()->setText("demo1234");
    // The agreement's loop runs inside the event loop's turn: a timer, which runs inside it too, sends the
    // signal once it is up.
    bool sent = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!sent && agreementShown()) {
            sent = true;
            ::kill(::getpid(), SIGTERM);
        }
    });
    watcher.start(20);
    login->loginButtonClicked();
    ASSERT_TRUE(pumpUntil([&] { return sent && !ModalLoop::isRunning(); }, 60s))
        << (sent ? "the signal was lost" : "no US agreement");
    watcher.stop();
    EXPECT_EQ(order, std::vector<std::string>{"signal"});
    services.stop();
    const std::vector<std::string>& trace = services.trace();
    EXPECT_EQ(std::vector<std::string>(trace.end() - 6, trace.end()),
              (std::vector<std::string>{
                  std::string(AppServices::kStopScreens), std::string(AppServices::kStopLinks),
                  std::string(AppServices::kStopTradeSessions), std::string(AppServices::kStopPools),
                  std::string(AppServices::kStopReferenceTables), std::string(AppServices::kStopLogging)}));
    EXPECT_TRUE(server.stop());
    e2e::removeRunFolder(folder);
}

}  // namespace
}  // namespace kq
