/*
 * Runs the warrant and CBBC pages end to end against a market data server started by the test,
 * then reads back what the widgets show and the feeds hold. SetUp builds one universe and feeds it
 * to the files on disk, the quote desk behind the server and the market group in the client's
 * cache, so that both sides know the same codes. A test opens a page, pumps Qt events, the main
 * queue and a manual clock until a condition holds, and then acts on the widgets. TearDown undoes
 * this from the client side inwards: page, link, manager, then server.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "features/warrant/ui/VQSearchCorrectStockBullBearViewController.h"
#include "features/warrant/ui/VQWarrantCorrectStockView.h"
#include "features/warrant/ui/VQWarrantRelatedStockView.h"
#include "features/warrant/ui/VQWarrantSearchTableView.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "features/warrant/ui/WarrantFeatureViewController.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/WarrantsAnlyOpt.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "ui/Panel.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <functional>

namespace kq {
namespace {

using namespace std::chrono_literals;

// Both pages of the specialty area against the local market: the header and the list fill and go live.
class WarrantPagesMarketTest : public test::ScreenTest {
protected:
    // The steps depend on each other: the universe is complete before it is written out or quoted,
    // the client's files are in place before the cache loads them, and the server has started
    // before the login. A failed ASSERT leaves SetUp at that point with the later members still
    // null, and TearDown still runs.
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        localmarket::RelatedWarrants::addTo(*m_universe);
        localmarket::WarrantDesk::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        // The group file goes straight to the path where FileManager looks for the unzipped copy,
        // so it is there when loadFile() runs below. The folder is created first because the test
        // starts in a fresh data directory.
        const auto groupPath = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        ASSERT_TRUE(groupPath);
        std::filesystem::create_directories(std::filesystem::path(*groupPath).parent_path());
        ASSERT_TRUE(AtomicFile::write(*groupPath, localmarket::DataRootWriter::groupFile(*m_universe)));
        // And its copy of the CBBC extension file, whose lines are the same in ASCII and GB 18030.
        const auto extPath = FileManager::getUnZipFilePathWithFileName(kDataFileGroupsMngExt);
        ASSERT_TRUE(extPath);
        // Both sources add securities to the universe, so the one extension file carries the lines
        // of both, joined end to end.
        const std::string ext = localmarket::KeyFigureSecurities::extensionFile(*m_universe) +
                                localmarket::WarrantDesk::extensionFile();
        ASSERT_TRUE(AtomicFile::write(*extPath, Bytes(ext.begin(), ext.end())));
        // Shares the hours object that dated the files above, so that quotes and files agree on
        // the trading day.
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_manager->cacheManager()->loadFile();
        auto group = std::make_shared<CMarketGroup>();
        // Filled by hand with the Hong Kong securities alone, each with a new CStock. Securities
        // of other exchanges in the universe are passed over.
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const auto& security : m_universe->securities()) {
            if (security.exchange == localmarket::SecurityUniverse::Exchange::HongKong) {
                group->findMarketWithType('E')->addToStockCopyFromStock(security.code, CStock::create());
            }
        }
        // Handed over once filled, and after loadFile(), so that the pages start from this group.
        m_manager->cacheManager()->setMarketGroup(group);
        // File transfers and the cache's own requests go out through the proxy, as in the terminal.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        // The login needs both ends to make progress, so it borrows pump() for its waits, with the
        // manual clock moving. An empty result stops SetUp and the text in error says why.
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "warrant-pages", [this](const auto& p) { return pump(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        // The page goes first because its feeds work through the manager. The proxy is shared by
        // the whole process and would otherwise carry this test's manager into the next one.
        m_page.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        // These null checks serve a SetUp that stopped early, for instance because a file could
        // not be written.
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        ScreenTest::TearDown();
    }
    // Moves the manual clock while it waits (the send queue paces keyed requests on it), unless a file
    // transfer is awaited: its time-out counts on the same clock.
    bool pump(const std::function<bool()>& done, bool moveClock = true) {
        // The deadline is real time, because the manual clock jumps a second per round: a wait of
        // 100 rounds moves it 100 seconds while little real time passes. The condition is tested
        // before the deadline, so one that already holds succeeds without pumping anything.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(done, 1ms);
            if (moveClock) m_clock->advance(1s);
        }
        return true;
    }
    // The new page is built before the old one is destroyed, so for a moment two exist when a test
    // opens pages in a loop. The reference returned lasts until the next call or TearDown; take a
    // new one each round.
    WarrantFeatureViewController& open(int type) {
        m_page = std::make_unique<WarrantFeatureViewController>(type, m_manager);
        QWidget* view = m_page->view();
        // The width matters to the English header test, which needs the columns to run past the
        // page.
        view->resize(1200, 560);
        // Shown, the page plays.
        view->show();
        return *m_page;
    }
    // True once the header has its snapshot and the first row has one. The other rows may still be
    // without theirs, so a test that needs the whole list priced waits on its own condition. The
    // check for an empty list must come before front().
    bool live(WarrantFeatureViewController& page) const {
        const auto& rows = page.relatedStockView()->feed()->rows().rows();
        return page.corrStockView()->feed()->model()->snapShot() && !rows.empty() && rows.front()->snapShot();
    }

    // Declared before the desk and the server built from it, so it is destroyed after them.
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<WarrantFeatureViewController> m_page;
    // These send the client's data and cache folders into the test's own directory. They are set
    // while the fixture is constructed, before SetUp() asks FileManager for paths, and they need
    // m_dir to be ready by then.
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").string().c_str()};
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").string().c_str()};
};

// One page goes through several stages in order: opening, history, a narrower query, hiding. Each
// starts from the state the last one left, so a new stage belongs where its starting state holds.
TEST_F(WarrantPagesMarketTest, WarrantPageOpensOnTheIndexWithHeaderAndLiveList) {
    auto& page = open(VQWarrantSearchView::kWarrantType);
    ASSERT_TRUE(pump([&] { return live(page); }));
    EXPECT_EQ(page.corrStockView()->feed()->stockCode(), "EHSI");
    EXPECT_EQ(page.relatedStockView()->tableView()->columnCount(), 24);
    // The expected count comes from the desk and not from a literal. With six warrants, the title
    // would have to end in (1/6) and the table would have six rows.
    const auto warrants = localmarket::WarrantDesk::warrantsOf("EHSI");
    EXPECT_EQ(page.relatedStockView()->titleLabel()->text().toStdString(),
              "相关认股证(1/" + std::to_string(warrants.size()) + ")");
    EXPECT_EQ(page.relatedStockView()->tableView()->rowCount(), static_cast<int>(warrants.size()));
    EXPECT_EQ(page.corrStockView()->tableView()->columnCount(), 16);
    // Priced on the index's level: every warrant shows its implied volatility.
    ASSERT_TRUE(pump([&] {
        // A row with no terms yet, or with "--" for its volatility, keeps the wait going. An empty
        // list would pass here at once, but live() has already ruled that out.
        for (const auto& row : page.relatedStockView()->feed()->rows().rows()) {
            if (!row->warrantInfo() || row->warrantInfo()->strImplieVolitility() == "--") return false;
        }
        return true;
    }));
    test::saveShot(*page.view(), "warrant-page");

    // A "detail" cell opens the terms panel; the contract's history file is fetched once and fills it.
    page.cellAction(page.relatedStockView()->feed()->rows().rows().front());
    ASSERT_TRUE(page.termsWindow());
    EXPECT_TRUE(page.termsWindow()->isVisible());
    // The false keeps the manual clock still: at a second per round the transfer would soon reach
    // its time-out. A date other than 0 shows that the history has arrived.
    ASSERT_TRUE(pump([&] { return page.lastDate() != 0; }, false));
    test::saveShot(*page.termsWindow(), "warrant-terms-with-history");
    page.termsWindow()->hide();

    // Unticking the puts and querying lists the calls only.
    page.searchView()->checkBox2()->button()->setSelected(false);
    page.searchView()->queryActionWithStockCode("EHSI");
    // The list was already live before the query, so live() alone would succeed on the old rows.
    // Asking for exactly three rows makes the wait last until the calls have replaced them.
    ASSERT_TRUE(pump([&] {
        const auto& rows = page.relatedStockView()->feed()->rows().rows();
        return !rows.empty() && rows.front()->snapShot() && rows.size() == 3;
    }));
    for (const auto& row : page.relatedStockView()->feed()->rows().rows()) {
        EXPECT_EQ(row->warrantInfo()->isGouOrBull(), 1) << row->stockCode();
    }
    // Hidden: nothing keeps running.
    page.view()->hide();
    // Checked with no pumping in between, so hiding the view has to stop both feeds and drop the
    // subscriptions before hide() returns.
    EXPECT_FALSE(page.corrStockView()->feed()->isPolling());
    EXPECT_FALSE(page.relatedStockView()->feed()->isTimerRunning());
    EXPECT_TRUE(page.relatedStockView()->feed()->subscribeItemCodes().empty());
}

// The underlying's header has no scrollers: in English, whose columns run wider than the page, its one row
// still shows whole instead of under a scroll bar.
TEST_F(WarrantPagesMarketTest, InEnglishTheUnderlyingsRowShowsWholeWithNoScroller) {
    // Has to exist before open(), so that the page builds its columns with the English titles.
    const test::EnglishScreens english(m_dir / "resources");
    for (const int type : {VQWarrantSearchView::kWarrantType, VQWarrantSearchView::kBullBearType}) {
        SCOPED_TRACE(type);
        auto& page = open(type);
        // Only the layout is measured, so one pass of events is enough and no quotes are awaited.
        QApplication::processEvents();
        QTableWidget* table = page.corrStockView()->tableView();
        int columns = 0;
        for (int i = 0; i < table->columnCount(); ++i)
            columns += table->columnWidth(i);
        // Makes sure the case is a real one: if the columns fitted the page, no scroll bar would
        // be wanted and the checks below would prove nothing.
        EXPECT_GT(columns, table->viewport()->width()) << "the English columns run past the page";
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        // Whole but for the grid line under it.
        const QRect row = table->visualRect(table->model()->index(0, 0));
        // The part of the row inside the viewport may fall short by one pixel: a row 30 high
        // passes with 29 showing and fails with 28.
        EXPECT_GE(row.intersected(table->viewport()->rect()).height(), row.height() - 1);
    }
}

// In English the titles run wider than the Chinese widths: each column widens within its maximum to hold its
// title whole, and one wider still shows its start with "…" within the column and its whole title as the tip.
TEST_F(WarrantPagesMarketTest, InEnglishTheColumnTitlesShowWholeOrLoseTheirEnd) {
    const test::EnglishScreens english(m_dir / "resources");
    for (const int type : {VQWarrantSearchView::kWarrantType, VQWarrantSearchView::kBullBearType}) {
        auto& page = open(type);
        QApplication::processEvents();
        // Pairs each table with the identifiers its columns were made from, in the same order, so
        // that column i answers to identifier i. The pointers rely on these functions returning
        // references to lists that outlive the loop.
        const std::pair<QTableWidget*, const std::vector<std::string>*> tables[] = {
            {page.corrStockView()->tableView(), &VQWarrantColumns::corrStockIdentifiersOfPage(type)},
            {page.relatedStockView()->tableView(), &VQWarrantColumns::relatedStockIdentifiersOfPage(type)}};
        for (const auto& [table, ids] : tables) {
            ASSERT_EQ(table->columnCount(), static_cast<int>(ids->size()));
            const QHeaderView* header = table->horizontalHeader();
            EXPECT_EQ(header->textElideMode(), Qt::ElideRight);
            // The style pads the title by this much, so the text has less room than the column's
            // full width.
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < table->columnCount(); ++i) {
                const QString title = table->horizontalHeaderItem(i)->text();
                SCOPED_TRACE(type);
                SCOPED_TRACE(title.toStdString());
                const auto column = VQWarrantColumns::columnWithIndentifier((*ids)[static_cast<size_t>(i)]);
                ASSERT_TRUE(column);
                EXPECT_LE(table->columnWidth(i), column->maxWidth);
                EXPECT_TRUE(test::showsWhole(header->fontMetrics(), title, table->columnWidth(i), margin))
                    << "the title drawn fits its column";
                const QString whole = QString::fromStdString(column->title);
                if (title != whole) {
                    // A title may be shortened only after its column has used all the width it is
                    // allowed.
                    EXPECT_EQ(table->columnWidth(i), column->maxWidth)
                        << "only a column at its maximum loses its end";
                    // The ellipsis is a single character, so chopped(1) removes exactly it: "Days
                    // to Matu…" leaves "Days to Matu", which must be the start of the full title.
                    // This catches a title cut at its front.
                    EXPECT_TRUE(title.endsWith(QChar(0x2026)));
                    EXPECT_TRUE(whole.startsWith(title.chopped(1)));
                    EXPECT_EQ(table->horizontalHeaderItem(i)->toolTip(), whole);
                }
            }
        }
    }
}

TEST_F(WarrantPagesMarketTest, CbbcPageListsItsContractsInItsColumns) {
    auto& page = open(VQWarrantSearchView::kBullBearType);
    ASSERT_TRUE(pump([&] { return live(page); }));
    EXPECT_EQ(page.relatedStockView()->tableView()->columnCount(), 27);
    EXPECT_EQ(page.corrStockView()->identifierArray().back(), "nxcj");
    // Every contract is a bull or a bear with its call price, from the extension file.
    for (const auto& row : page.relatedStockView()->feed()->rows().rows()) {
        // Fatal, unlike the checks after it, because the terms are read through this pointer next.
        ASSERT_TRUE(row->warrantInfo()) << row->stockCode();
        const auto* terms = row->warrantInfo()->getWarrantInfo();
        EXPECT_TRUE(terms->sBullBear == 1 || terms->sBullBear == 2) << row->stockCode();
        EXPECT_GT(terms->fSHJ, 0) << row->stockCode();
    }
    // Compares only the start of the title, up to the slash; the number of contracts is left open
    // here.
    EXPECT_NE(page.relatedStockView()->titleLabel()->text().toStdString().find("相关牛熊证(1/"),
              std::string::npos);
    test::saveShot(*page.view(), "cbbc-page");
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// Follows a condition search from the dialog to the page: what the dialog offers, what it sends,
// and how the header, the bar and the list take up the answer.
TEST_F(WarrantPagesMarketTest, CbbcSearchReplacesTheListWithExactlyTheCodesFound) {
    auto& page = open(VQWarrantSearchView::kBullBearType);
    ASSERT_TRUE(pump([&] { return live(page); }));
    page.searchButtonAction();
    auto* dialog = page.searchDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type(), VQSearchCorrectStockViewController::kBullBearType);
    EXPECT_EQ(dialog->rengourenguButton()->currentText().toStdString(), "牛证/熊证");
    // The CBBC dialog has a field for the call price and none for volatility; a range the dialog
    // lacks gives null.
    EXPECT_TRUE(dialog->rangeField(WarrantSearchConditions::Range::CallPrice, false));
    EXPECT_FALSE(dialog->rangeField(WarrantSearchConditions::Range::Volatility, false));
    test::saveShot(*dialog, "cbbc-search-dialog");
    // Bears only, on the underlying the dialog offers last.
    dialog->rengourenguButton()->setCurrentIndex(2);
    // Read before confirming, so that the header and the bar are later compared with the choice as
    // it stood when the search went out.
    const auto chosen = dialog->query().model()->stockCode().value_or("");
    dialog->confirmAction();
    // Confirm is off from the moment the search starts, which stops a second one from overlapping
    // it. The answer closes the panel and turns the button on again.
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    ASSERT_TRUE(pump([&] { return !page.searchPanel()->isVisible(); }));
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    const auto& opt = dialog->query().conditions().warrantsAnlyOpt();
    // The request as sent: entry 2 of the box became flag 2, and the lower call price, left blank,
    // went out as the "no lower bound" constant and not as zero.
    EXPECT_EQ(opt.cWarrantType, 'N');
    EXPECT_EQ(opt.flagCallPut, 2);
    EXPECT_EQ(opt.fShj1, WarrantsAnlyOpt::kNoLowerBound);
    // The search has already chosen between bulls and bears, so the list must show what was found
    // without narrowing it again.
    EXPECT_EQ(page.relatedStockView()->feed()->rows().filter(), WarrantRelatedRows::kBoth);
    EXPECT_EQ(page.corrStockView()->feed()->stockCode(), chosen);
    // The bar names the underlying searched.
    EXPECT_EQ(page.searchView()->popUpButton2()->text().toStdString(),
              dialog->query().model()->description().value_or(""));
    EXPECT_EQ(page.searchView()->selectedModel()->stockCode(), chosen);
    for (const auto& code : page.codes()) {
        // Compares the market letter and the first two digits: a code such as E66001 gives "E66".
        EXPECT_EQ(code.substr(0, 3), "E66") << code;
    }
}

// A condition search on another underlying than the bar's: the header, the list and the bar's field all name
// the underlying searched, on the warrant page and on the CBBC page alike.
TEST_F(WarrantPagesMarketTest, TheBarNamesTheUnderlyingOfAConditionSearch) {
    for (const int type : {VQWarrantSearchView::kWarrantType, VQWarrantSearchView::kBullBearType}) {
        SCOPED_TRACE(type);
        auto& page = open(type);
        ASSERT_TRUE(pump([&] { return live(page); }));
        // Fixes the starting point. Since the bar begins on the index, finding E00700 there later
        // proves that the search moved it.
        ASSERT_EQ(page.searchView()->selectedModel()->stockCode(), std::optional<std::string>("EHSI"));
        page.searchButtonAction();
        auto* dialog = page.searchDialog();
        ASSERT_TRUE(dialog);
        const auto tencent = dialog->weakTableView()->modelOfStockCode("E00700");
        ASSERT_TRUE(tencent);
        // Stands in for picking the row in the dialog's list of underlyings.
        dialog->didSelectedModel(*tencent);
        dialog->confirmAction();
        ASSERT_TRUE(pump([&] { return !page.searchPanel()->isVisible(); }));
        EXPECT_EQ(page.corrStockView()->feed()->stockCode(), "E00700");
        EXPECT_EQ(page.searchView()->popUpButton2()->text().toStdString(),
                  tencent->description().value_or(""));
        // The comparison above would also hold if both texts were empty, so this one insists that
        // the code can be seen.
        EXPECT_NE(page.searchView()->popUpButton2()->text().indexOf(QStringLiteral("00700")), -1);
        EXPECT_EQ(page.searchView()->selectedModel()->stockCode(), std::optional<std::string>("E00700"));
        test::saveShot(*page.view(), type == VQWarrantSearchView::kWarrantType ? "warrant-search-00700"
                                                                               : "cbbc-search-00700");
    }
}

TEST_F(WarrantPagesMarketTest, LinkLossStopsThePageAndReLoginPlaysItOnScreen) {
    // The page listens on a centre of its own, apart from the manager's m_center. Notices posted
    // here reach the page while the real link stays up, so it has a working service to play from
    // again.
    const auto center = NotificationCenter::create();
    m_page = std::make_unique<WarrantFeatureViewController>(VQWarrantSearchView::kWarrantType, m_manager);
    m_page->setNotificationCenter(center.get());
    auto& page = *m_page;
    page.view()->resize(1200, 560);
    page.view()->show();
    const auto header = page.corrStockView()->feed();
    const auto list = page.relatedStockView()->feed();
    // live() looks only at data, which may outlast a stop, so polling and subscriptions are asked
    // about as well.
    const auto going = [&] {
        return live(page) && header->isPolling() && !list->subscribeItemCodes().empty();
    };
    ASSERT_TRUE(pump(going));
    // This is more than the opposite of going: one idle feed is enough to make going false, while
    // stopped needs both idle.
    const auto stopped = [&] { return !header->isPolling() && list->subscribeItemCodes().empty(); };
    center->post(std::string(kNotificationDidDisconnect));
    // Stopping is expected within post() itself, so nothing is pumped first. Playing again needs
    // answers from the server and is waited for.
    EXPECT_TRUE(stopped());
    center->post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(pump(going));
    // The day's reset stops the page, cleans it, and plays it again after.
    center->post(std::string(kNotificationWillResetSystem));
    EXPECT_TRUE(stopped());
    center->post(std::string(kNotificationDidResetSystem));
    ASSERT_TRUE(pump(going));
    // Off screen, a re-login leaves the page stopped.
    page.view()->hide();
    EXPECT_TRUE(stopped());
    center->post(std::string(kNotificationDidReLogin));
    // What the re-login set going has run by now.
    kq::test::drainMainQueue();
    EXPECT_TRUE(stopped());
}

// The callback receives the whole list and an index into it, and the test follows that index back
// to the row that was clicked or selected. An index of -1 means nothing was opened.
TEST_F(WarrantPagesMarketTest, DoubleClickOrReturnOpensTheRowsOwnSecurity) {
    std::vector<std::shared_ptr<SnapShotInternet>> opened;
    int64_t at = -1;
    m_page = std::make_unique<WarrantFeatureViewController>(VQWarrantSearchView::kWarrantType, m_manager);
    m_page->setOpenStock([&](const std::vector<std::shared_ptr<SnapShotInternet>>& rows, int64_t index) {
        opened = rows;
        at = index;
    });
    auto& page = *m_page;
    page.view()->resize(1200, 560);
    page.view()->show();
    // A reference to the feed's own rows, so the wait below sees the list as it fills.
    const auto& rows = page.relatedStockView()->feed()->rows().rows();
    ASSERT_TRUE(pump([&] {
        // Row 2 is clicked below, so at least three rows are needed. The rows also need their
        // snapshots, since snapshots are what the callback is given.
        return rows.size() > 2 &&
               std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r->snapShot(); });
    }));
    auto* table = page.relatedStockView()->tableView();
    const QPoint cell = table->visualRect(table->model()->index(2, 2)).center();
    // A double click as the window system gives it: a click, then the second press as a double click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    // Fatal, because -1 cast to size_t would index far outside the list.
    ASSERT_GE(at, 0);
    ASSERT_LT(static_cast<size_t>(at), opened.size());
    EXPECT_EQ(opened.size(), rows.size());
    EXPECT_EQ(opened[static_cast<size_t>(at)]->itemCode(), rows[2]->stockCode());
    // Return opens the selected row; with none selected it does nothing.
    at = -1;
    // The double click left row 2 selected. Clearing the selection does not move the current cell,
    // so this shows that Return goes by the selection and not by the current cell.
    table->clearSelection();
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(at, -1);
    table->selectRow(1);
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_GE(at, 0);
    EXPECT_EQ(opened[static_cast<size_t>(at)]->itemCode(), rows[1]->stockCode());
}

TEST_F(WarrantPagesMarketTest, FocusGivesTheKeyboardToTheList) {
    auto& page = open(VQWarrantSearchView::kWarrantType);
    QWidget* window = page.view()->window();
    page.focus(window);
    // Asks the window for its own focus widget, which is remembered even when the window is not
    // the active one, so the result does not depend on the desktop.
    EXPECT_EQ(window->focusWidget(), page.relatedStockView()->tableView());
    // Another window's focus is not the page's to give.
    QWidget other;
    // A window that does not contain the page must be left untouched, with no focus widget at all.
    page.focus(&other);
    EXPECT_EQ(other.focusWidget(), nullptr);
}

// Each time the page's window comes forward the list takes the keyboard; a page off screen leaves the focus
// where it is.
TEST_F(WarrantPagesMarketTest, TheListTakesTheKeyboardWhenItsWindowComesForward) {
    auto& page = open(VQWarrantSearchView::kWarrantType);
    // The page as a tab of a window that holds other controls.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* elsewhere = new QLineEdit(&host);
    layout->addWidget(elsewhere);
    layout->addWidget(page.view());
    host.show();
    // Moving the view into the layout gave it a new parent, and Qt hides a widget when its parent
    // changes, so it is shown again.
    page.view()->show();
    QWidget* window = &host;
    QWidget* table = page.relatedStockView()->tableView();
    const auto comeForward = [&] {
        // The event is delivered directly, so the test does not need the window system to activate
        // anything, and it has been handled by the time sendEvent() returns.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
    };
    // The second round shows that the list takes the keyboard on each return and not just the
    // first time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        elsewhere->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(window->focusWidget(), elsewhere);
        comeForward();
        EXPECT_EQ(window->focusWidget(), table);
    }
    page.view()->hide();
    // Focus is set again after hiding the page, so that the last check starts from a known place.
    elsewhere->setFocus(Qt::OtherFocusReason);
    comeForward();
    EXPECT_EQ(window->focusWidget(), elsewhere);
}

TEST_F(WarrantPagesMarketTest, UnansweredSearchGivesConfirmBackAfterItsTimeOut) {
    // A service with no link: the search goes nowhere.
    auto silent = KQRDSDataManager::create(m_clock, m_center);
    VQSearchCorrectStockBullBearViewController dialog(silent, {});
    dialog.addItems({{"EHSI", "恒生指数"}});
    dialog.setSearchTimeout(50ms);
    dialog.show();
    dialog.confirmAction();
    ASSERT_FALSE(dialog.confirmButton()->isEnabled());
    // The time-out has to run on real time, since nothing advances m_clock during this wait. The
    // 20 seconds are only an upper limit for a slow machine.
    EXPECT_TRUE(test::pumpEventsUntil([&] { return dialog.confirmButton()->isEnabled(); }, 20s));
    EXPECT_TRUE(dialog.tipLabel()->isVisible());
    EXPECT_FALSE(dialog.query().isSearching());
    // Closing during a search and reopening starts idle too.
    dialog.setSearchTimeout(std::chrono::hours(1));
    dialog.confirmAction();
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    dialog.hide();
    dialog.show();
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    // The tip left by the earlier time-out must not greet the user on reopening.
    EXPECT_FALSE(dialog.tipLabel()->isVisible());
}

}  // namespace
}  // namespace kq
