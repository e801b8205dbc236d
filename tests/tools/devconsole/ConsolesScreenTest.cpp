#include "ScreenTest.h"

#include "ServiceFixture.h"
#include "devconsole/client/VEZOperationTable.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/RDSAPIPlaygroudViewController.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "platform/NotificationCenter.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace kq::test {
namespace {

using devconsole::RDSAPIPlaygroudViewController;
using devconsole::RDSAPIPlaygroundViewController2;
using devconsole::VEZOperationTable;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using peers::FrameBuilder;
using namespace std::chrono_literals;

QString textOf(const QPlainTextEdit* view) {
    return view->toPlainText();
}

// Console 2's market-data managers, of its own: the process-wide ones are the screen list's.
devconsole::Console2Managers ownManagers() {
    devconsole::Console2Managers managers;
    managers.dataManager = KQRDSDataManager::create(nullptr, NotificationCenter::create());
    managers.legacyProxy = VEZProxy::create();
    managers.legacyManager =
        VEZDataManager::create(managers.legacyProxy, nullptr, NotificationCenter::create());
    return managers;
}

class ConsolesScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(m_peer.start());
        m_service.setServer(m_peer.host(), m_peer.port());
        m_service.setSweepInterval(50ms);
        // The log-in of the demo account, and a silent server for everything else.
        m_peer.reply(11017, FrameBuilder(10002).i32(0).build());
    }

    void connectClient() {
        ASSERT_TRUE(m_service.connectSocket());
        ASSERT_TRUE(pumpEventsUntil([&] { return m_service.isConnected(); }, 30s));
        ASSERT_TRUE(m_peer.waitForConnections(1, kPeerWait));
    }

    peers::MarketDataPeer m_peer;
    VEZService m_service;
    VEZServiceRequests m_requests{m_service};
    VEZOperationTable m_operations{m_requests};
};

TEST_F(ConsolesScreenTest, ConsoleOneSendsEveryRowAndPrintsWhatBecameOfIt) {
    RDSAPIPlaygroudViewController console(m_service, m_operations);
    console.setAccount("demo", "demo1234");
    console.resize(900, 700);
    console.show();
    ASSERT_EQ(console.tableview()->rowCount(), 20);
    EXPECT_EQ(console.tableview()->item(0, 0)->text().toStdString(), "登录--login:successBlock:failedBlock:");
    EXPECT_EQ(console.tableview()->rowHeight(3), RDSAPIPlaygroudViewController::kRowHeight);

    // Without a link the log-in says so in its alert.
    console.doLogin();
    ASSERT_TRUE(console.alert());
    EXPECT_EQ(console.alert()->informativeText().toStdString(), "未连接服务器");
    console.alert()->close();

    connectClient();
    console.doAction(0);
    ASSERT_TRUE(pumpEventsUntil([&] { return textOf(console.logView()).contains("state 0"); }, 30s));
    EXPECT_TRUE(m_service.timersRunning());
    for (int row = 1; row < console.tableview()->rowCount(); ++row)
        console.doAction(row);
    // The silent server answers none: the money-flow row and the items-data rows wait out their time-out,
    // or say at once that an earlier row holds their reply type.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_service.pendingCount() == 0; }, 15s));
    const QString log = textOf(console.logView());
    for (int row = 1; row < 14; ++row) {
        const QString label =
            QString::fromStdString(RDSAPIPlaygroudViewController::cellText(*console.array()[row]));
        EXPECT_TRUE(log.contains(label + ": no answer") || log.contains(label + ": pending")) << row;
    }
    // The 3-day ranking goes out as the money-flow query of its kind.
    EXPECT_FALSE(log.contains("has no operation"));
    EXPECT_EQ(m_peer.frames(12012).size(), 1u);
    EXPECT_TRUE(log.contains("请求超时"));
    // A second click on a row whose call still waits can never end: it says so.
    console.doAction(4);
    console.doAction(4);
    EXPECT_TRUE(textOf(console.logView()).contains("pending"));
    const QImage shot = console.grab().toImage();
    saveShot(console, "devconsole-console1");
    EXPECT_TRUE(sameRgb(shot.pixelColor(2, 2), skinColor("g-background1", 0)));
}

TEST_F(ConsolesScreenTest, ConsoleTwoPrintsTestClientRepliesAndSaysPending) {
    connectClient();
    devconsole::DevConsoleSettings settings;
    settings.userName = "demo";
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, settings, nullptr, ownManagers());
    console.resize(1100, 700);
    console.show();
    m_service.startTimer();
    // The account query of entry 1 gets no answer from this server; a second call on its key waits on it.
    console.testAction(1);
    console.testAction(1);
    EXPECT_TRUE(textOf(console.replyTextView()).contains("账号信息查询: pending"));
    ASSERT_TRUE(pumpEventsUntil([&] { return textOf(console.replyTextView()).contains("no answer"); }, 10s));
    const QImage shot = console.grab().toImage();
    saveShot(console, "devconsole-console2");
    EXPECT_TRUE(sameRgb(shot.pixelColor(2, 2), skinColor("g-background1", 0)));
}

TEST_F(ConsolesScreenTest, ConsoleTwoWritesBrokerLinesAndSendsNoEmptyCode) {
    connectClient();
    RDSAPIPlaygroundViewController2 console(m_service, m_requests, devconsole::DevConsoleSettings{}, nullptr,
                                            ownManagers());
    peers::FrameBuilder brokers(15050);
    brokers.fixedText("", 35).fixedText("E00700", 11).i32(0);
    for (int side = 0; side < 2; ++side) {
        brokers.i16(32767).i16(side == 0 ? 1234 : 5678);
        for (int i = 2; i < 40; ++i)
            brokers.i16(32767);
    }
    m_peer.reply(15049, brokers.build());
    console.setItemCode("E00700");
    console.testAction(45);
    ASSERT_TRUE(pumpEventsUntil([&] { return !textOf(console.askTextView()).isEmpty(); }, 30s));
    EXPECT_TRUE(textOf(console.bidTextView()).startsWith("***\n1234\n***"));
    EXPECT_TRUE(textOf(console.askTextView()).startsWith("***\n5678\n***"));
    EXPECT_FALSE(textOf(console.askTextView()).contains("1234")) << "each side holds its own lines";

    // Entries 2 to 4, 29 and 30 refuse an empty code: they shake the field and send nothing.
    console.setItemCode("");
    for (const int index : {2, 3, 4, 29, 30})
        console.testAction(index);
    EXPECT_EQ(m_service.pendingCount(), 0u) << "an empty code sends nothing";
    EXPECT_EQ(console.shakeCount(), 5);
    // A code of spaces is sent as typed.
    console.setItemCode("  ");
    console.testAction(2);
    EXPECT_EQ(m_service.pendingCount(), 1u);
}

}  // namespace
}  // namespace kq::test
