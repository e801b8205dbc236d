/*
 * Runs the futures board and the grey-market venue panels against a market data server started
 * inside the test process. The fixture writes a generated market to disk, serves it with moving
 * quotes and logs a data manager in to it; the board and the panels then ask and subscribe through
 * that manager. Nothing arrives by itself: pumpUntil has to turn the manual clock, the Qt events
 * and the main queue until a condition holds. Results are read back from three sides: the text and
 * colours on screen, the codes the board has subscribed, and the request frames the server has
 * received.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/boards/core/DarkPoolVenueFeed.h"
#include "features/boards/ui/DarkPoolValueView.h"
#include "features/boards/ui/KQMutipMarketDarkPoolVC.h"
#include "features/boards/ui/KQQiZhiViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/TextCodec.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "ui/Fonts.h"
#include "ui/KQBaseView.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/OwnerTimers.h"
#include "ui/TableHelpers.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace kq::test {
namespace {

using localmarket::FuturesDesk;

constexpr std::string_view kNightMark = KQQiZhiTableViewModel::kNightMark;

// The futures board and the venue panels against the local market's futures desk, whose market moves
// while the test waits.
class BoardsScreenTest : public ScreenTest {
protected:
    // Order matters here. The futures join the universe before it is written to disk and before
    // the quote desk is built from it, so the files and the moving quotes know the same contracts.
    // The quote desk is attached before the server starts, and the market group is in the cache
    // before the login. A failed assertion leaves the later members null, which TearDown allows
    // for.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        registerQuoteMessages();
        // One set of hours gives both the date written into the files and the pace of the quote
        // desk, so the two agree on the trading day.
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        m_today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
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
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        // The Hong Kong market from the server's group file, so that the contracts carry their sessions.
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "markets").string(), "HK");
        CGroupFile groupFile;
        groupFile.readData(localmarket::DataRootWriter::groupFile(*m_universe));
        ASSERT_TRUE(group->findMarketWithType('E')->loadBaseInfoFromIGP(
            groupFile, *m_manager->referenceTables().blockTree));
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "boards", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    // Runs even when SetUp stopped half way, hence the null checks. The screens go first because
    // they use the manager as their port, then the link is cut and detached before the manager is
    // released, and the server stops after the queued work has run.
    void TearDown() override {
        m_board.reset();
        // Adding a panel's view to the holder's layout makes it a child of the holder, which
        // deletes its children when it dies. The panels therefore go before the holder.
        m_panels.clear();
        m_holder.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // The market's pushes come at its own pace, which an instrumented build on a loaded machine takes a
    // fraction of: the limit only ends a wait for what never comes.
    bool pumpUntil(const std::function<bool()>& predicate) {
        // The limit runs on real time, while the screens' timers may run on the manual clock. A
        // condition that already holds returns true at once, without moving the manual clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // Each turn makes timers on the manual clock 10 ms older, however long the turn really
            // took, then gives Qt events up to 5 ms and the main queue up to 1 ms. Callers that
            // need the manual clock to stand still must not pump.
            m_clock->advance(std::chrono::milliseconds(10));
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
        }
        return true;
    }

    // Replaces any earlier board, so a test can call it again after changing a setting. With shown
    // false the view gets its size but stays hidden, which some tests rely on. The assertion at
    // the end leaves only this helper; the calling test carries on.
    void showBoard(bool shown = true) {
        KQQiZhiViewController::Environment environment;
        environment.port = m_manager;
        environment.futuresListPath = (m_dir / "root/bin/FuturesList.txt").string();
        environment.nightSessionPath = (m_dir / "root/bin/EmbedWeb.ini").string();
        environment.windowHeight = [] { return 720.0; };
        // Stands in for the stock screen by noting the code it was asked to open. The at call
        // throws if the index lies outside the rows.
        environment.openStock = [this](const KQQiZhiViewController::Rows& rows, int64_t index) {
            m_opened = rows.at(static_cast<size_t>(index))->itemCode();
        };
        m_board = std::make_unique<KQQiZhiViewController>(std::move(environment));
        m_board->view()->resize(1400, 680);
        if (!shown) return;
        m_board->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_board->view()));
    }
    // The text a cell shows now.
    std::string cellText(size_t row, std::string_view column) const {
        // Reads the board's model rather than the painted table, and takes the night flag at the
        // moment of the call, so the same cell can give a day text and then a night text. The
        // language is fixed to simplified Chinese.
        return m_board->board().cell(row, column, m_board->isNightView(), 1).text;
    }

    // The count covers the whole life of the server and never starts again, so tests compare it
    // with a number taken earlier or with the full total expected so far.
    size_t received(int16_t type) const { return m_server->peer().frames(type).size(); }
    // Runs until the server has read a request the send queue took after everything it held: whatever the
    // board had queued by then was read before it.
    bool passALaterRequest() {
        QApplication::processEvents();
        test::drainMainQueue();
        // Requests still waiting in the group manager could otherwise leave after the marker
        // request below, and a check that something was not sent would pass too early.
        if (!pumpUntil([&] { return m_manager->groupManager()->pendingCount() == 0; })) return false;
        constexpr int16_t kType = RDSREQUESTITEMSDATAHEADRequest::kType;
        // Counted before sending, so that an earlier request of the same type is not taken for the
        // marker.
        const size_t before = received(kType);
        auto later = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(
            RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_NIGHTTRADEDATA);
        later->itemcodes().push_back("EHSI");
        m_manager->sendRequest(later, std::weak_ptr<void>());
        return pumpUntil([&] { return received(kType) > before; });
    }

    int32_t m_today = 0;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<KQQiZhiViewController> m_board;
    std::unique_ptr<QWidget> m_holder;
    // Declared after the holder, so that the panels are also destroyed before it if the members
    // are released without TearDown having cleared them.
    std::vector<std::unique_ptr<KQMutipMarketDarkPoolVC>> m_panels;
    // The code most recently passed to openStock. It stays until it is cleared or overwritten, so
    // an expectation that nothing opened needs it empty beforehand.
    std::string m_opened;
};

// Follows one board through its states in order: night at first, day by a status, night again, day
// by the button, then opening rows and changing tabs. Each part starts from the state the one
// before left, so moving a step changes what the later ones see.
TEST_F(BoardsScreenTest, TheBoardShowsEveryProductLiveAndSwitchesNightAndTabs) {
    showBoard();
    // One tab for all products and one for each of the five products.
    EXPECT_EQ(m_board->tabView()->items().size(), 6);
    // The all-products tab: five products of five rows each.
    ASSERT_EQ(m_board->board().dataSource().size(), 25u);
    ASSERT_TRUE(
        pumpUntil([&] { return !cellText(2, "column3").empty() && m_board->nightButton()->isVisible(); }));
    EXPECT_TRUE(m_board->nightButton()->isSelected()) << "the night session: the board switches by itself";
    // Each block of five rows holds a title row, an index row, two contracts and a closing row.
    // Title and closing rows carry no code, which leaves 5 x 3 = 15 codes at most, and fewer when
    // some rows are out of view.
    EXPECT_LE(m_board->subscribeItemCodes().size(), 15u);
    EXPECT_EQ(cellText(0, "column1"), "   恒指期货");
    // By night the index futures show their night records; the currency futures (rows 20 to 24) trade by
    // day only and keep their day values, as the index rows do.
    // A night figure: a value before the mark, which stands alone until the row's night record arrives.
    const auto marked = [this](size_t row) {
        const std::string text = cellText(row, "column2");
        return text.ends_with(kNightMark) && text.size() > kNightMark.size() + 1;
    };
    // Rows count in blocks of five, so row 17 is 3 x 5 + 2, the first contract of the fourth
    // product, and row 22 below is the first contract of the fifth.
    ASSERT_TRUE(pumpUntil([&] { return marked(2) && marked(3) && marked(17); })) << cellText(2, "column2");
    EXPECT_TRUE(m_board->board().dataSource()[22]->codeDate()->stockCode().starts_with("ECUS"));
    ASSERT_TRUE(pumpUntil([&] { return !cellText(22, "column2").empty(); }));
    for (const size_t row : {1u, 21u, 22u, 23u})
        EXPECT_EQ(cellText(row, "column2").find(kNightMark), std::string::npos) << row;
    // In this column the night mark stands before a closing parenthesis, not at the end of the
    // text, so the check looks for the two together.
    EXPECT_NE(cellText(2, "column3").find("＊)"), std::string::npos) << cellText(2, "column3");
    saveShot(*m_board->view(), "futures-board-all-night");

    // A night status without the night session goes back to the day and hides the button; a new one
    // shows it selected again.
    EXPECT_FALSE(m_board->updateNightTradeButtonStates(false));
    EXPECT_FALSE(m_board->nightButton()->isSelected());
    EXPECT_TRUE(m_board->nightButton()->isHidden());
    EXPECT_FALSE(marked(2)) << "the day view";
    EXPECT_TRUE(m_board->updateNightTradeButtonStates(true));
    EXPECT_TRUE(m_board->nightButton()->isSelected() && m_board->nightButton()->isVisible());
    EXPECT_FALSE(m_board->updateNightTradeButtonStates(true)) << "shown already: no switch";

    m_board->nightButtonAction();
    EXPECT_FALSE(m_board->nightButton()->isSelected());
    EXPECT_FALSE(marked(2)) << "the day view";
    // Taken after the switch to the day view, so a different text afterwards comes from a new
    // price and not from the change of view.
    const std::string before = cellText(2, "column3");
    ASSERT_TRUE(pumpUntil([&] { return cellText(2, "column3") != before; })) << "prices move";
    saveShot(*m_board->view(), "futures-board-all-day");

    // Double click on a contract opens it in the stock screen; on a title row nothing.
    m_board->selectRow(0);
    EXPECT_EQ(m_opened, "");
    m_board->selectRow(2);
    EXPECT_EQ(m_opened, m_board->board().dataSource()[2]->stockCode());
    // Return opens the selected row; with none selected nothing.
    m_opened.clear();
    m_board->tableView()->clearSelection();
    QTest::keyClick(m_board->tableView(), Qt::Key_Return);
    EXPECT_EQ(m_opened, "");
    TableHelpers::selectRow(m_board->tableView(), 3);
    QTest::keyClick(m_board->tableView(), Qt::Key_Return);
    EXPECT_EQ(m_opened, m_board->board().dataSource()[3]->stockCode());

    // Choosing a product tab replaces the rows at once, but its spreads need a reply from the
    // server, which the waits below allow for.
    m_board->tabView()->selectItemAtIndex(1);
    // The channels follow the tab's rows at once: the index and the four months.
    EXPECT_EQ(m_board->subscribeItemCodes().size(), 5u);
    ASSERT_TRUE(pumpUntil([&] {
        // The rows are fetched again on each turn, because the list can be rebuilt while the pump
        // runs and an index or reference kept from before could be stale.
        const auto& rows = m_board->board().dataSource();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->type() == KQQiZhiTableViewModel::kTypeCombo && !cellText(i, "column3").empty())
                return true;
        }
        return false;
    })) << "the product tab lists its spreads with their snapshots";
    // Row 0 is the title, row 1 the index and rows 2 to 5 the four months, so row 5 is the last
    // month.
    ASSERT_TRUE(pumpUntil([&] { return !cellText(5, "column3").empty(); })) << "and every month's quote";
    saveShot(*m_board->view(), "futures-board-hsi");
}

// Every cell shows its whole text: the widest text of each column in the day and the night view, as the
// market moves, fits the column's default width in the cell font.
TEST_F(BoardsScreenTest, EveryColumnHoldsItsWidestTextByDayAndByNight) {
    showBoard();
    // The night button has to be visible before the loop below uses it to change views, and it
    // appears only once the night status has arrived.
    ASSERT_TRUE(
        pumpUntil([&] { return !cellText(2, "column3").empty() && m_board->nightButton()->isVisible(); }));
    const QFontMetricsF metrics(Fonts::systemFontOfSize(KQTableCellViewLayer::kDefaultFontSize));
    // Keyed by column, with the greatest width found so far and the text that had it. The text is
    // kept so that a failure can show which value did not fit.
    std::map<std::string, std::pair<double, std::string>> widest;
    // Adds to the same map on both calls, so each column ends with the wider of its day and night
    // texts. Title rows and index rows are measured along with the contracts.
    const auto measure = [&] {
        const auto& rows = m_board->board().dataSource();
        for (size_t row = 0; row < rows.size(); ++row) {
            for (const std::string_view column : FuturesBoard::kColumns) {
                const std::string text = cellText(row, column);
                const double advance = metrics.horizontalAdvance(QString::fromStdString(text));
                auto& best = widest[std::string(column)];
                if (advance > best.first) best = {advance, text};
            }
        }
    };
    for (const bool night : {true, false}) {
        // The button toggles, so it is pressed only when the board is not yet in the wanted view;
        // an extra press would measure the wrong one.
        if (m_board->nightButton()->isSelected() != night) m_board->nightButtonAction();
        // Every contract's quote, and its night record by night, before measuring.
        ASSERT_TRUE(pumpUntil([&] {
            const auto& rows = m_board->board().dataSource();
            for (size_t row = 0; row < rows.size(); ++row) {
                if (rows[row]->type() == KQQiZhiTableViewModel::kTypeContract &&
                    cellText(row, "column4").empty())
                    return false;
            }
            return true;
        }));
        measure();
    }
    // The text has an inset on both sides, so the room for it is the column width less twice the
    // inset.
    for (const auto& [identifier, best] : widest) {
        const TableColumn* column = m_board->tableView()->column(identifier);
        ASSERT_NE(column, nullptr);
        EXPECT_LE(best.first, column->width - 2 * KQTableCellViewLayer::kTextInset)
            << identifier << " \"" << best.second << "\" in " << column->width;
    }
}

TEST_F(BoardsScreenTest, InEnglishTheColumnsWidenAndTheHangSengFuturesAreHSI) {
    // A missing column gives three zeros, so the comparison fails with readable numbers instead of
    // reading through a null pointer.
    const auto widths = [this](const char* identifier) {
        const TableColumn* column = m_board->tableView()->column(identifier);
        if (!column) return std::tuple{0.0, 0.0, 0.0};
        return std::tuple{column->width, column->minWidth, column->maxWidth};
    };
    showBoard(false);
    EXPECT_EQ(widths("column9"), std::tuple(100.0, 50.0, 150.0));
    EXPECT_EQ(widths("column8"), std::tuple(100.0, 50.0, 150.0));
    // The language is changed before a new board is built, as the earlier one already has its
    // columns. Width, minimum and maximum grow by the same amount: column9 by 36, from 100, 50 and
    // 150 to 136, 86 and 186, and column8 by 12.
    settings().setLang(AppSetting::kLangEnglish);
    showBoard(false);
    EXPECT_EQ(widths("column9"), std::tuple(136.0, 86.0, 186.0));
    EXPECT_EQ(widths("column8"), std::tuple(112.0, 62.0, 162.0));
    EXPECT_EQ(m_board->tableView()->column("column1")->title, "   Name(Code)");
    ASSERT_GE(m_board->tabView()->items().size(), 2);
    EXPECT_EQ(m_board->tabView()->items()[1], "HSI");
    EXPECT_EQ(m_board->board().cell(0, "column1", false, AppSetting::kLangEnglish).text, "   HSI Futures");
}

TEST_F(BoardsScreenTest, AScrollMovesTheChannelsToTheRowsInViewAfterItsPause) {
    showBoard();
    QuoteTableView* table = m_board->tableView();
    // Twelve rows in view.
    const int chrome = m_board->view()->height() - table->viewport()->height();
    m_board->view()->resize(1400, chrome + 12 * table->rowHeight(0));
    // Works out the expected codes from the table's own visible range, independently of what the
    // board has subscribed.
    const auto inView = [&] {
        const auto rows = table->rowsInVisibleRect();
        return m_board->board().visibleCodes(
            {static_cast<size_t>(rows.location), static_cast<size_t>(rows.length)});
    };
    ASSERT_TRUE(pumpUntil([&] { return table->rowsInVisibleRect().length == 12; }));
    // Asks for the channels directly after the resize, so that the list noted as before belongs to
    // the twelve rows and not to the former height.
    m_board->updateChannel();
    ASSERT_TRUE(pumpUntil([&] { return m_board->subscribeItemCodes() == inView(); }));
    const auto before = m_board->subscribeItemCodes();
    EXPECT_LE(before.size(), 12u);

    // Down to the second product's contracts: the first product's channels close, the next ones open.
    table->scrollTo(table->model()->index(7, 0), QAbstractItemView::PositionAtTop);
    // No event has been processed since the scroll, so the table has moved but the board has not
    // yet acted on it.
    EXPECT_EQ(m_board->subscribeItemCodes(), before) << "nothing before the scroll pause";
    ASSERT_TRUE(pumpUntil([&] { return table->rowsInVisibleRect().location == 7; }));
    const auto after = inView();
    ASSERT_NE(after, before);
    // The codes that left are closed and those that came opened, appended in their order.
    const auto change = FuturesBoard::channelDifference(before, after);
    EXPECT_FALSE(change.close.empty() || change.open.empty());
    // Builds the expected list the way the board does. With A, B, C before and B, C, D after, A
    // closes and D opens: the kept codes stay in their old order and D goes to the end.
    std::vector<std::string> expected;
    for (const auto& code : before) {
        if (std::find(change.close.begin(), change.close.end(), code) == change.close.end())
            expected.push_back(code);
    }
    expected.insert(expected.end(), change.open.begin(), change.open.end());
    // Waits for any change at all and then expects the finished list, so closing and opening have
    // to show up together and not as two separate states.
    ASSERT_TRUE(pumpUntil([&] { return m_board->subscribeItemCodes() != before; }));
    EXPECT_EQ(m_board->subscribeItemCodes(), expected) << "after the pause, the rows in view";
}

TEST_F(BoardsScreenTest, WholeTableRedrawsFlashTheRowsWhoseLastPriceRoseOrFell) {
    // Flashes on the manager's clock, which the pump moves on.
    OwnerTimers::setClock(m_clock);
    // Puts the default clock back on every way out of the test, including the early return of a
    // failed assertion; otherwise later tests would run their timers on this one.
    struct ClockBack {
        ~ClockBack() { OwnerTimers::setClock(nullptr); }
    } back;
    showBoard();
    QuoteTableView* table = m_board->tableView();
    const int chrome = m_board->view()->height() - table->viewport()->height();
    m_board->view()->resize(1400, chrome + 12 * table->rowHeight(0));
    ASSERT_TRUE(pumpUntil([&] { return table->rowsInVisibleRect().length == 12; }));
    m_board->updateChannel();
    // Rows among the first twelve whose last price moved, up or down. Title and closing rows drop
    // out because they have no snapshot.
    const auto rising = [&] {
        std::vector<size_t> rows;
        for (size_t row = 0; row < 12; ++row) {
            const auto& snapshot = m_board->board().dataSource()[row]->snapshot();
            if (snapshot && snapshot->rise() != 0) rows.push_back(row);
        }
        return rows;
    };
    ASSERT_TRUE(pumpUntil([&] { return rising().size() >= 2; })) << "pushes move the rows in view";
    // The market stands still from here: only the board's own redraws may flash.
    m_quotes->stop();
    // Pushes still on their way may move or settle any row (a trade at the same price ends a rise). Two
    // pushes of our own follow the market's last on the connection, one up and one down: once both show,
    // every push before them has been handled, and their rows are known to have risen and fallen.
    std::vector<std::pair<std::string, float>> marks;
    for (size_t row = 0; row < 12 && marks.size() < 2; ++row) {
        const auto& item = m_board->board().dataSource()[row];
        const auto& snapshot = item->snapshot();
        const bool seen = std::any_of(marks.begin(), marks.end(),
                                      [&](const auto& mark) { return mark.first == item->stockCode(); });
        // A price has to be above 1 so that taking 1 away still leaves a positive one. A code
        // already chosen is skipped, since two marks on one code would overwrite each other. With
        // prices of 100 and 50, the marks are 101 and 49.
        if (!snapshot || snapshot->nominal() <= 1 || seen) continue;
        marks.emplace_back(item->stockCode(), snapshot->nominal() + (marks.empty() ? 1.0f : -1.0f));
    }
    ASSERT_EQ(marks.size(), 2u);
    const auto stamp = m_quotes->stampOf(localmarket::SecurityUniverse::Exchange::HongKong);
    for (const auto& [code, price] : marks) {
        localmarket::MarketSimulation::Quote quote;
        quote.last = price;
        // Sent on the open connections of the server, so the marks travel the same way as the
        // market's own pushes and arrive after them.
        for (const auto connection : m_server->peer().openConnections())
            m_server->pushTo(connection, localmarket::QuoteFrames::lastSnapshot(stamp, code, quote));
    }
    // Looks the code up again on each call rather than keeping a row number. The comparison is
    // exact, so it holds only once this very push has been applied, and a code that is not found
    // counts as not shown.
    const auto shows = [&](const std::pair<std::string, float>& mark) {
        for (size_t row = 0; row < 12; ++row) {
            const auto& item = m_board->board().dataSource()[row];
            if (item->stockCode() == mark.first && item->snapshot())
                return item->snapshot()->nominal() == mark.second;
        }
        return false;
    };
    ASSERT_TRUE(pumpUntil([&] { return shows(marks[0]) && shows(marks[1]); }));
    // Taken after both marks have arrived. With the market stopped, this set stays valid for the
    // three redraws that follow.
    const std::vector<size_t> rows = rising();
    ASSERT_FALSE(rows.empty());
    // A row counts as flashing only when all three price columns have a colour at the current
    // time, so a flash on part of a row does not pass.
    const auto flashing = [&](size_t row) {
        for (const char* column : {"column3", "column6", "column7"}) {
            const int index = table->columnIndex(column);
            if (!table->flashes().colorAt(static_cast<int64_t>(row), index, m_clock->now()).isValid())
                return false;
        }
        return true;
    };
    // The last-price cell's corner, left of its right-aligned text.
    const auto corner = [&](size_t row) {
        const QRect rect =
            table->visualRect(table->model()->index(static_cast<int>(row), table->columnIndex("column3")));
        const QPoint at = table->viewport()->mapTo(m_board->view(), rect.topLeft() + QPoint(2, 2));
        return pixel(m_board->view()->grab().toImage(), at.x(), at.y());
    };
    // Moves the clock on by a second and reports whether the last flash is over by then. Without
    // this, a flash left from one redraw could be credited to the next.
    const auto quiet = [&] {
        m_clock->advance(std::chrono::seconds(1));
        return m_clock->now() >= table->flashes().lastEnd();
    };
    // Checks both directions: rows whose price moved must flash, and the rest must not, so a
    // redraw that flashed everything would fail too.
    const auto expectFlashes = [&](const char* redraw) {
        for (size_t row = 0; row < 12; ++row) {
            const bool rises = std::find(rows.begin(), rows.end(), row) != rows.end();
            EXPECT_EQ(flashing(row), rises) << redraw << ", row " << row;
        }
    };

    ASSERT_TRUE(quiet());
    // The colour at rest, taken while nothing flashes, for comparison with the same point during
    // the flash.
    const QColor still = corner(rows.front());
    m_board->nightButtonAction();
    expectFlashes("the night button");
    m_clock->advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(sameRgb(corner(rows.front()), still)) << "the flash at its height";

    // Rows scrolled back into view are drawn again.
    ASSERT_TRUE(quiet());
    // With twelve rows in view, putting row 12 at the top moves rows 0 to 11 out of sight, and the
    // second scroll brings them all back. Of the 25 rows, 13 remain from row 12 on, enough to let
    // it reach the top.
    table->scrollTo(table->model()->index(12, 0), QAbstractItemView::PositionAtTop);
    table->scrollTo(table->model()->index(0, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(table->rowsInVisibleRect().location, 0);
    expectFlashes("a scroll");

    // A tab change draws its rows afresh; those of the rows kept rise still.
    ASSERT_TRUE(quiet());
    // Both changes happen without pumping in between, so no reply or push can alter the rows
    // before the flashes are checked.
    m_board->tabView()->selectItemAtIndex(1);
    m_board->tabView()->selectItemAtIndex(0);
    expectFlashes("a tab change");
}

TEST_F(BoardsScreenTest, AResetWhileHiddenRebuildsRowsAndAsksOnlyForTheSpreads) {
    showBoard(false);
    // The list of spreads is asked for even though the board is hidden; it is the one request the
    // hidden board is expected to make. Later counts build on this first one.
    ASSERT_TRUE(pumpUntil([&] { return received(FuturesDesk::kTypeSpreadList) == 1; }));
    const size_t rows = m_board->board().dataSource().size();
    ASSERT_GT(rows, 0u);
    // The first call empties the rows and the second builds them again at once, with no pump in
    // between, so the rows do not wait for the server.
    m_board->willResetSystem();
    EXPECT_TRUE(m_board->board().dataSource().empty());
    m_board->didResetSystem();
    EXPECT_EQ(m_board->board().dataSource().size(), rows);
    ASSERT_TRUE(pumpUntil([&] { return received(FuturesDesk::kTypeSpreadList) == 2; }));
    // Nothing is left to ask later, and what was asked by now has reached the server.
    EXPECT_EQ(OwnerTimers::pendingCount(m_board->view()), 0u) << "an update armed while hidden";
    // A count of zero means little while requests may still be on their way. Once this later
    // request has been read, anything the board queued before it would have been counted too.
    ASSERT_TRUE(passALaterRequest());
    EXPECT_EQ(received(FuturesDesk::kTypeNightStatus), 0u);
    EXPECT_EQ(received(VEZQueryPageSnapShotRequest().type()), 0u) << "no page snapshot";
    EXPECT_TRUE(m_board->subscribeItemCodes().empty()) << "no channel";
}

// Two panels for two venues of the same stock share one holder. Besides the texts, the test covers
// the colour of the name, the click, and a change to a code the panel does not take.
TEST_F(BoardsScreenTest, VenuePanelsShowTheirVenuesLastChangeAndPercent) {
    m_holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    std::string shown;
    for (const auto& [name, code] : std::vector<std::pair<std::string, std::string>>{
             {"券商暗盘", "E9908017"}, {"交易商暗盘", "E8808017"}}) {
        auto panel = std::make_unique<KQMutipMarketDarkPoolVC>(
            m_manager, [&shown](const std::string& venue) { shown = venue; });
        panel->view()->setFixedHeight(25);
        layout->addWidget(panel->view());
        panel->setBrokerName(name);
        panel->onItemChangeWithStockCode(code);
        panel->appear();
        m_panels.push_back(std::move(panel));
    }
    m_holder->resize(320, 50);
    m_holder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holder.get()));
    // A panel shows "--" until it has a quote, so waiting for both to change means both venues
    // have been answered.
    ASSERT_TRUE(pumpUntil([&] {
        return m_panels[0]->valueTextField()->text() != "--" && m_panels[1]->valueTextField()->text() != "--";
    }));
    EXPECT_EQ(m_panels[0]->nameTextField()->text(), QString::fromUtf8("券商暗盘"));
    // Last price, change and percent are parted by runs of exactly six spaces, so three figures
    // have two runs. A longer run would be counted more than once and fail here.
    EXPECT_EQ(m_panels[0]->valueTextField()->text().count("      "), 2)
        << m_panels[0]->valueTextField()->text().toStdString();
    saveShot(*m_holder, "venue-panels");
    const QImage shot = m_holder->grab().toImage();
    const QColor blue = skinColor("g-blue", 0);
    bool found = false;
    // Searches the left part of the upper panel, 120 by 25 pixels, for any point close to the
    // colour. Smoothed letter edges blend with the background, so the match allows a tolerance of
    // 8, and the loops end at the first hit.
    for (int x = 0; x < 120 && !found; ++x) {
        for (int y = 0; y < 25 && !found; ++y)
            found = sameRgb(pixel(shot, x, y), blue, 8);
    }
    EXPECT_TRUE(found) << "the venue's name in g-blue";
    // A click hands the panel's own code to the callback given at construction.
    m_panels[1]->viewClicked();
    EXPECT_EQ(shown, "E8808017");
    // Switching to a code that is not a Hong Kong one changes nothing.
    m_panels[1]->onItemChangeWithStockCode("NAAPL");
    EXPECT_EQ(m_panels[1]->stockCode(), "E8808017");
}

// The grey-market file names its venues in Chinese: the venue panels of a grey-market stock name them in the
// interface's language, the English one included, from the string table.
TEST_F(BoardsScreenTest, VenuePanelsNameTheirVenuesInTheInterfacesLanguage) {
    const auto file = m_dir / "Darkpool.ini";
    // In GB 18030, as the local market writes it.
    const Bytes bytes =
        TextCodec::encode(localmarket::FuturesDesk::darkPoolText(m_today), TextEncoding::GB18030)
            .value_or(Bytes{});
    ASSERT_TRUE(AtomicFile::write(file, bytes));
    // The names are expected in the order in which the file's venues are listed, one case for each
    // language.
    struct Case {
        bool english;
        std::vector<std::string> names;
    };
    const Case cases[] = {{true, {"Broker Grey Market", "Dealer Grey Market"}},
                          {false, {"券商暗盘", "交易商暗盘"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // Lives for one turn of the loop, so the English set-up is gone before the Chinese case
        // begins. It has to exist before the venues are read, since their names are made in the
        // language in force at that moment.
        std::optional<EnglishScreens> english;
        if (c.english)
            english.emplace(m_dir / "resources");
        else
            settings().setLang(AppSetting::kLangSimplifiedChinese);
        KQDarkPool pool;
        pool.readDataFromPath(file.string());
        const auto venues = DarkPoolVenueFeed::venuesOf(pool, "E08017", m_today, m_today);
        std::vector<std::string> shown;
        for (const KQNameValueObject& venue : venues) {
            KQMutipMarketDarkPoolVC panel(m_manager, nullptr);
            panel.setBrokerName(venue.name);
            // A panel of the stock page's right pane: the figures show whole, the name gives way to them.
            panel.valueTextField()->setText(QStringLiteral("7.820      +0.120      +1.56%"));
            // Narrow on purpose: at 250 pixels the name and the figures compete for room. The
            // wider size further down gives the name enough space to show in full.
            panel.view()->resize(250, 25);
            panel.view()->show();
            QApplication::processEvents();
            const QLabel* value = panel.valueTextField();
            // The figures have to fit their label, and the line after checks that the label's
            // right edge stays inside the panel.
            EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->contentsRect().width());
            EXPECT_LE(value->mapTo(panel.view(), QPoint(value->width(), 0)).x(), panel.view()->width());
            const QLabel* name = panel.nameTextField();
            EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
            // The name has to end before the box holding the figures begins, so the two never
            // overlap.
            EXPECT_LE(name->geometry().right(), value->parentWidget()->geometry().left());
            // A name may be shortened to nothing or to a text ending in an ellipsis, and then the
            // tooltip has to carry the full name.
            if (name->text() != QString::fromStdString(venue.name)) {
                EXPECT_TRUE(name->text().isEmpty() || name->text().endsWith(QChar(0x2026)));
                EXPECT_EQ(name->toolTip().toStdString(), venue.name);
            }
            panel.view()->resize(500, 25);
            QApplication::processEvents();
            const QString text = panel.nameTextField()->text();
            // Looks for any Chinese character, so an English panel fails even if only part of its
            // name was left untranslated.
            EXPECT_FALSE(c.english && text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))))
                << text.toStdString();
            shown.push_back(text.toStdString());
        }
        EXPECT_EQ(shown, c.names);
    }
}

TEST_F(BoardsScreenTest, AVenuePanelShowsTheCachedQuoteAtOnceThenTheReply) {
    const std::string code = "E9908017";
    m_holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Both panels get the same code, but neither asks for a quote until appear is called. That
    // leaves the second one blank while the first fills the cache.
    for (int i = 0; i < 2; ++i) {
        auto panel = std::make_unique<KQMutipMarketDarkPoolVC>(m_manager, nullptr);
        panel->view()->setFixedHeight(25);
        layout->addWidget(panel->view());
        panel->onItemChangeWithStockCode(code);
        m_panels.push_back(std::move(panel));
    }
    m_holder->resize(320, 50);
    m_holder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holder.get()));
    const auto pages = [this] { return received(VEZQueryPageSnapShotRequest().type()); };
    m_panels[0]->appear();
    ASSERT_TRUE(pumpUntil([&] { return m_panels[0]->valueTextField()->text() != "--"; }));
    // The cache holds the venue's quote now: a second panel shows it before its own request is answered.
    m_quotes->stop();
    ASSERT_TRUE(pumpUntil([&] { return received(VEZQueryPageSnapShotRequest().type()) > 0; }));
    // Settled once the first panel shows what the cache holds: a push or reply still on its way fills the
    // cached record after the quotes stop.
    QString cached;
    // The expected text is made again from the cache on each turn, so the value kept at the end is
    // the one the first panel really shows. A price of 0 counts as a record not yet filled.
    ASSERT_TRUE(pumpUntil([&] {
        const auto quote = SecurityQuote::cachedOf(*m_manager, code);
        if (!quote || quote->nominal == 0) return false;
        cached = QString::fromStdString(
            DarkPoolVenueFeed::textOf(code, quote->nominal, quote->change, quote->changePercent));
        return m_panels[0]->valueTextField()->text() == cached;
    }));
    // Noted before the second panel appears, so that its own request can be told apart from those
    // the first has sent.
    const size_t asked = pages();
    m_panels[1]->appear();
    // Nothing has been pumped since appear, so no reply can have been handled and the text can
    // come only from the cache.
    EXPECT_EQ(m_panels[1]->valueTextField()->text(), cached) << "at once, without a turn of the main thread";
    ASSERT_TRUE(pumpUntil([&] { return pages() > asked; })) << "and it asks all the same";
}

TEST_F(BoardsScreenTest, AVenuePanelFlashesWhenItsPriceMovesNotOnEveryDisplay) {
    // A clock of its own, apart from the one pumpUntil moves, so flash times change only where
    // this test advances it.
    const auto clock = std::make_shared<ManualClock>();
    OwnerTimers::setClock(clock);
    struct ClockBack {
        ~ClockBack() { OwnerTimers::setClock(nullptr); }
    } back;
    m_holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto panel = std::make_unique<KQMutipMarketDarkPoolVC>(m_manager, nullptr);
    layout->addWidget(panel->view());
    // The panel has a code but appear is not called, so the prices come from the direct calls to
    // show below and the sequence is fully known.
    panel->onItemChangeWithStockCode("E9908017");
    m_holder->resize(320, 25);
    m_holder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holder.get()));
    DarkPoolValueView* value = panel->valueView();
    // Asks the flash itself at the test clock's time, so no repaint is needed to know whether it
    // runs.
    const auto running = [&] { return value->flash().isRunning(clock->now()); };
    // The value view's corner, left of its text: the flash colour or the panel's background.
    const auto corner = [&] {
        QApplication::processEvents();
        return pixel(m_holder->grab().toImage(), value->x() + 1, value->y() + 1);
    };
    const QColor background = corner();

    // A flash needs an earlier price to compare with. The first 12.5 has none, the second is
    // equal, and 12.6 is the first real move, a rise.
    panel->feed().show(12.5f, 0.1f, 0.8f);
    EXPECT_FALSE(running()) << "the first price after a change of code";
    panel->feed().show(12.5f, 0.1f, 0.8f);
    EXPECT_FALSE(running()) << "the same price again";
    panel->feed().show(12.6f, 0.2f, 1.6f);
    ASSERT_TRUE(running()) << "a higher price";
    EXPECT_EQ(value->flash().toColor(), KQBaseView::riseColor());
    // Kept so that the later check can tell a flash that simply went on from one that was started
    // again.
    const auto started = value->flash().startTime();
    clock->advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(sameRgb(corner(), background)) << "the flash at its height";
    panel->feed().show(12.6f, 0.2f, 1.6f);
    EXPECT_TRUE(running() && value->flash().startTime() == started) << "an unchanged price leaves it running";
    // 400 ms have passed already, so this brings the flash to 900 ms, by which time it has ended.
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_FALSE(running());
    EXPECT_TRUE(sameRgb(corner(), background)) << "over";
    panel->feed().show(12.6f, 0.2f, 1.6f);
    EXPECT_FALSE(running());
    panel->feed().show(12.4f, 0.0f, 0.0f);
    ASSERT_TRUE(running()) << "a lower price";
    EXPECT_EQ(value->flash().toColor(), KQBaseView::fallColor());
    // The fall to 12.4 is still flashing after 300 ms when the price rises to 12.5. The flash then
    // starts again from the present moment and takes the rise colour instead of keeping the old
    // one.
    clock->advance(std::chrono::milliseconds(300));
    panel->feed().show(12.5f, 0.0f, 0.0f);
    EXPECT_EQ(value->flash().startTime(), clock->now()) << "a move during a flash starts it over";
    EXPECT_EQ(value->flash().toColor(), KQBaseView::riseColor());
    panel->setBrokerName("");
    EXPECT_EQ(panel->nameTextField()->text(), "--") << "a venue without a name";
    m_panels.push_back(std::move(panel));
}

// Goes through a lost link and a reset in the order in which the notices are posted. Opening and
// closing a channel use the same request type, so the steps are told apart by the count alone: 1
// after opening, 2 after closing, 3 after opening again.
TEST_F(BoardsScreenTest, AVenuePanelClosesOnALostLinkAndEmptiesAndRefillsOnAReset) {
    // A separate notification centre means that the notices below reach the panel without also
    // reaching the manager, which listens on the fixture's own centre. The real connection
    // therefore stays up and can carry the requests.
    const auto center = NotificationCenter::create();
    m_holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto panel = std::make_unique<KQMutipMarketDarkPoolVC>(m_manager, nullptr);
    panel->setNotificationCenter(center.get());
    layout->addWidget(panel->view());
    panel->onItemChangeWithStockCode("E9908017");
    m_holder->resize(320, 25);
    m_holder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_holder.get()));
    panel->appear();
    QLabel* value = panel->valueTextField();
    ASSERT_TRUE(pumpUntil([&] { return value->text() != "--"; }));
    const auto channels = [this] { return received(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel); };
    const auto pages = [this] { return received(VEZQueryPageSnapShotRequest().type()); };
    // The panel's open request is the link's only channel request so far.
    ASSERT_TRUE(pumpUntil([&] { return channels() == 1; }));
    const size_t opened = 1;

    center->post(std::string(kNotificationDidDisconnect));
    ASSERT_TRUE(pumpUntil([&] { return channels() == opened + 1; })) << "the channel closes";
    center->post(std::string(kNotificationWillResetSystem));
    EXPECT_EQ(value->text(), "--") << "a reset empties the panel";
    // Taken between the two reset notices, so a higher count later shows that the second notice
    // led to a new request.
    const size_t asked = pages();
    center->post(std::string(kNotificationDidResetSystem));
    // Both halves are needed: the count proves that the panel asked again, and the text proves
    // that the answer filled it after it had been emptied.
    ASSERT_TRUE(pumpUntil([&] { return pages() > asked && value->text() != "--"; })) << "and asks again";
    EXPECT_TRUE(pumpUntil([&] { return channels() == opened + 2; })) << "its channel open again";
    m_panels.push_back(std::move(panel));
}

// The board and the venue panel made without their port are refused at once, rather than bound to a global.
TEST(BoardsWithoutAPort, AreRefused) {
    // Both constructors are called with nothing filled in, so the refusal has to come from the
    // constructor itself and not from a later call to show or appear.
    EXPECT_THROW(KQQiZhiViewController(KQQiZhiViewController::Environment{}), std::invalid_argument);
    EXPECT_THROW(KQMutipMarketDarkPoolVC(nullptr, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace kq::test
