#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/KQBrokerBaseViewController.h"
#include "features/brokertrack/ui/KQBrokerRankingViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerViewController.h"
#include "features/brokertrack/ui/KQBrokerSearchTableContainerView_buy_sell_Controller.h"
#include "features/brokertrack/ui/KQBrokerTrackAllViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackSearchView.h"
#include "features/brokertrack/ui/KQBrokerTrackTop10ViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackViewController.h"
#include "features/brokertrack/ui/KQBroketAlertViewController.h"
#include "foundation/AppUser.h"
#include "localmarket/BrokerHoldingsDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MadeWithoutPort.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableHeaderView.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/TableHelpers.h"
#include "ui/controls/KQLetterTableView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSMyPopUpButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

// The service batches requests on its clock: the pump moves the manual clock on while it waits.
std::shared_ptr<ManualClock>& brokerScreensClock() {
    static auto clock = std::make_shared<ManualClock>();
    return clock;
}

bool brokerScreensPump(const std::function<bool()>& predicate) {
    return test::pumpEventsUntil(
        [&] {
            if (MainQueue::shared().runUntil(predicate, 1ms)) return true;
            brokerScreensClock()->advance(100ms);
            return false;
        },
        20s);
}

// The screens against the local market's broker desk over the real market-data chain.
class BrokerTrackScreensTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        registerQuoteMessages();
        registerHistoryMessages();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_tables->brokerNames->setJianPinQueue(nullptr);
        ASSERT_TRUE(m_tables->brokerNames->initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2",
                                                                m_dir / "root/bin/HKBN3.CSV"));
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 1e-9, hours);
        m_quotes->tick(20000);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center, m_tables);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "brokerScreens",
            [](const auto& p) { return brokerScreensPump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        if (m_timers) OwnerTimers::setClock(nullptr);
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
        test::ScreenTest::TearDown();
    }

    // The screens' timers on a clock of the test's own, until the test ends.
    std::shared_ptr<ManualClock> manualTimers() {
        m_timers = std::make_shared<ManualClock>();
        OwnerTimers::setClock(m_timers);
        return m_timers;
    }

    // The Hong Kong market of the cache, whose clock tells whether Hong Kong trades (its `setTime`), dated
    // today.
    std::shared_ptr<CMarket> sessionMarket() {
        const auto hongKong = m_manager->cacheManager()->marketGroup()->findMarketWithType('E');
        if (!hongKong) return nullptr;
        if (!hongKong->findStockWithStockCode(BrokerTrackFeed::kSessionIndexCode)) {
            hongKong->addToStockCopyFromStock(BrokerTrackFeed::kSessionIndexCode, CStock::create());
        }
        const int32_t today =
            localmarket::MarketHours().today(localmarket::SecurityUniverse::Exchange::HongKong);
        if (hongKong->date() < today) hongKong->setDate(today);
        return hongKong;
    }

    test::TempDir m_dir;
    std::shared_ptr<ManualClock> m_clock = brokerScreensClock();
    std::shared_ptr<ManualClock> m_timers;
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

TEST_F(BrokerTrackScreensTest, EveryTabFillsAndARankingDoubleClickTracksUntilEsc) {
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.tabView()->selectItemAtIndex(0);

    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    KQBrokerTrackAllViewController& holdings = *page.trackVC()->allBrokerVC();
    ASSERT_EQ(page.trackVC()->mStockCode(), "E00700");
    EXPECT_TRUE(page.trackVC()->mAll()) << page.searchView()->popUPButton()->selectedItemIndex();
    EXPECT_EQ(holdings.rows().mode(), BrokerTrackMode::BrokersOfStock);
    ASSERT_TRUE(brokerScreensPump([&] { return !holdings.rows().rows().empty(); }));
    EXPECT_TRUE(page.trackVC()->isTopTenShown());
    EXPECT_EQ(holdings.rows().summary().size(), 2u);
    test::saveShot(*page.view(), "broker-tracking");

    page.tabView()->selectItemAtIndex(1);
    EXPECT_FALSE(page.searchView()->isVisible());
    ASSERT_TRUE(brokerScreensPump([&] { return page.alertVC()->rows().size() > 0; }));
    test::saveShot(*page.view(), "broker-holding-changes");

    page.tabView()->selectItemAtIndex(2);
    KQBrokerRankingViewController& ranking = *page.rankingVC();
    ASSERT_TRUE(brokerScreensPump([&] { return ranking.rows().size() > 0; }));
    test::saveShot(*page.view(), "broker-ranking");

    // A double click on a ranking row tracks that broker on the first tab; Esc brings the ranking back.
    // (The test bundle has no script table: a name written alike in both scripts is one the pop-up lists.)
    int64_t row = 0;
    while (static_cast<size_t>(row) < ranking.rows().size() &&
           ranking.rows().brokerAt(static_cast<size_t>(row)) != "中海") {
        ++row;
    }
    ASSERT_LT(static_cast<size_t>(row), ranking.rows().size());
    ranking.tableViewDoubleAction(row);
    EXPECT_EQ(page.tabView()->selectedIndex(), 0);
    EXPECT_EQ(page.trackVC()->mbrokerCode(), ranking.BrokerCode());
    EXPECT_FALSE(page.trackVC()->mAll());
    ASSERT_TRUE(brokerScreensPump([&] { return !holdings.rows().rows().empty(); }));
    page.cancelOperation();
    EXPECT_EQ(page.tabView()->selectedIndex(), 2);
    EXPECT_FALSE(page.actionLabel()->text().isEmpty());
}

// The screens' timers run on a clock of the test's own; whether Hong Kong trades is the clock of the cached
// index, which the test sets.
TEST_F(BrokerTrackScreensTest, HoldingsAndChangesRefreshOnlyInTheSession) {
    const auto timers = manualTimers();
    const auto hongKong = sessionMarket();
    ASSERT_TRUE(hongKong);
    const BrokerTrackFeed feed(m_manager);
    const auto session = [&](bool open) {
        hongKong->setTime(open ? 110000 : 170000);
        return feed.hongKongTrading() == open;
    };
    ASSERT_TRUE(session(true));

    const int16_t byStock = RDSSD_QueryBrokerRequest(1).type();
    const int16_t changes = RDSSD_QueryBrokerRequest(3).type();
    const auto sent = [&](int16_t type) { return m_server->peer().frames(type).size(); };
    // The holdings asked of `code`: its field follows the session id in the body.
    const auto holdingsOf = [&](std::string_view code) {
        size_t asked = 0;
        for (const auto& frame : m_server->peer().frames(byStock)) {
            const std::string field(frame.body.begin() + std::min<ptrdiff_t>(4, std::ssize(frame.body)),
                                    frame.body.begin() + std::min<ptrdiff_t>(4 + 11, std::ssize(frame.body)));
            if (field.c_str() == code) ++asked;
        }
        return asked;
    };
    // What a tick sent has reached the server once a request sent after it the same way has: another stock's
    // holdings after the holdings, the ranking after the changes.
    const auto sentinel = std::make_shared<int>(0);
    // Time passes for the service as well, which drops a request repeated within its throttle interval.
    const auto passes = [&](Clock::Duration by) {
        m_clock->advance(std::chrono::seconds(1));
        timers->advance(by);
    };
    const auto afterTick = [&](Clock::Duration by) {
        passes(by);
        const size_t stocks = holdingsOf("E00005");
        const size_t rankings = sent(RDSSD_QueryBrokerAllItemsRequest::kMessageType);
        feed.requestHoldings(1, std::string("E00005"), std::nullopt, sentinel);
        feed.requestTurnoverRanking(sentinel);
        return brokerScreensPump([&] {
            return holdingsOf("E00005") > stocks &&
                   sent(RDSSD_QueryBrokerAllItemsRequest::kMessageType) > rankings;
        });
    };

    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    ASSERT_TRUE(brokerScreensPump([&] { return holdingsOf("E00700") == 1; }));
    ASSERT_TRUE(afterTick(std::chrono::seconds(4)));
    EXPECT_EQ(holdingsOf("E00700"), 1u) << "before the period";
    passes(std::chrono::seconds(1));
    ASSERT_TRUE(brokerScreensPump([&] { return holdingsOf("E00700") == 2; }));

    ASSERT_TRUE(session(false));
    ASSERT_TRUE(afterTick(std::chrono::seconds(5)));
    EXPECT_EQ(holdingsOf("E00700"), 2u) << "out of the session";

    // The changes ask once on appearing, then on the period only in the session; the hidden holdings never.
    page.tabView()->selectItemAtIndex(1);
    ASSERT_TRUE(brokerScreensPump([&] { return sent(changes) == 1; }));
    ASSERT_TRUE(afterTick(std::chrono::seconds(5)));
    EXPECT_EQ(sent(changes), 1u) << "out of the session";
    ASSERT_TRUE(session(true));
    passes(std::chrono::seconds(5));
    ASSERT_TRUE(brokerScreensPump([&] { return sent(changes) == 2; }));
    ASSERT_TRUE(afterTick(std::chrono::seconds(5)));
    EXPECT_EQ(sent(changes), 3u);
    EXPECT_EQ(holdingsOf("E00700"), 2u) << "hidden";
}

// The search page is made with the others behind the shown screen, its first seat chosen as it loads: it
// asks for that seat once and refreshes it only from the time it appears.
TEST_F(BrokerTrackScreensTest, TheSearchPageBehindAnotherRefreshesNothing) {
    const auto timers = manualTimers();
    const auto hongKong = sessionMarket();
    ASSERT_TRUE(hongKong);
    hongKong->setTime(110000);
    const BrokerTrackFeed feed(m_manager);
    ASSERT_TRUE(feed.hongKongTrading());
    const int16_t positions = VEZQueryBrokerSearchRequest::objectWithBrokerNo(1)->type();
    const auto sent = [&](int16_t type) { return m_server->peer().frames(type).size(); };
    // What the page's timers sent has reached the server once the ranking asked after them has.
    const auto sentinel = std::make_shared<int>(0);
    const auto afterPeriod = [&] {
        m_clock->advance(std::chrono::seconds(1));
        timers->advance(std::chrono::seconds(5));
        test::drainMainQueue();  // the timers' calls, which send before the ranking
        const size_t rankings = sent(RDSSD_QueryBrokerAllItemsRequest::kMessageType);
        feed.requestTurnoverRanking(sentinel);
        return brokerScreensPump(
            [&] { return sent(RDSSD_QueryBrokerAllItemsRequest::kMessageType) > rankings; });
    };

    KQBrokerSearchTableContainerViewController page(m_manager);
    page.view()->resize(1280, 600);
    ASSERT_TRUE(afterPeriod());
    EXPECT_EQ(sent(positions), 1u) << "the first seat, once";
    ASSERT_TRUE(afterPeriod());
    ASSERT_TRUE(afterPeriod());
    EXPECT_EQ(sent(positions), 1u) << "behind another screen";

    page.view()->show();
    ASSERT_TRUE(afterPeriod());
    EXPECT_EQ(sent(positions), 2u) << "shown: the period's refresh";
}

TEST_F(BrokerTrackScreensTest, BrokersLoadedAfterThePageIsMadeAreInItsPopUp) {
    // The terminal makes its pages before the log-in brings the broker-number file.
    m_tables->brokerNames->clean();
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    ASSERT_TRUE(m_tables->brokerNames->initBrkNameWithPaths(m_dir / "root/bin/HKSTOCK.BN2",
                                                            m_dir / "root/bin/HKBN3.CSV"));
    // A seat clicked in the broker queue: its broker, seat and stock.
    page.searchWithBroker(std::string("中海"), std::nullopt, std::string("E00700"));
    EXPECT_EQ(page.searchView()->popUPButton()->selectedTitle(), QStringLiteral("中海"));
    EXPECT_EQ(page.searchView()->popUPButton()->textField()->text(), QStringLiteral("中海"));
    EXPECT_EQ(page.trackVC()->mbrokerCode(), "中海");
    EXPECT_FALSE(page.trackVC()->mAll());
    EXPECT_EQ(page.trackVC()->mStockCode(), "E00700");
}

// The broker box speaks the pop-up's language: in English a broker handed in from the broker queue, or
// named by a typed seat, shows as its English name (東豐 as DONGFENG SECURITIES), selects that item and
// searches that broker, as in Chinese its Chinese name does.
TEST_F(BrokerTrackScreensTest, TheBrokerBoxNamesABrokerInItsLanguage) {
    const std::string seat = std::to_string(localmarket::DataRootWriter::brokerNumber(3));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, test::ScreenTest::m_dir / "resources");
        const QString name = english ? QStringLiteral("DONGFENG SECURITIES") : QStringLiteral("東豐");
        KQBrokerBaseViewController page(m_manager);
        page.view()->resize(1280, 720);
        page.view()->show();
        NSMyPopUpButton* box = page.searchView()->popUPButton();
        // A seat of the broker queue clicked: its broker as the queue names it.
        page.searchWithBroker(std::string("東豐"), std::nullopt, std::string("E00700"));
        if (english) {
            EXPECT_EQ(box->textField()->text(), name);
            EXPECT_EQ(box->selectedTitle(), name);
            EXPECT_NE(box->selectedItemIndex(), 0);
            EXPECT_EQ(page.trackVC()->mbrokerCode(), "東豐");
            EXPECT_FALSE(page.trackVC()->mAll());
        }
        EXPECT_FALSE(
            box->textField()->text().contains(english ? QStringLiteral("東") : QStringLiteral("DONG")));
        // The list holds the brokers' names of the session's language only.
        ASSERT_TRUE(box->weakLetterView());
        for (const QStringList& row : box->weakLetterView()->dataSource()) {
            for (const QString& entry : row) {
                if (KQLetterTableView::isHeading(entry)) continue;
                EXPECT_EQ(test::hasHan(entry), !english) << entry.toStdString();
            }
        }
        for (const QString& item : box->items())
            EXPECT_NE(test::hasHan(item), english) << item.toStdString();
        // Its seat typed into the seat field.
        box->selectAtIndex(0);
        QLineEdit* seatField = page.searchView()->codeNameTextField();
        seatField->setFocus();
        QTest::keyClicks(seatField, QString::fromStdString(seat));
        EXPECT_EQ(box->textField()->text(), name);
        EXPECT_EQ(box->selectedTitle(), name);
        EXPECT_NE(box->selectedItemIndex(), 0);
        test::saveShot(*page.view(), english ? "broker-box-en" : "broker-box-zh");
    }
}

TEST_F(BrokerTrackScreensTest, ADelayedUserSeesTheNotesAndStartsNoSearch) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    EXPECT_FALSE(page.trackVC()->mStockCode());
    EXPECT_FALSE(page.searchView()->actionLabel_yanshi()->isHidden());
    page.tabView()->selectItemAtIndex(2);
    EXPECT_EQ(page.actionLabel()->text(), QStringLiteral("延时行情，暂无数据"));
}

TEST_F(BrokerTrackScreensTest, TheSearchPageListsTheSeatsPositions) {
    const auto quote = m_quotes->simulation().quote(
        static_cast<size_t>(m_universe->find("E00700") - m_universe->securities().data()));
    int16_t seat = 0;
    for (const int16_t entry : quote.bidQueue) {
        if (seat == 0 && localmarket::BrokerHoldingsDesk::brokerOfSeat(entry)) seat = entry;
    }
    ASSERT_NE(seat, 0);
    KQBrokerSearchTableContainerViewController page(m_manager);
    page.view()->resize(1280, 600);
    page.view()->show();
    page.searchWithBrokerSeatNo(std::to_string(seat));
    EXPECT_FALSE(page.seats().empty());
    ASSERT_TRUE(brokerScreensPump(
        [&] { return page.positions()->lists().buyInt + page.positions()->lists().sellInt > 0; }));
    EXPECT_TRUE(page.buyTitle()->text().contains(QStringLiteral("(")));
    test::saveShot(*page.view(), "broker-search");
}

// The page opens on its own seat, 8127, which the local market's broker-number table does not hold: both
// grids say there is no such seat, whole, in either language, rather than stand empty under counts of
// nought; a known seat with no entries says there is no data.
TEST_F(BrokerTrackScreensTest, TheSearchPageSaysWhyItsOpeningSeatIsEmpty) {
    ASSERT_FALSE(m_tables->brokerNames->brokerNameOfCode(
        std::stoi(KQBrokerSearchTableContainerViewController::kFirstSeat)));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, test::ScreenTest::m_dir / "resources");
        KQBrokerSearchTableContainerViewController page(m_manager);
        page.view()->resize(1024, 600);
        page.view()->show();
        const auto tipOf = [&page](bool buy) {
            return qobject_cast<QLabel*>(TableHelpers::tipView(page.positions()->grid(buy)));
        };
        for (const bool buy : {true, false}) {
            const QLabel* tip = tipOf(buy);
            ASSERT_TRUE(tip);
            EXPECT_TRUE(tip->isVisible());
            EXPECT_EQ(tip->text(), localizedText("无此席位,请重输！"));
            EXPECT_TRUE(test::showsWhole(tip->fontMetrics(), tip->text(), tip->width())) << tip->width();
        }
        test::saveShot(*page.view(),
                       english ? "broker-search-unknown-seat-en" : "broker-search-unknown-seat-zh");

        // A seat of the table's: once its answer is in, a side without entries has no data.
        const std::string known = std::to_string(localmarket::DataRootWriter::brokerNumber(3));
        const size_t asked =
            m_server->peer().frames(VEZQueryBrokerSearchRequest::objectWithBrokerNo(1)->type()).size();
        page.searchWithBrokerSeatNo(known);
        EXPECT_FALSE(page.positions()->unknownSeat());
        ASSERT_TRUE(brokerScreensPump([&] {
            return m_server->peer()
                       .frames(VEZQueryBrokerSearchRequest::objectWithBrokerNo(1)->type())
                       .size() > asked;
        }));
        for (const bool buy : {true, false}) {
            const QLabel* tip = tipOf(buy);
            EXPECT_TRUE(brokerScreensPump([&] {
                const bool entries =
                    buy ? page.positions()->lists().buyInt > 0 : page.positions()->lists().sellInt > 0;
                return entries ? !tip || !tip->isVisible()
                               : tip && tip->isVisible() && tip->text() == localizedText("暂无数据");
            }));
        }
    }
}

// The seat on show searched again keeps its lists and asks for them anew, in the page's search and at the
// seat field alike.
TEST_F(BrokerTrackScreensTest, TheSeatOnShowSearchedAgainKeepsAndReloadsItsLists) {
    const auto quote = m_quotes->simulation().quote(
        static_cast<size_t>(m_universe->find("E00700") - m_universe->securities().data()));
    int16_t seat = 0;
    for (const int16_t entry : quote.bidQueue) {
        if (seat == 0 && localmarket::BrokerHoldingsDesk::brokerOfSeat(entry)) seat = entry;
    }
    ASSERT_NE(seat, 0);
    const int16_t positions = VEZQueryBrokerSearchRequest::objectWithBrokerNo(1)->type();
    const auto sent = [&] { return m_server->peer().frames(positions).size(); };
    const auto entries = [](KQBrokerSearchTableContainerViewController& page) {
        return page.positions()->lists().buyInt + page.positions()->lists().sellInt;
    };
    KQBrokerSearchTableContainerViewController page(m_manager);
    page.view()->resize(1280, 600);
    page.view()->show();
    page.searchWithBrokerSeatNo(std::to_string(seat));
    ASSERT_TRUE(brokerScreensPump([&] { return entries(page) > 0; }));
    for (const char* how : {"searched", "typed"}) {
        SCOPED_TRACE(how);
        const size_t asked = sent();
        const int shown = entries(page);
        if (std::string(how) == "searched") {
            page.searchWithBrokerSeatNo(std::to_string(seat));
        } else {
            page.controlTextDidChange(std::to_string(seat));
        }
        EXPECT_EQ(entries(page), shown) << "kept while asked again";
        ASSERT_TRUE(brokerScreensPump([&] { return sent() > asked; })) << "asked again";
        ASSERT_TRUE(brokerScreensPump([&] { return entries(page) > 0; }));
    }
}

// The seat's positions keep their fixed cells: in both languages every entry shows its code and its price
// whole, a name too long for the cell giving way (cut at its end) with the whole entry as the cell's tooltip.
TEST_F(BrokerTrackScreensTest, TheSearchPagesEntriesKeepTheirPrices) {
    const auto quote = m_quotes->simulation().quote(
        static_cast<size_t>(m_universe->find("E00700") - m_universe->securities().data()));
    int16_t seat = 0;
    for (const int16_t entry : quote.bidQueue) {
        if (seat == 0 && localmarket::BrokerHoldingsDesk::brokerOfSeat(entry)) seat = entry;
    }
    ASSERT_NE(seat, 0);
    const QRegularExpression entry(QStringLiteral("^(\\S+)  (.*)  (-?[0-9][0-9.,]*[KMB]?)$"));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, test::ScreenTest::m_dir / "resources");
        // The securities named in the language, as the master the terminal loads names them.
        auto& master = *m_tables->securities;
        master.clean();
        for (const auto& security : m_universe->securities()) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = security.code;
            row->stockName = english ? security.nameEn : security.nameHans;
            master.insertStockBaseInfo(std::move(row));
        }
        const auto forget = qScopeGuard([&master] { master.clean(); });
        KQBrokerSearchTableContainerViewController page(m_manager);
        page.view()->resize(1024, 500);
        page.view()->show();
        page.searchWithBrokerSeatNo(std::to_string(seat));
        ASSERT_TRUE(brokerScreensPump(
            [&] { return page.positions()->lists().buyInt + page.positions()->lists().sellInt > 0; }));
        QApplication::processEvents();
        int entries = 0;
        int shortened = 0;
        for (QuoteTableView* grid : page.view()->findChildren<QuoteTableView*>()) {
            const QAbstractItemModel* model = grid->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QString shown = index.data(Qt::DisplayRole).toString();
                    const QRegularExpressionMatch parts = entry.match(shown);
                    if (!parts.hasMatch()) continue;
                    ++entries;
                    SCOPED_TRACE(shown.toStdString());
                    EXPECT_LE(
                        QFontMetrics(qvariant_cast<QFont>(index.data(Qt::FontRole))).horizontalAdvance(shown),
                        grid->columnWidth(column));
                    const QString tip = index.data(Qt::ToolTipRole).toString();
                    if (parts.captured(2).endsWith(QChar(0x2026))) {
                        ++shortened;
                        EXPECT_TRUE(tip.startsWith(parts.captured(1) + QStringLiteral("  ") +
                                                   parts.captured(2).chopped(1)))
                            << tip.toStdString();
                        EXPECT_TRUE(tip.endsWith(QStringLiteral("  ") + parts.captured(3)))
                            << tip.toStdString();
                    } else {
                        EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
                    }
                }
            }
        }
        EXPECT_GT(entries, 0);
        if (english) {
            EXPECT_GT(shortened, 0) << "the local market's English names run longer than a cell";
        }
        test::saveShot(*page.view(), english ? "broker-search-entries-en" : "broker-search-entries-zh");
    }
}

TEST_F(BrokerTrackScreensTest, TheTopTenPanelShowsTheStocksEstimate) {
    KQBrokerTrackTop10ViewController panel(m_manager);
    panel.setInStock(true);
    panel.setIsWindow(true);
    panel.view()->resize(KQBrokerTrackTop10ViewController::kPanelWidth,
                         KQBrokerTrackTop10ViewController::kPanelHeight);
    panel.onItemChangedWithStockCode("E00700", "所有券商", true);
    panel.view()->show();
    EXPECT_EQ(panel.tabCount(), 4);
    EXPECT_TRUE(panel.tipsLabel()->text().endsWith(QStringLiteral("%")));
    test::saveShot(*panel.view(), "broker-top-ten");
}

// In English the page's tabs, every table's headers, the notes and the top-ten panel's tabs read in English:
// the English table has every text of the page's own (names of brokers and securities are the data's).
TEST_F(BrokerTrackScreensTest, TabsHeadersAndNotesReadInEnglish) {
    const test::EnglishScreens english(test::ScreenTest::m_dir / "resources");
    std::vector<QString> texts;
    const auto headersOf = [&texts](QWidget& root) {
        for (QTableView* table : root.findChildren<QTableView*>()) {
            if (const auto* quotes = dynamic_cast<QuoteTableView*>(table)) {
                for (const TableColumn& column : quotes->columns())
                    texts.push_back(column.title);
            }
        }
    };
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    for (const QString& tab : page.tabView()->items())
        texts.push_back(tab);
    for (int64_t tab = 0; tab < 3; ++tab) {
        page.tabView()->selectItemAtIndex(tab);
        texts.push_back(page.actionLabel()->text());
    }
    headersOf(*page.view());
    KQBrokerTrackTop10ViewController panel(m_manager);
    panel.setInStock(true);
    panel.setIsWindow(true);
    panel.onItemChangedWithStockCode("E00700", "所有券商", true);
    for (const QString& tab : panel.tabView()->items())
        texts.push_back(tab);
    headersOf(*panel.view());
    ASSERT_GT(texts.size(), 20u);
    for (const QString& text : texts)
        EXPECT_FALSE(test::hasHan(text)) << text.toStdString();
    test::saveShot(*page.view(), "broker-ranking-en");
}

// At the width of a 1280-point screen, in both languages: every sub-tab shows whole with no scroll arrows,
// the two sums under the brokers show whole with no scroll bar of their own, and every header of the top-ten
// tables shows its title whole.
TEST_F(BrokerTrackScreensTest, TabsSumsAndTopTenHeadersShowWholeInBothLanguages) {
    const QFontMetrics headerFont(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize));
    std::optional<test::EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        if (inEnglish) english.emplace(test::ScreenTest::m_dir / "resources");
        KQBrokerBaseViewController page(m_manager);
        page.view()->resize(1224, 560);
        page.view()->show();
        page.tabView()->selectItemAtIndex(0);
        page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
        KQBrokerTrackAllViewController& holdings = *page.trackVC()->allBrokerVC();
        ASSERT_TRUE(brokerScreensPump([&] { return holdings.rows().summary().size() == 2u; }));
        QApplication::processEvents();
        EXPECT_FALSE(page.view()->grab().isNull());

        KQBrokerTrackTop10ViewController& topTen = *page.trackVC()->top10BrokerVC();
        for (KQTitleTabBarView* tabs : {page.tabView(), topTen.tabView()}) {
            SCOPED_TRACE(tabs->items().join(' ').toStdString());
            EXPECT_GE(tabs->width(), tabs->fittingWidth());
            EXPECT_TRUE(tabs->rightButton()->isHidden());
            EXPECT_LE(tabs->geometry().right(), page.view()->width());
        }

        // Beside the wider tabs the search bar keeps its search button on the page.
        EXPECT_LE(page.searchView()->x() + page.searchView()->searchButtonRight(), page.view()->width());
        // Beside the wider tabs the title gives way and the accuracy stays whole on the page.
        EXPECT_LE(topTen.tipsLabel()->geometry().right(), topTen.view()->width());
        EXPECT_TRUE(test::showsWhole(topTen.tipsLabel()->fontMetrics(), topTen.tipsLabel()->text(),
                                     topTen.tipsLabel()->width()));

        QuoteTableView& sums = *holdings.bottomTableView();
        EXPECT_FALSE(sums.horizontalScrollBar()->isVisible());
        EXPECT_LE(sums.rowViewportPosition(1) + sums.rowHeight(1), sums.viewport()->height());
        // The sums follow the brokers' table sideways.
        holdings.tableView()->horizontalScrollBar()->setValue(
            holdings.tableView()->horizontalScrollBar()->maximum());
        EXPECT_EQ(sums.horizontalScrollBar()->value(), holdings.tableView()->horizontalScrollBar()->value());
        // And the brokers follow the sums, scrolled by a drag across them.
        sums.horizontalScrollBar()->setValue(0);
        EXPECT_EQ(holdings.tableView()->horizontalScrollBar()->value(), 0);
        holdings.tableView()->horizontalScrollBar()->setValue(
            holdings.tableView()->horizontalScrollBar()->maximum());
        // Each sum stands under its column, as wide (the English titles widen the brokers' columns).
        const int columns = holdings.tableView()->model()->columnCount();
        ASSERT_GT(columns, 5);
        // One sum under each column and none past the last.
        EXPECT_EQ(sums.model()->columnCount(), columns);
        for (int column = 0; column < columns; ++column) {
            EXPECT_EQ(sums.columnWidth(column), holdings.tableView()->columnWidth(column)) << column;
            EXPECT_EQ(sums.columnViewportPosition(column),
                      holdings.tableView()->columnViewportPosition(column))
                << column;
        }

        for (QuoteTableView* table : {topTen.tableViewBuy(), topTen.tableViewSell()}) {
            for (const TableColumn& column : table->columns()) {
                if (column.width <= 0) continue;
                EXPECT_TRUE(test::showsWhole(headerFont, column.title, static_cast<int>(column.width),
                                             KQMyHeaderCell::kSmallestTitleInset))
                    << column.title.toStdString() << " in " << column.width;
            }
        }
        test::saveShot(*page.view(), inEnglish ? "broker-tracking-en" : "broker-tracking-zh");
    }
}

// Tracked by a broker, the name column heads the broker's securities by the plain name's title, and the top
// ten names the broker in the session's language: in English by its English name, where the file's Chinese
// one stood.
TEST_F(BrokerTrackScreensTest, ABrokersSecuritiesAndTopTenReadInEnglish) {
    const test::EnglishScreens english(test::ScreenTest::m_dir / "resources");
    KQBrokerBaseViewController page(m_manager);
    page.view()->resize(1280, 720);
    page.view()->show();
    page.tabView()->selectItemAtIndex(0);
    KQBrokerTrackAllViewController& holdings = *page.trackVC()->allBrokerVC();
    const auto nameTitle = [&holdings] { return holdings.tableView()->columns().at(1).title; };
    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    ASSERT_EQ(holdings.rows().mode(), BrokerTrackMode::BrokersOfStock);
    EXPECT_EQ(nameTitle(), QStringLiteral("Broker Name"));

    page.searchWithBroker(std::string("東豐"), std::nullopt, std::nullopt);
    ASSERT_EQ(holdings.rows().mode(), BrokerTrackMode::StocksOfBroker);
    EXPECT_EQ(nameTitle(), localizedText("名称"));
    EXPECT_NE(nameTitle(), QStringLiteral("Broker Name"));
    const QLabel* title = page.trackVC()->top10BrokerVC()->stockCodeLabel();
    const auto wholeTitle = [title] { return title->toolTip().isEmpty() ? title->text() : title->toolTip(); };
    ASSERT_TRUE(brokerScreensPump([&] { return !wholeTitle().isEmpty(); }));
    EXPECT_TRUE(wholeTitle().startsWith(QStringLiteral("(DONGFENG SECURITIES)")))
        << wholeTitle().toStdString();
    EXPECT_FALSE(test::hasHan(wholeTitle())) << wholeTitle().toStdString();

    // Back on a stock the brokers are headed as brokers again.
    page.searchWithBroker(std::nullopt, std::nullopt, "E00700");
    EXPECT_EQ(nameTitle(), QStringLiteral("Broker Name"));
}

// Every broker page is made with its market-data port; one made without fails at once, naming what needs it,
// rather than showing tables that never fill.
// On the page of a 1024-point and of a 1280-point window, in either language, every part of the search bar
// is on the page and whole: the captions, the fields, the broker pop-up and the search button. Where the
// tabs leave it no room the bar sits on a row of its own above the content; the other tabs, with no bar,
// keep the one row.
TEST_F(BrokerTrackScreensTest, TheSearchBarIsWholeOnThePageInBothLanguages) {
    struct Case {
        bool english;
        int width;
    };
    const Case cases[] = {{false, 960}, {false, 1224}, {true, 960}, {true, 1224}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.english ? "English at " : "Chinese at ") + std::to_string(c.width));
        const test::ScreensInLanguage language(c.english, test::ScreenTest::m_dir / "resources");
        KQBrokerBaseViewController page(m_manager);
        page.view()->resize(c.width, 600);
        page.view()->show();
        page.tabView()->selectItemAtIndex(0);
        QApplication::processEvents();
        KQBrokerTrackSearchView& bar = *page.searchView();
        const QRect barFrame = bar.geometry();
        int parts = 0;
        for (QWidget* part : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isHidden()) continue;
            ++parts;
            const QRect onPage(bar.mapTo(page.view(), QPoint(0, 0)) + part->pos(), part->size());
            EXPECT_GE(onPage.left(), 0) << part->metaObject()->className();
            EXPECT_LE(onPage.right(), page.view()->width() - 1) << part->metaObject()->className();
            if (const auto* caption = qobject_cast<const QLabel*>(part)) {
                EXPECT_TRUE(test::showsWhole(caption->fontMetrics(), caption->text(), caption->width()))
                    << caption->text().toStdString() << " in " << caption->width();
            }
        }
        EXPECT_GE(parts, 7) << "three captions, two fields, the pop-up and the button";
        const QRect tabs = page.tabView()->geometry();
        EXPECT_FALSE(barFrame.intersects(tabs));
        const auto* content = page.view()->findChild<QStackedWidget*>();
        ASSERT_TRUE(content);
        EXPECT_GE(content->y(), barFrame.bottom());
        const bool ownRow = barFrame.top() > tabs.bottom();
        EXPECT_EQ(ownRow, c.width < page.tabView()->width() + bar.searchButtonRight() + 16);
        test::saveShot(*page.view(), "broker-search-bar-" + std::string(c.english ? "en-" : "zh-") +
                                         std::to_string(c.width));
        page.tabView()->selectItemAtIndex(2);
        QApplication::processEvents();
        EXPECT_LT(content->y(), tabs.bottom() + 12) << "no empty row without the bar";
    }
}

// For a user with delayed Hong Kong quotes the delayed-quote note is on the page and whole in either
// language and at either width: after the search bar's button on the tracking tab, past its search button,
// and in the note's place on the other two tabs.
TEST_F(BrokerTrackScreensTest, TheDelayedNoteIsWholeOnThePageInBothLanguages) {
    struct Case {
        bool english;
        int width;
    };
    const Case cases[] = {{false, 960}, {false, 1224}, {true, 960}, {true, 1224}};
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    const auto expectWholeOnPage = [](QWidget& page, const QLabel& note) {
        ASSERT_TRUE(note.isVisibleTo(&page));
        const QRect onPage(note.mapTo(&page, QPoint(0, 0)), note.size());
        EXPECT_GE(onPage.left(), 0);
        EXPECT_LE(onPage.right(), page.width() - 1);
        EXPECT_TRUE(test::showsWhole(note.fontMetrics(), note.text(), note.width()))
            << note.text().toStdString() << " in " << note.width();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.english ? "English at " : "Chinese at ") + std::to_string(c.width));
        const test::ScreensInLanguage language(c.english, test::ScreenTest::m_dir / "resources");
        KQBrokerBaseViewController page(m_manager);
        page.view()->resize(c.width, 600);
        page.view()->show();
        page.tabView()->selectItemAtIndex(0);
        page.searchView()->searchAction();
        QApplication::processEvents();
        const QLabel& note = *page.searchView()->actionLabel_yanshi();
        // The bar's note has a key of its own; its text is the page's note, without the key's mark.
        EXPECT_EQ(note.text(), c.english ? "Delayed quotes: no data" : "延时行情，暂无数据");
        expectWholeOnPage(*page.view(), note);
        const QRect button(page.searchView()->searchButtonRight() - 50, 0, 50, 1);
        EXPECT_GT(note.x(), button.right());
        test::saveShot(*page.view(), "broker-delayed-note-" + std::string(c.english ? "en-" : "zh-") +
                                         std::to_string(c.width));
        for (const int64_t tab : {1, 2}) {
            page.tabView()->selectItemAtIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(page.actionLabel()->text(), brokertrackui::text("延时行情，暂无数据"));
            expectWholeOnPage(*page.view(), *page.actionLabel());
        }
    }
}

// The ranking's columns keep their widths; on the page of a 1280-point window a header title cut to fit its
// column shows whole as that column's tooltip, and a whole one shows none, in either language.
TEST_F(BrokerTrackScreensTest, RankingTitlesCutToTheirColumnsShowWholeAsTooltips) {
    std::optional<test::EnglishScreens> english;
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        if (inEnglish) english.emplace(test::ScreenTest::m_dir / "resources");
        KQBrokerBaseViewController page(m_manager);
        page.view()->resize(1100, 600);
        page.view()->show();
        page.tabView()->selectItemAtIndex(2);
        KQBrokerRankingViewController& ranking = *page.rankingVC();
        ASSERT_TRUE(brokerScreensPump([&] { return ranking.rows().size() > 0; }));
        QApplication::processEvents();
        KQTableHeaderView& header = *ranking.tableView()->headerView();
        int cut = 0;
        for (int section = 0; section < header.count(); ++section) {
            const TableColumn& column = *header.column(section);
            const QRect cell(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                             header.viewport()->height());
            const bool whole = KQMyHeaderCell::shownTitle(cell, column) == column.title;
            cut += whole ? 0 : 1;
            QHelpEvent help(QEvent::ToolTip, cell.center(), header.viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(header.viewport(), &help);
            EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), whole ? QString() : column.title)
                << column.title.toStdString() << " in " << cell.width();
            QToolTip::hideText();
            // The tip goes after a short delay of its own.
            ASSERT_TRUE(brokerScreensPump([] { return !QToolTip::isVisible(); }));
        }
        // The English titles are the ones too long for their columns here.
        EXPECT_EQ(cut > 0, inEnglish);
        test::saveShot(*page.view(), inEnglish ? "broker-ranking-tips-en" : "broker-ranking-tips-zh");
    }
}

TEST_F(BrokerTrackScreensTest, APageMadeWithoutItsPortFailsAtOnce) {
    const std::vector<test::PortlessMaker> makers = {
        {"KQBrokerBaseViewController", [] { KQBrokerBaseViewController page(nullptr); }},
        {"KQBrokerSearchTableContainerViewController",
         [] { KQBrokerSearchTableContainerViewController page(nullptr); }},
        {"KQBrokerTrackTop10ViewController", [] { KQBrokerTrackTop10ViewController panel(nullptr); }},
    };
    test::expectEachFailsWithoutItsPort(makers, "BrokerTrackFeed");
}

}  // namespace
}  // namespace kq
