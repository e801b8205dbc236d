/*
 * Runs a stock page against a market data server started by the fixture and checks that a
 * grey-market security gets one moving panel for each of its two other venues. SetUp builds the
 * chain in order: a generated universe, the files written from it, a quote desk and a server, then
 * a client manager that loads its code table and logs in. The test waits through pumpUntil, which
 * moves the manual clock, the Qt events and the main queue together. TearDown takes the chain
 * apart from the client's end.
 */
#include "ScreenTest.h"
#include "app/AppDarkPoolPanels.h"
#include "features/boards/core/DarkPoolVenueFeed.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace kq::test {
namespace {

using localmarket::FuturesDesk;

// The stock page of a grey-market security on its day, with the shell's venue panels, against the local
// market, whose venue copies move while the test waits.
class DarkPoolVenuePagesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        registerQuoteMessages();
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        // One trading day is taken here and used for the futures, the written files and the later
        // venue lookup, so that all of them agree on what today is.
        m_today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        // The futures join the universe before the files are written and the quote desk is made,
        // so both are given a universe that already holds them.
        FuturesDesk::addTo(*m_universe, m_today);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(*m_universe, m_dir / "root", &error, m_today))
            << error;
        ASSERT_TRUE(FuturesDesk::writeFiles(m_dir / "root", m_today, &error)) << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 50.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "markets").string(), "HK");
        CGroupFile groupFile;
        groupFile.readData(localmarket::DataRootWriter::groupFile(*m_universe));
        // The code table is loaded into the manager's own block tree, so the manager has to exist
        // before this step.
        ASSERT_TRUE(group->findMarketWithType('E')->loadBaseInfoFromIGP(
            groupFile, *m_manager->referenceTables().blockTree));
        m_manager->cacheManager()->setMarketGroup(group);
        // The login waits through pumpUntil, which advances the same clock the manager was created
        // with.
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "venues", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
        m_pool.readDataFromPath((m_dir / "root/bin/Darkpool.ini").string());
    }
    void TearDown() override {
        // An ASSERT that fails in SetUp leaves early and TearDown still runs, so the client,
        // manager and server may each be null here. The client disconnects and the manager is
        // released before the queue is drained, and the server stops last.
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Returns true as soon as the predicate holds, without pumping if it holds already, and false
    // after 20 seconds of real time. The limit is read from the steady clock because the manual
    // clock moves only 10 ms a pass, however long the pass took: 300 passes make 3 seconds for the
    // client.
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(std::chrono::milliseconds(10));
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
        }
        return true;
    }

    // The texts of a venue row: its name and its value.
    static QStringList textsOf(DetailPanel* row) {
        QStringList texts;
        // A null row gives an empty list, which the waiting lambda below reads as a row that is
        // not live yet.
        if (!row) return texts;
        for (const QLabel* label : row->panelView()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    int32_t m_today = 0;
    // Declared ahead of the desk and the server, so it is destroyed after both of them.
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    KQDarkPool m_pool;
};

TEST_F(DarkPoolVenuePagesTest, AGreyMarketStockPageShowsALivePanelPerOtherVenue) {
    StockDetailParts parts;
    parts.user = &AppUser::defaultUser();
    parts.setting = &AppSetting::defaultSetting();
    parts.darkPoolPanel = AppDarkPoolPanels::makePanelMaker(m_manager);
    StockDetailViewController page(false, m_manager, parts);
    page.view()->resize(360, 600);
    page.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.view()));
    // The lookup is installed before the stock is set, so it is in place when the page works out
    // its venue rows.
    page.setDarkPoolVenues(
        [this](const std::string& code) { return DarkPoolVenueFeed::venuesOf(m_pool, code, 0, m_today); });
    page.setStock("E08017");
    ASSERT_EQ(page.showDarkPoolView(), 2);
    // A row is live when one of its labels has exactly two matches of six spaces, as in three
    // parts with six spaces between them. QString::count also counts overlapping matches, so the
    // width of the gaps matters.
    const auto live = [&](size_t row) {
        for (const QString& text : textsOf(page.darkPoolRow(row))) {
            if (text.count("      ") == 2) return true;
        }
        return false;
    };
    // Both rows must be live in the same check. On a timeout the message shows what row 0 held.
    ASSERT_TRUE(pumpUntil([&] { return live(0) && live(1); }))
        << textsOf(page.darkPoolRow(0)).join("|").toStdString();
    EXPECT_TRUE(textsOf(page.darkPoolRow(0)).contains(QString::fromUtf8("券商暗盘")));
    EXPECT_TRUE(textsOf(page.darkPoolRow(1)).contains(QString::fromUtf8("交易商暗盘")));
    saveShot(*page.view(), "stock-page-venue-panels");
    // Each venue's name is drawn in g-blue on its own row of the page.
    const QImage shot = page.view()->grab().toImage();
    const QColor blue = skinColor("g-blue", 0);
    for (size_t row = 0; row < 2; ++row) {
        const QRect rect = page.darkPoolRow(row)->panelView()->geometry();
        bool found = false;
        // Only the first 120 columns of the row are searched, and both loops end at the first
        // match. The tolerance of 8 allows for small differences from the skin's colour.
        for (int x = rect.left(); x < rect.left() + 120 && !found; ++x) {
            for (int y = rect.top(); y <= rect.bottom() && !found; ++y)
                found = sameRgb(pixel(shot, x, y), blue, 8);
        }
        EXPECT_TRUE(found) << "row " << row;
    }

    // The same page is switched to another code, which shows that the two rows do not stay behind
    // from the previous stock.
    page.setStock("E00700");
    EXPECT_EQ(page.showDarkPoolView(), 0) << "no venue rows on another stock";
}

}  // namespace
}  // namespace kq::test
