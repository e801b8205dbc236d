/*
 * Drives the plate screens and their tables, mostly against the local market's server. A chosen
 * tab makes the screen ask for the group's block list; the first block of the answer is selected,
 * and the stocks table asks for that block's members. The tests follow this path by reading each
 * query's last request at once and then pumping until the rows arrive. Cell and layout cases use a
 * lighter fixture without a server and feed the tables by hand. Switches such as whether the
 * market trades are hooks that read the fixture's members.
 */
#include "features/marketoverview/ui/KQPlateBlokerViewController.h"
#include "features/marketoverview/ui/KQPlateViewController.h"
#include "features/marketoverview/ui/KQPlate_BlokerViewController.h"
#include "features/marketoverview/ui/KQPlate_StocksViewController.h"
#include "features/marketoverview/ui/KQStockIndustryViewController.h"
#include "features/marketoverview/ui/KQStockOfIndustryViewController.h"

#include "EnglishScreens.h"
#include "OverviewMarketTest.h"
#include "ScreenTest.h"
#include "features/marketoverview/core/PlateTables.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/Preferences.h"
#include "localmarket/PlateDesk.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "platform/AtomicFile.h"
#include "support/QuietPort.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/QuoteTableView.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The plates screen against the local market's block indices and block pages, with the sector tree and the
// block indices of the same data root loaded.
class PlatesScreenTest : public OverviewMarketTest {
protected:
    void SetUp() override {
        OverviewMarketTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would use a manager that may not have been made.
        if (HasFatalFailure()) return;
        m_manager->blockTree().readBlockFileFromPath(m_dir / "root" / "block");
        const auto file = AtomicFile::readAll(m_dir / "root" / "Data/Base/BlockIndex.def");
        ASSERT_TRUE(file);
        // The rows of the index file go into the securities table, from which the concept blocks
        // get their names.
        for (auto& row : StockBaseInfroManager::blockIndexRows(*file))
            m_manager->referenceTables().securities->insertStockBaseInfo(std::move(row));
    }
    // The base TearDown calls this before it cuts the link and drops the manager, so the screen
    // never outlives the port it was given.
    void endScreens() override { m_screen.reset(); }

    // `hooked`: the test says whether the market trades; otherwise the tables' market data does.
    void showScreen(bool hooked = true) {
        KQPlateViewController::Environment environment;
        environment.port = m_manager;
        // With no isOpenMarket hook set, the stocks table judges by the market's own clock, which
        // a test can set through marketOfIndex().
        if (hooked) {
            environment.stocks.isOpenMarket = [this](const std::string& code) {
                m_asked.push_back(code);
                return m_open;
            };
        }
        // Reads m_denied at the time of the call, so a test can change it while the screen is up
        // and then read the cells again.
        environment.stocks.hasChannelPermission = [this](const std::string& code) {
            return code != m_denied;
        };
        environment.stocks.openStock = [this](const KQStockIndustryViewController::Rows& rows,
                                              int64_t index) {
            m_opened = rows[static_cast<size_t>(index)]->itemCode();
        };
        m_screen = std::make_unique<KQPlateViewController>(std::move(environment));
        m_screen->view()->resize(1200, 700);
        m_screen->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen->view()));
    }
    KQPlate_BlokerViewController& blocks() { return *m_screen->split()->blockList(); }
    KQStockIndustryViewController& stocks() { return *m_screen->split()->stocks(); }

    // The block indices the desk lists for a group.
    std::vector<localmarket::PlateDesk::Entry> entriesOf(std::string_view group) const {
        // The expected lists come from the same universe the server's quote desk was made from, so
        // the tests hold no fixed block counts.
        std::vector<localmarket::PlateDesk::Entry> out;
        for (auto& entry : localmarket::PlateDesk::entries(*m_universe)) {
            if (entry.className == group) out.push_back(entry);
        }
        return out;
    }
    // The block list shows `count` blocks of `group`, and the stocks table the first block's first page.
    bool showsGroup(std::string_view group, size_t count) {
        // Looks at the block list alone; stocksFilled() is the check for the stocks. The count is
        // not enough by itself, as the rows of the tab before could happen to be as many, so each
        // row's group is compared too.
        const auto& rows = blocks().rows();
        if (rows.size() != count) return false;
        for (const auto& row : rows) {
            if (row->Market_request() != group) return false;
        }
        return true;
    }
    // Rows can stand in the table before their data has come, with empty codes. Only the window
    // from row 0 is looked at, since rows beyond the first page have not been asked for.
    bool stocksFilled() {
        const auto& rows = stocks().rows();
        if (rows.empty()) return false;
        const auto window = PlateTables::windowOf(0, stocks().pageNmuber(), stocks().saveArray().size());
        for (int16_t at = 0; at < window.count; ++at) {
            if (rows[static_cast<size_t>(at)]->itemCode().empty()) return false;
        }
        return true;
    }

    // The server answers in order: once a copy of a table's last request is answered, so is the table's.
    bool answered(const std::shared_ptr<VEZQueryPageSnapShotRequest>& request) {
        // A copy with a sender of its own leaves the table's request as it was, so the table still
        // takes its own answer.
        auto copy = std::make_shared<VEZQueryPageSnapShotRequest>(*request);
        auto sender = std::make_shared<int>(0);
        bool heard = false;
        // The handler writes to `heard` by reference. Being declared after it, `replies` is
        // destroyed first.
        const auto replies =
            requestReplies(m_manager, copy, std::string(), sender, [&](const QuoteUpdate& update) {
                // Once true it stays true, whatever updates follow.
                heard = heard || update.as<VEZQueryPageSnapShotResponse>() != nullptr;
            });
        // False after kMarketWait without an answer, which the caller's ASSERT_TRUE then reports.
        return pumpUntil([&] { return heard; });
    }

    std::unique_ptr<KQPlateViewController> m_screen;
    std::string m_opened;
    // A code the user may not see live.
    std::string m_denied;
};

TEST_F(PlatesScreenTest, TheConceptBlocksComeSortedWithTheFirstBlocksStocks) {
    showScreen();
    const auto concepts = entriesOf(PlateTables::kConcepts);
    ASSERT_FALSE(concepts.empty());
    // The tab counts its blocks from the sector tree loaded in SetUp, so the number is there
    // before the server has answered.
    EXPECT_EQ(m_screen->countOfTab(0), static_cast<int32_t>(concepts.size()));
    const auto& request = m_screen->query().request();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->type(), 18019);
    EXPECT_EQ(request->className(), std::optional<std::string>("BLOCKINDEX"));
    EXPECT_EQ(request->groupName(), std::optional<std::string>("hotspot"));
    EXPECT_EQ(request->pageFirst(), 0);
    // The whole group is asked for as one page, unlike the stocks, which come by window.
    EXPECT_EQ(request->pageCount(), static_cast<int16_t>(concepts.size()));
    // 16 is the id PlateTables::blockSortID() gives for "column6", the column the list is sorted
    // by at first.
    EXPECT_EQ(request->sortID(), 16);
    EXPECT_FALSE(request->isASC());

    ASSERT_TRUE(pumpUntil([&] { return showsGroup(PlateTables::kConcepts, concepts.size()); }));
    // Sorted by change, largest first; the concept names whole, from the security master.
    const auto& rows = blocks().rows();
    // Starts at 1 to compare each row with the one before; equal changes are allowed.
    for (size_t at = 1; at < rows.size(); ++at)
        EXPECT_GE(rows[at - 1]->zdf(), rows[at]->zdf());
    // The order depends on the trades, so the test looks up which block came first and takes the
    // name, the code and the members it expects from that entry.
    const auto found = std::find_if(concepts.begin(), concepts.end(), [&](const auto& entry) {
        return entry.code == rows.front()->itemCode();
    });
    ASSERT_NE(found, concepts.end());
    EXPECT_EQ(blocks().cellText("column4", 0).text.toStdString(), found->name);
    EXPECT_EQ(blocks().cellText("column1", 0).text, QStringLiteral("1"));
    EXPECT_EQ(blocks().cellText("column3", 0).text.toStdString(), found->code.substr(1));
    // Rising and falling counts in red and green.
    EXPECT_EQ(blocks().cellText("column16", 0).color, ThemeColors::colorWithName("g-red"));
    EXPECT_EQ(blocks().cellText("column17", 0).color, ThemeColors::colorWithName("g-green"));

    // The first block is chosen: its members, asked for by class and group.
    EXPECT_EQ(blocks().tableView()->selectedRow(), 0);
    // The member list comes from the local sector tree, so it is there as soon as the block is
    // selected; only the figures need the wait below.
    ASSERT_EQ(stocks().saveArray(), found->block->codes);
    ASSERT_TRUE(pumpUntil([&] { return stocksFilled(); }));
    const auto& members = stocks().query().request();
    ASSERT_NE(members, nullptr);
    // The ids move down one level: the group of the block list, "hotspot", is now the class, and
    // the block's own id is the group.
    EXPECT_EQ(members->className(), std::optional<std::string>("hotspot"));
    EXPECT_EQ(members->groupName(), std::optional<std::string>(found->groupName));
    // Checks membership and not order, as the table does not have to keep the order of the block's
    // code list.
    for (const auto& row : stocks().rows())
        EXPECT_NE(std::find(found->block->codes.begin(), found->block->codes.end(), row->itemCode()),
                  found->block->codes.end());
    saveShot(*m_screen->view(), "plates-concepts");

    // A double click opens the stock of the row.
    stocks().tableViewDoubleAction(1);
    EXPECT_EQ(m_opened, stocks().rows()[1]->itemCode());
}

TEST_F(PlatesScreenTest, IndustryTabsDropTheMarketPrefixAndHeadersSortOnTheServer) {
    showScreen();
    ASSERT_TRUE(pumpUntil([&] { return !blocks().rows().empty(); }));
    // Hong Kong industries, then at once back to the concepts: only the last tab's list is shown.
    m_screen->tabView()->selectItemAtIndex(2);
    // The click replaces the request at once, so it can be read without pumping; the rows follow
    // later.
    EXPECT_EQ(m_screen->query().request()->groupName(), std::optional<std::string>("Industries"));
    const auto industries = entriesOf(PlateTables::kIndustries);
    ASSERT_TRUE(pumpUntil([&] { return showsGroup(PlateTables::kIndustries, industries.size()); }));
    for (size_t at = 0; at < blocks().rows().size(); ++at) {
        const std::string name = blocks().cellText("column4", static_cast<int64_t>(at)).text.toStdString();
        // An empty name would pass the search for the prefix below, so it is ruled out first.
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find("港股"), std::string::npos) << name;
    }

    // "涨跌": sort id 15, descending first, ascending on the next click; the tab is kept.
    const int change = blocks().tableView()->columnIndex("column7");
    ASSERT_GE(change, 0);
    blocks().tableViewDidClickTableColumn(change);
    EXPECT_EQ(m_screen->sortID(), 15);
    EXPECT_FALSE(m_screen->isASC());
    EXPECT_EQ(m_screen->query().request()->groupName(), std::optional<std::string>("Industries"));
    // The row count already holds from the list before, so the wait has to look at the order
    // itself. With `>` as the comparison, is_sorted means largest first.
    ASSERT_TRUE(pumpUntil([&] {
        const auto& rows = blocks().rows();
        return rows.size() == industries.size() &&
               std::is_sorted(rows.begin(), rows.end(),
                              [](const auto& a, const auto& b) { return a->zde() > b->zde(); });
    }));
    blocks().tableViewDidClickTableColumn(change);
    EXPECT_TRUE(m_screen->isASC());
    // A column the server does not sort asks for nothing new.
    const auto asked = m_screen->query().request();
    // "column21" has no sort id: blockSortID() gives -1 for it.
    blocks().tableViewDidClickTableColumn(blocks().tableView()->columnIndex("column21"));
    // Compares pointers: the same object means that no new request was made.
    EXPECT_EQ(m_screen->query().request(), asked);
}

TEST_F(PlatesScreenTest, HiddenTablesForgetTheirRequestsAndTheTimerWaitsForHK) {
    showScreen();
    ASSERT_TRUE(pumpUntil([&] { return stocksFilled(); }));
    EXPECT_TRUE(stocks().isTimerRunning());
    // Closed: a tick sends nothing; the question is about Hong Kong whatever the block.
    m_open = false;
    // Holding the old request keeps its memory in use, so a new request cannot get the same
    // address and pass for the old one in the comparisons below.
    const auto before = stocks().query().request();
    // Drops the questions asked while the screen was filling, so that the one read below comes
    // from the tick.
    m_asked.clear();
    stocks().onTimerForTesting();
    EXPECT_EQ(stocks().query().request(), before);
    ASSERT_FALSE(m_asked.empty());
    EXPECT_EQ(m_asked.back(), "EHSI");
    m_open = true;
    // The same tick with the market open does send, which shows that the quiet tick before was due
    // to the market and not to a dead timer.
    stocks().onTimerForTesting();
    EXPECT_NE(stocks().query().request(), before);

    // The link goes down: the timer stops; a re-login on screen starts it again.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    // The notice is posted by hand and the link itself stays up, so the login after it needs no
    // new connection.
    EXPECT_FALSE(stocks().isTimerRunning());
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    EXPECT_TRUE(stocks().isTimerRunning());

    m_screen->view()->hide();
    ASSERT_TRUE(pumpUntil([&] { return !stocks().isTimerRunning(); }));
    EXPECT_FALSE(m_screen->query().isPending());
    EXPECT_FALSE(stocks().query().isPending());
    m_screen->view()->show();
    // Showing the screen again has to bring back both halves, a new block request and the running
    // timer.
    ASSERT_TRUE(pumpUntil([&] { return m_screen->query().isPending() && stocks().isTimerRunning(); }));
}

TEST_F(PlatesScreenTest, EmptyPagesKeepTheBlocksAndTheStocksAsTheyWere) {
    showScreen();
    const auto concepts = entriesOf(PlateTables::kConcepts);
    ASSERT_TRUE(pumpUntil([&] { return showsGroup(PlateTables::kConcepts, concepts.size()); }));
    ASSERT_TRUE(pumpUntil([&] { return stocksFilled(); }));
    // Copies of the row lists. Comparing them later shows that the tables still hold the same row
    // objects, so an empty reply neither cleared nor replaced them.
    const auto blockRows = blocks().rows();
    const auto stockRows = stocks().rows();

    // A window past the last member: the server answers no rows.
    stocks().setStartIndex(static_cast<int64_t>(stocks().saveArray().size()));
    // The start equals the number of codes, so the window has no rows: with 7 codes, a start of 7
    // leaves 7 - 7 = 0.
    stocks().requestASnapshotData();
    ASSERT_EQ(stocks().query().request()->pageCount(), 0);
    // That nothing changes cannot be waited for. Waiting for the answer to a copy makes sure the
    // empty reply has been handled before the rows are compared.
    ASSERT_TRUE(answered(stocks().query().request()));
    EXPECT_EQ(stocks().rows(), stockRows);

    // A sector tree of no blocks on this side: the server answers an empty list.
    const auto bare = m_dir / "bare-blocks";
    std::filesystem::create_directories(bare);
    const std::string classes = "[GB]\n";
    ASSERT_TRUE(AtomicFile::write(bare / "class.ini", asBytes(classes)));
    // Reading the folder with the bare class file takes the place of the tree loaded in SetUp.
    m_manager->blockTree().readBlockFileFromPath(bare);
    // Has to come before the request: the page count asked for is taken from these numbers, and
    // old ones would still ask for a full list.
    m_screen->initNumberOfIndexMarket();
    m_screen->getPlateDataWith(0);
    ASSERT_EQ(m_screen->query().request()->pageCount(), 0);
    ASSERT_TRUE(answered(m_screen->query().request()));
    EXPECT_EQ(blocks().rows(), blockRows);
    EXPECT_EQ(stocks().rows(), stockRows);
}

TEST_F(PlatesScreenTest, TheStocksAskNothingWhileTheMarketDatasClockSaysClosed) {
    const auto hongKong = marketOfIndex('E', "EHSI");
    // The clock is a number of the form HHMMSS, so this is 17:00:00, after the close.
    hongKong->setTime(170000);
    showScreen(/*hooked=*/false);
    // The first page comes even with the market closed; only the timer's repeats depend on trading
    // hours.
    ASSERT_TRUE(pumpUntil([&] { return stocksFilled(); }));
    const auto before = stocks().query().request();
    stocks().onTimerForTesting();
    EXPECT_EQ(stocks().query().request(), before);
    // In the morning session the same tick asks again.
    hongKong->setTime(110000);
    // 11:00:00 lies in the session. Nothing but the clock has changed since the tick that sent
    // nothing.
    stocks().onTimerForTesting();
    EXPECT_NE(stocks().query().request(), before);
}

TEST_F(PlatesScreenTest, TheBlockMenuOpensAllTheBlocksStocksInOneTable) {
    showScreen();
    const auto industries = entriesOf(PlateTables::kIndustries);
    m_screen->tabView()->selectItemAtIndex(2);
    ASSERT_TRUE(pumpUntil([&] { return showsGroup(PlateTables::kIndustries, industries.size()); }));
    // Valid rows end at the count minus one, so the row just past the end has no menu.
    EXPECT_EQ(blocks().menuForRow(static_cast<int64_t>(industries.size())), nullptr);
    QMenu* menu = blocks().menuForRow(0);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().front()->trigger();
    auto* members = m_screen->membersTable();
    ASSERT_NE(members, nullptr);
    const auto& row = *blocks().rows().front();
    // The row's class and group ids are enough to find its block in the local tree, which gives
    // the codes expected below.
    const auto block = m_manager->blockTree().getSubBlockLayerWithBlockID(row.ClassName(), row.GroupName());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(members->requstArray(), *block->childStockCodes());
    ASSERT_TRUE(pumpUntil([&] { return members->rows().size() == block->childStockCodes()->size(); }));
    // This table keeps the order of the block's code list, so the rows are compared place by place
    // and not just for membership.
    for (size_t at = 0; at < members->rows().size(); ++at)
        EXPECT_EQ(members->rows()[at]->itemCode(), (*block->childStockCodes())[at]);
    const std::string& first = block->childStockCodes()->front();
    // The market letter is dropped and the suffix added: a code "E00700" would read "00700.HK".
    EXPECT_EQ(members->cellText("column2", 0).text.toStdString(), first.substr(1) + ".HK");
    EXPECT_EQ(members->cellText("column1", 1).text, QStringLiteral("2"));
    EXPECT_EQ(members->cellText("column11", 0).color,
              ThemeColors::toQColor(Preferences::getColourWithInOutFlag(-1)));
    saveShot(*members->view(), "plates-block-members");
    members->view()->close();
}

TEST_F(PlatesScreenTest, TheHolderShowsTheSectorsOfTheCurrentStockAndTheirStocks) {
    KQStockIndustryViewController::Hooks hooks;
    hooks.isOpenMarket = [](const std::string&) { return true; };
    // The holder stands on its own, without the plates screen. As a local it is destroyed at the
    // end of the test, before TearDown drops the link.
    auto holder = std::make_unique<KQStockOfIndustryViewController>(m_manager, hooks);
    holder->view()->resize(900, 420);
    holder->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(holder->view()));
    auto stock = std::make_shared<StockBaseInfor>();
    stock->stockCode = "E00700";
    holder->changeStockItem(stock);
    const auto sectors = m_manager->blockTree().blocksOfStockCode("E00700");
    // The second tab is clicked below, so the stock has to belong to at least two sectors.
    ASSERT_GE(sectors.size(), 2u);
    ASSERT_EQ(holder->mBlockArray().size(), sectors.size());
    EXPECT_EQ(holder->tabView()->items().size(), static_cast<qsizetype>(sectors.size()));
    auto& table = *holder->stocks();
    // Looks at the first row only: a code in it means that the data has come and not just the
    // empty rows.
    const auto filled = [&table] {
        return !table.rows().empty() && !table.rows().front()->itemCode().empty();
    };
    ASSERT_EQ(table.saveArray(), *sectors.front()->childStockCodes());
    ASSERT_TRUE(pumpUntil(filled));
    saveShot(*holder->view(), "industry-holder");

    // Another tab: its stocks from the first row.
    holder->tabView()->selectItemAtIndex(1);
    EXPECT_EQ(table.saveArray(), *sectors[1]->childStockCodes());
    // Another sector has a list of its own, so a scroll position kept from the one before could
    // lie past its end.
    EXPECT_EQ(table.startIndex(), 0);
    ASSERT_TRUE(pumpUntil(filled));

    // A stock of no sector empties the table and leaves the tabs; their clicks do nothing.
    auto lone = std::make_shared<StockBaseInfor>();
    lone->stockCode = "E99999";
    // A copy taken before the change, to compare the tabs with afterwards.
    const auto tabs = holder->tabView()->items();
    holder->changeStockItem(lone);
    EXPECT_TRUE(table.rows().empty());
    EXPECT_EQ(holder->tabView()->items(), tabs);
    // The tabs still name the sectors of the stock before. If this click were followed, the table
    // would show stocks that do not belong to the current one.
    holder->tabView()->selectItemAtIndex(0);
    EXPECT_TRUE(table.saveArray().empty());
    // An entry without a code changes nothing.
    holder->changeStockItem(std::make_shared<StockBaseInfor>());
    // The holder still points at the stock given before, so an entry without a code was not taken
    // over.
    EXPECT_EQ(holder->mStockBaseIn(), lone);
}

// Has no server and no login. The tests give their tables rows, a quiet port or no port at all, so
// the results depend only on what they set.
class PlatesCellsTest : public ScreenTest {};

// Both blocks carry the same name and differ in their group, so the group alone decides whether
// "港股" is cut. The infinite and NaN figures must leave their cells empty instead of printing as
// words.
TEST_F(PlatesCellsTest, BlocksWithBadFiguresShowEmptyCellsAndNamesFollowTheTab) {
    KQPlate_BlokerViewController table;
    auto bad = std::make_shared<SnapShotInternet_BlockIndex>();
    bad->setItemCode("I98200");
    bad->setBlockName("港股银行");
    bad->setMarket_request("Industries");
    bad->setNominal(std::numeric_limits<float>::infinity());
    bad->setPrvClose(std::numeric_limits<float>::infinity());
    bad->setZdf(std::numeric_limits<float>::quiet_NaN());
    bad->setZde(std::numeric_limits<float>::quiet_NaN());
    auto whole = std::make_shared<SnapShotInternet_BlockIndex>();
    whole->setBlockName("港股银行");
    whole->setMarket_request("hotspot");
    table.showDataWithArray({bad, whole});
    for (const char* column : {"column5", "column6", "column7", "column8"})
        EXPECT_EQ(table.cellText(column, 0).text, QString()) << column;
    EXPECT_EQ(table.cellText("column4", 0).text, QString::fromUtf8("银行"));
    EXPECT_EQ(table.cellText("column4", 1).text, QString::fromUtf8("港股银行"));
    EXPECT_EQ(table.cellText("column3", 0).text, QStringLiteral("98200"));
    EXPECT_EQ(table.cellText("column3", 0).alignment, 0);
    // Outside the rows: nothing.
    EXPECT_EQ(table.cellText("column4", 2).text, QString());
}

// A block's volume shows whole in its column in either language, past a hundred million as past a billion:
// in English its letters and decimals are wider than the Chinese units the column was drawn for.
TEST_F(PlatesCellsTest, ABlocksVolumeShowsWholeInItsColumnInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        // Declared before the table, so the language is set while the table is built and the
        // object outlives it.
        const ScreensInLanguage language(english, m_dir / "resources");
        KQPlate_BlokerViewController table;
        table.view()->resize(1280, 400);
        std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>> rows;
        // The amounts lie on different steps of the units: below a hundred thousand, past a
        // hundred million, just under a billion and in the billions.
        for (const double share : {98765.0, 142250000.0, 888880000.0, 4.2e9}) {
            auto block = std::make_shared<SnapShotInternet_BlockIndex>();
            block->setBlockName("港股银行");
            block->setShare(share);
            rows.push_back(block);
        }
        table.showDataWithArray({rows.begin(), rows.end()});
        // Stays 0 if no column has the identifier, which the assertion after the loop catches
        // before an empty cell is measured.
        double width = 0;
        for (const TableColumn& column : table.tableView()->columns()) {
            if (column.identifier == "column10") width = column.width;
        }
        ASSERT_GT(width, 0);
        for (size_t row = 0; row < rows.size(); ++row) {
            // A single cell of the column's width stands in for the drawn table: string() is the
            // full text and shownString() what the cell shows of it, so they are equal only if
            // nothing was cut.
            KQTableCellViewLayer cell;
            cell.setFrame(QRectF(0, 0, width, QuoteTableView::kRowHeight));
            cell.setString(table.cellText("column10", static_cast<int64_t>(row)).text);
            // Two empty strings would be equal as well, so an empty text has to fail here first.
            EXPECT_FALSE(cell.string().isEmpty());
            EXPECT_EQ(cell.shownString(), cell.string()) << cell.string().toStdString() << " in " << width;
        }
    }
}

TEST_F(PlatesCellsTest, ThePlatesScreenMadeWithoutAPortFailsLoudly) {
    // A default Environment carries no port. The constructor throws, so the mistake shows where
    // the screen is made and not later as an empty table.
    EXPECT_THROW(KQPlateViewController screen(KQPlateViewController::Environment{}), std::invalid_argument);
}

// The four controllers keep the same rule, so none can be built around a null port.
TEST_F(PlatesCellsTest, TheTablesOfABlockMadeWithoutAPortFailLoudly) {
    EXPECT_THROW(KQStockIndustryViewController(nullptr), std::invalid_argument);
    EXPECT_THROW(KQPlate_StocksViewController(nullptr), std::invalid_argument);
    EXPECT_THROW(KQPlateBlokerViewController(nullptr), std::invalid_argument);
    EXPECT_THROW(KQStockOfIndustryViewController(nullptr), std::invalid_argument);
}

TEST_F(PlatesCellsTest, InAPanelTheTableHangsBelowATitleFrameElseFillsTheView) {
    KQStockIndustryViewController embedded(test::quietPort());
    embedded.view()->resize(600, 300);
    embedded.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(embedded.view()));
    // The table starts one pixel above the view and is one pixel taller, so its lower edge still
    // meets the view's: -1 + 301 = 300.
    EXPECT_EQ(embedded.tableView()->geometry(), QRect(0, -1, 600, 301));
    embedded.view()->hide();

    KQStockIndustryViewController panel(test::quietPort());
    // Makes the controller a panel of its own; the title frame takes up the top only in this mode.
    panel.setIsWindow(true);
    panel.windowFrameView()->setTitle(QStringLiteral("Members"));
    panel.view()->resize(600, 300);
    panel.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.view()));
    const int frame = KQStockIndustryViewController::kWindowFrameHeight;
    EXPECT_EQ(panel.windowFrameView()->geometry(), QRect(0, 0, 600, frame));
    // The table reaches one pixel under the frame and still ends at the view's lower edge: (frame
    // - 1) + (300 - frame + 1) = 300.
    EXPECT_EQ(panel.tableView()->geometry(), QRect(0, frame - 1, 600, 300 - frame + 1));
    EXPECT_TRUE(panel.windowFrameView()->isVisible());
    EXPECT_TRUE(panel.tableView()->isVisible());
    EXPECT_EQ(panel.lineView()->geometry(), QRect(0, 300 - KQBaseTableViewController::kLineHeight, 600,
                                                  KQBaseTableViewController::kLineHeight));
    panel.view()->resize(500, 200);
    // Read right after the resize: the layout follows at once, without a pass of the event loop.
    EXPECT_EQ(panel.tableView()->geometry(), QRect(0, frame - 1, 500, 200 - frame + 1));
    // The spinner sits centred on the table and never shows.
    auto* spinner = panel.progressIndicator();
    ASSERT_NE(spinner, nullptr);
    const int size = KQStockIndustryViewController::kSpinnerSize;
    EXPECT_EQ(spinner->geometry().size(), QSize(size, size));
    // Centres in whole pixels can be off by one from rounding, hence the tolerance.
    EXPECT_LE((spinner->geometry().center() - panel.tableView()->rect().center()).manhattanLength(), 1);
    EXPECT_FALSE(spinner->isVisible());
    QApplication::processEvents();
    saveShot(*panel.view(), "plates-stocks-panel");
    // The frame's corner, away from its title, in the frame's colour; the table's header under it.
    const QImage shot = panel.view()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(4, 4), ThemeColors::colorWithName(KQWindowFrameView::kBackgroundKey));
    // The table begins at y = frame - 1, so the panel's row frame + 4 is the table's own row 5.
    // Equal pixels show that the header is drawn there and not covered by the frame.
    EXPECT_EQ(shot.pixelColor(300, frame + 4), panel.tableView()->grab().toImage().pixelColor(300, 5));
}

TEST_F(PlatesScreenTest, AStockWithoutLiveRightsShowsItsCodeAndNameOnly) {
    m_denied = "E00022";
    showScreen();
    ASSERT_TRUE(pumpUntil([&] { return stocksFilled(); }));
    const auto& rows = stocks().rows();
    // The denied code has to be among the rows shown; the assertion below stops the test if the
    // block has no such member.
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->itemCode() == m_denied; });
    ASSERT_NE(at, rows.end());
    const auto row = static_cast<int64_t>(at - rows.begin());
    // A second row with the rights, so that "--" can be shown to belong to the denied stock and
    // not to the column.
    const int64_t other = row == 0 ? 1 : 0;
    // The colour of a price equal to its reference, so a withheld cell does not hint at a rise or
    // a fall.
    const QColor flat = ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(0, 0));
    for (const char* column : {"column4", "column5", "column8", "column12"}) {
        const auto cell = stocks().cellText(column, row);
        EXPECT_EQ(cell.text, QStringLiteral("--")) << column;
        EXPECT_EQ(cell.alignment, 2) << column;
        EXPECT_EQ(cell.color, flat) << column;
        EXPECT_NE(stocks().cellText(column, other).text, QStringLiteral("--")) << column;
    }
    // The first three columns read as they do with the rights.
    std::vector<QString> denied;
    for (const char* column : {"column1", "column2", "column3"})
        denied.push_back(stocks().cellText(column, row).text);
    // With nothing denied, the same row is read again without a new request: the rights are asked
    // when a cell is read, not stored with the row.
    m_denied.clear();
    std::vector<QString> allowed;
    for (const char* column : {"column1", "column2", "column3"})
        allowed.push_back(stocks().cellText(column, row).text);
    EXPECT_EQ(denied, allowed);
    EXPECT_EQ(denied[0], QString::number(row + 1));
    // The figures were in the row all along; only the display held them back.
    EXPECT_NE(stocks().cellText("column4", row).text, QStringLiteral("--"));
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// A block of US members for a user without the US terms or package: the figures read "--" and a note along
// the table's bottom says why in the stock page's words, the terms first, the package once they are accepted,
// whole in its width; with the rights, no note.
TEST_F(PlatesCellsTest, WithheldUSMembersSayWhyAlongTheTable) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const ScreensInLanguage language(english, m_dir / "resources");
        // The hook captures this by reference. It is declared before the table and so outlives it,
        // and the test can switch the rights with no new hook.
        bool allowed = false;
        KQStockIndustryViewController table(quietPort());
        KQStockIndustryViewController::Hooks hooks;
        hooks.hasChannelPermission = [&](const std::string&) { return allowed; };
        table.setHooks(std::move(hooks));
        table.view()->resize(700, 300);
        table.view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.view()));
        auto& user = AppUser::defaultUser();
        user.setUSBMP(false);
        // The user is shared by the whole process, so both flags are set outright and do not
        // depend on earlier tests.
        user.setUSCompliance(false);
        auto block = std::make_shared<BlockLayer>();
        block->setChildStockCodes(
            std::make_shared<const BlockLayer::Codes>(BlockLayer::Codes{"NAAPL", "NMSFT"}));
        table.onItemBlockLayer(block);
        QLabel* note = table.rightsNote();
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), localizedText(KQStockIndustryViewController::kUSComplianceKey));
        // Text equal to its key would mean that the lookup found no translation, which the
        // comparison above could not notice.
        EXPECT_NE(note->text().toStdString(), std::string(KQStockIndustryViewController::kUSComplianceKey));
        // Measures the text with the label's own font: it has to fit on one line, in the longer
        // language too.
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
        // Along the rows' bottom, above the scroll bar.
        EXPECT_EQ(note->geometry().bottom(), table.tableView()->viewport()->geometry().bottom());
        EXPECT_EQ(note->width(), table.tableView()->viewport()->width());
        EXPECT_LE(note->fontMetrics().height(), note->height());
        saveShot(*table.view(), english ? "plates-us-withheld-en" : "plates-us-withheld-zh");
        // Terms accepted, basic prices only: the package is what is missing.
        user.setUSCompliance(true);
        user.setUSBMP(true);
        // Giving the same block again makes the table judge the rights anew; changing the user
        // alone is not relied on to move the note.
        table.onItemBlockLayer(block);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), localizedText(KQStockIndustryViewController::kUSLimitKey));
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
        // From here the hook grants the rights, and that alone hides the note, though the user
        // still has basic prices only.
        allowed = true;
        table.onItemBlockLayer(block);
        EXPECT_FALSE(note->isVisible());
        // A block of no US member says nothing, whatever the rights.
        allowed = false;
        // The rights are withheld again, so the note stays away only because the block has no US
        // code in it.
        auto hongKong = std::make_shared<BlockLayer>();
        hongKong->setChildStockCodes(std::make_shared<const BlockLayer::Codes>(BlockLayer::Codes{"E00700"}));
        table.onItemBlockLayer(hongKong);
        EXPECT_FALSE(note->isVisible());
        // The second language starts from a fresh user, as do the tests that follow.
        AppUser::resetForTesting();
    }
}

}  // namespace
}  // namespace kq::test
