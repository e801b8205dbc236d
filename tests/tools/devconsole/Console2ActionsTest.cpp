#include "Console2Fixture.h"

#include "devconsole/ui/Console2Formats.h"
#include "devconsole/ui/Console2Link.h"
#include "features/login/core/KQAppAccount.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "platform/Bundle.h"
#include "support/QuietPort.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace kq::test {
namespace {

using Console2ActionsTest = Console2Fixture;
using devconsole::Console2Link;

QString console2Text(const QPlainTextEdit* view) {
    return view->toPlainText();
}

std::vector<std::string> itemsOf(const QComboBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    return items;
}

TEST_F(Console2ActionsTest, TheSecondListFollowsTheLauncherAndActsOnItsEntry) {
    QComboBox* second = m_console->secondParamChoose();
    EXPECT_EQ(itemsOf(second), m_console->defaultTitle2()) << "it starts with the money-flow list";
    EXPECT_EQ(m_console->titles3().size(), 6u);
    EXPECT_EQ(m_console->titles4().size(), 5u);
    EXPECT_EQ(m_console->titles5().size(), 5u);
    EXPECT_EQ(m_console->defaultTitle2().front(), "71、板块实时资金流向查询协议");

    m_console->setItemCode("E00700");
    m_console->testAction(RDSAPIPlaygroundViewController2::kHistoryEntry);
    EXPECT_EQ(itemsOf(second), m_console->titles3());
    EXPECT_TRUE(second->isEnabled());
    // Another entry disables the list and leaves its items.
    m_console->testAction(3);
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(itemsOf(second), m_console->titles3());

    // The history kind is the item's index less one; the empty item keeps the request's own kind.
    m_console->testAction(RDSAPIPlaygroundViewController2::kHistoryEntry);
    for (const int item : {0, 2}) {
        SCOPED_TRACE(item);
        VEZItemHistoryDataRequest request;
        request.setHisDataType(item - 1);
        m_server->peer().clearLog();
        m_console->secondAction(item);
        EXPECT_EQ(typesSentUntilNow({request.type()}), std::multiset<int16_t>{request.type()});
        EXPECT_EQ(second->currentIndex(), item);
    }

    // The money-flow list has no action; the snapshot list asks for a page through the older manager.
    m_console->testAction(RDSAPIPlaygroundViewController2::kMoneyFlowEntry);
    m_server->peer().clearLog();
    m_console->secondAction(3);
    EXPECT_EQ(typesSentUntilNow({}), std::multiset<int16_t>{});
    m_console->testAction(RDSAPIPlaygroundViewController2::kSnapshotEntry);
    EXPECT_EQ(itemsOf(second), m_console->titles5());
    VEZQueryPageSnapShotRequest page;
    page.setReqType(0);
    m_server->peer().clearLog();
    m_console->secondAction(1);
    EXPECT_EQ(typesSentUntilNow({page.type()}), std::multiset<int16_t>{page.type()});

    // Without a code any item shakes the field and sends nothing, even for the snapshot's fixed codes.
    m_console->setItemCode("");
    const int shakes = m_console->shakeCount();
    m_server->peer().clearLog();
    m_console->secondAction(2);
    EXPECT_EQ(m_console->shakeCount(), shakes + 1);
    EXPECT_EQ(typesSentUntilNow({}), std::multiset<int16_t>{});
    // The shake ends with the code field focused.
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_console->shaking(); }, 20s));
    EXPECT_TRUE(m_console->itemCodeTextField()->hasFocus());
}

TEST_F(Console2ActionsTest, EmptyingTheCodeClearsTheQuoteViewsOnly) {
    m_console->setItemCode("E00700");
    m_console->testAction(13);  // the cached ticks into the minute view
    for (QPlainTextEdit* view :
         {m_console->L10TextView(), m_console->tickDataTextView(), m_console->reportBaseTextView(),
          m_console->minuteTextView(), m_console->bidTextView()})
        view->setPlainText("x");
    m_console->setItemCode("");
    EXPECT_TRUE(console2Text(m_console->L10TextView()).isEmpty());
    EXPECT_TRUE(console2Text(m_console->tickDataTextView()).isEmpty());
    EXPECT_TRUE(console2Text(m_console->reportBaseTextView()).isEmpty());
    EXPECT_EQ(console2Text(m_console->minuteTextView()), "x");
    EXPECT_EQ(console2Text(m_console->bidTextView()), "x");
}

// The verification moves the data manager onto a link of the console's, which then hears its replies and
// pushes: the log-in over it downloads the reference files, the ten-level pushes of the field's code empty
// the ten-level view and show its tick count, and the push log names the field's code only.
TEST_F(Console2ActionsTest, TheVerificationMovesTheManagerAndTheConsoleHearsIt) {
    const auto before = m_managers.dataManager->communicator();
    const size_t accepted = m_server->peer().acceptedCount();
    m_console->setItemCode("E00700");
    m_console->testAction(14);
    ASSERT_TRUE(m_server->peer().waitForFrames(RDSUAP_VerifyAccountRequest::kType, 1, 5min));
    EXPECT_EQ(m_server->peer().acceptedCount(), accepted + 1);
    EXPECT_NE(m_managers.dataManager->communicator(), before);
    EXPECT_TRUE(m_console->subscribedToDataManager());

    // The UAP log-in goes over the new link; its reply starts the reference download.
    m_console->testAction(15);
    ASSERT_TRUE(
        pumpEventsUntil([&] { return console2Text(m_console->tickDataTextView()).contains("%"); }, 5min));

    m_console->L10TextView()->setPlainText("x");
    m_console->testAction(36);
    ASSERT_TRUE(pumpEventsUntil([&] { return console2Text(m_console->L10TextView()).isEmpty(); }, 5min));
    ASSERT_TRUE(
        pumpEventsUntil([&] { return console2Text(m_console->pushTextView()).contains("E00700"); }, 5min));
    EXPECT_FALSE(m_console->argumentsTextField()->text().isEmpty());
    for (const QString& line : console2Text(m_console->pushTextView()).split('\n'))
        EXPECT_TRUE(line.endsWith(" E00700")) << line.toStdString();
    // The download holds a pool thread to its last step: the test ends after it, or the process's exit would
    // wait for its files' time-outs. The channel's trade pushes go on top of the view, so on a slow machine
    // they may stand above the step once it shows.
    const QString entered =
        QString::fromStdString(devconsole::downloadProgressText(LocalizedString("进入系统..."), 1.0f));
    EXPECT_TRUE(
        pumpEventsUntil([&] { return console2Text(m_console->tickDataTextView()).endsWith(entered); }, 5min))
        << "the download's last step did not show: "
        << console2Text(m_console->tickDataTextView()).toStdString();
}

// The guest log-in goes to the remote test server's log-in port, the passport check to its other port, the
// one-step log-in to the private test server: each connection where its server is, and nowhere else.
TEST_F(Console2ActionsTest, EachLogInGoesToItsOwnTestServer) {
    std::string error;
    const auto remote = startQuoteServer(*m_universe, m_dir / "remote", &error);
    ASSERT_NE(remote, nullptr) << error;
    const auto remoteLogin = startQuoteServer(*m_universe, m_dir / "remote-login", &error);
    ASSERT_NE(remoteLogin, nullptr) << error;
    m_settings.remotePort = remote->port();
    m_settings.remoteLoginPort = remoteLogin->port();
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, m_settings, nullptr, m_managers);
    const struct {
        int action;
        const char* name;
        localmarket::MarketDataServer* server;
    } cases[] = {
        {11, "guest log-in", remoteLogin.get()},
        {14, "passport check", remote.get()},
        {65, "one-step log-in", m_server.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<localmarket::MarketDataServer*, size_t> before;
        for (auto* server : {m_server.get(), remote.get(), remoteLogin.get()}) {
            before[server] = server->peer().acceptedCount();
        }
        console.testAction(c.action);
        ASSERT_TRUE(
            pumpEventsUntil([&] { return c.server->peer().acceptedCount() == before[c.server] + 1; }, 20s));
        for (auto* server : {m_server.get(), remote.get(), remoteLogin.get()}) {
            if (server != c.server) {
                EXPECT_EQ(server->peer().acceptedCount(), before[server]);
            }
        }
    }
}

TEST_F(Console2ActionsTest, TheGuestLogInRefusedClosesTheManagersLink) {
    m_console->testAction(11);
    ASSERT_TRUE(m_console->subscribedToDataManager());
    const auto link = m_managers.dataManager->communicator();
    ASSERT_TRUE(link);
    // The local market knows no guest: the refusal closes the link the console gave the manager.
    ASSERT_TRUE(pumpEventsUntil([&] { return !link->isConnected(); }, 20s));
}

TEST_F(Console2ActionsTest, TheOneStepLogInKeepsItsParserForTheAccountQuery) {
    // Without a kept parser the query shows nothing.
    m_console->testAction(66);
    EXPECT_TRUE(console2Text(m_console->tickDataTextView()).isEmpty());
    m_console->testAction(65);
    const auto parser = m_console->parser();
    ASSERT_TRUE(parser);
    m_console->testAction(66);
    EXPECT_FALSE(console2Text(m_console->tickDataTextView()).isEmpty());

    // A failed one keeps the earlier parser.
    m_settings.oneStepPassword = "wrong";
    RDSAPIPlaygroundViewController2 other(m_service, m_requests, m_settings, nullptr, m_managers);
    other.testAction(65);
    EXPECT_FALSE(other.parser());
    EXPECT_EQ(m_console->parser(), parser);
}

TEST_F(Console2ActionsTest, TheNewDayAndTheOlderServerEntries) {
    const auto center = NotificationCenter::create();
    std::string posted;
    auto token = center->addObserver(std::string(kNotificationOtherDay),
                                     [&](const Notification& note) { posted = note.name; });
    devconsole::Console2Managers managers = m_managers;
    managers.center = center.get();
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, m_settings, nullptr, managers);
    console.testAction(54);
    EXPECT_EQ(posted, kNotificationOtherDay);
    center->removeObserver(token);
    // The simulated day change is the cache's process-wide switch.
    m_console->testAction(53);
    EXPECT_TRUE(KQCacheManager::takeSimulateOtherDayPending());

    m_console->testAction(52);
    const auto server = AppUser::defaultUser().server();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->port(), m_server->port());
}

TEST(Console2Formats, TickBrokerAndProgressTexts) {
    ItemTradeTick tick;
    tick.setTime(93001);
    tick.setPrice(512.5f);
    tick.setShares(1000);
    tick.setTurnover(512500);
    tick.setInOutFlag(0);
    EXPECT_EQ(devconsole::tickListLine(tick),
              "time:93001  price:512.50 shares:1000.000000  turnover:512500.00");
    tick.setInOutFlag(-1);
    EXPECT_EQ(devconsole::pushedTickLine(tick),
              "time:93001  price:512.50 shares:1000.00 ↑ turnover:512500.00");
    tick.setInOutFlag(1);
    EXPECT_EQ(devconsole::tickDirectionMark(1), "↓");

    std::array<int16_t, 40> queue{};
    queue.fill(32767);
    queue[1] = 1234;
    const std::string lines = devconsole::brokerLines(queue);
    EXPECT_EQ(lines.substr(0, 13), "***\n1234\n***\n");
    EXPECT_EQ(devconsole::snapshotText(nullptr), "证券名称：()\n");
    EXPECT_EQ(devconsole::downloadProgressText("进入系统...", 1.0f), "进入系统...100%");
}

TEST(Console2Link, ItsOwnFramesAndSendQueue) {
    const auto link = Console2Link::create();
    EXPECT_EQ(Console2Link::clickQuoteBalanceFrame("NAAPL").size(), 20u);
    EXPECT_EQ(Console2Link::pingFrame(), (Bytes{6, 0, 0, 0, 0x1c, 0x27}));
    int tag = 0;
    EXPECT_EQ(link->pingDataForTag(&tag).size(), 6u);
    EXPECT_EQ(tag, 10012);
    EXPECT_TRUE(link->writeToComm(nullptr));
    // Unconnected, its writes are refused.
    EXPECT_FALSE(link->smartComm()->sendData(Console2Link::pingFrame(), 10012));
}

TEST_F(Console2ActionsTest, TheDownloadBarShowsUntilTheWholeFile) {
    QProgressBar* bar = m_console->progressIndicator();
    m_console->testAction(0);
    EXPECT_FALSE(bar->isHidden());
    m_console->didDownloadDataPercent(0.5);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_FALSE(bar->isHidden());
    m_console->didDownloadDataPercent(0.999);
    EXPECT_FALSE(bar->isHidden());
    m_console->didDownloadDataPercent(1.0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(Console2ActionsTest, TheSavedAccountTestsReadChangeAndDeleteTheirAccount) {
    KQAppAccount accounts((m_dir / "accounts.db").string());
    ASSERT_TRUE(accounts.saveAccount("weibo", std::string("old"), "KTH", 0));
    ASSERT_TRUE(accounts.saveAccount("other", std::string("kept"), "KTH", 0));
    devconsole::Console2Managers managers = m_managers;
    managers.accounts = &accounts;
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, m_settings, nullptr, managers);
    console.showLoadingToast();
    EXPECT_EQ(console.savedAccountsRead().size(), 2u);
    console.updateLoadingToast();
    EXPECT_EQ(accounts.queryPasswordOfAccount("weibo", "KTH", 0), m_settings.savedAccountTestPassword());
    console.didCompeletLoadingToast();
    EXPECT_EQ(accounts.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"other"}));
}

// The console's own link: connected in the background, it carries the hand-made balance query and the
// trading log-in; its keep-alive is the console's short one.
TEST_F(Console2ActionsTest, ItsOwnLinkCarriesTheHandMadeFrames) {
    m_console->showToast();
    ASSERT_TRUE(pumpEventsUntil([&] { return m_console->smartComm()->isConnected(); }, 20s));
    m_console->testAction(63);
    m_console->testAction(64);
    ASSERT_TRUE(m_server->peer().waitForFrames(32006, 1, 20s));
    bool balance = false;
    for (const auto& frame : m_server->peer().frames(10006))
        balance = balance || frame.wire.size() == 20;
    EXPECT_TRUE(balance) << "the balance query is 20 bytes";
    EXPECT_TRUE(m_console->smartComm()->isPinging());
}

TEST_F(Console2ActionsTest, TheSmallTestActions) {
    // The console adds to a watchlist of its own, made over its data manager when first used.
    m_console->setItemCode("E00700");
    m_console->addPortfolio();
    const auto watchlist = m_console->managers().watchlist;
    ASSERT_NE(watchlist, nullptr);
    EXPECT_TRUE(PortfolioLogic(watchlist).hasExistStockInPortfolioWithStockCode("E00700"));
    m_console->removePortfolio();
    EXPECT_FALSE(PortfolioLogic(watchlist).hasExistStockInPortfolioWithStockCode("E00700"));

    // The caption image is drawn afresh, the same each time.
    m_console->crazyTest();
    const QImage first = m_console->imageView()->pixmap().toImage();
    ASSERT_FALSE(first.isNull());
    m_console->crazyTest();
    EXPECT_EQ(m_console->imageView()->pixmap().toImage(), first);

    m_console->changeFont(QFont("Monospace", 12));
    EXPECT_EQ(console2Text(m_console->tickDataTextView()), QFont("Monospace", 12).family());

    m_settings.productAddress = "http://example.test/app%2Fpage";
    RDSAPIPlaygroundViewController2 sharing(m_service, m_requests, m_settings, nullptr, m_managers);
    sharing.shareAction();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "http://example.test/app/page?FromVestrelMac");

    bool ran = false;
    m_console->requestFromServerWithBlock([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(pumpEventsUntil([&] { return ran; }, 20s));
}

}  // namespace
}  // namespace kq::test
