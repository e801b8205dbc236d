#include "features/moneyflow/ui/KQMoneyFlowViewController.h"
#include "features/moneyflow/ui/KQMoneyFlow_InsturyWithStockViewController.h"
#include "features/moneyflow/ui/KQMoneyFlow_StockBaseViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DayTicks.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/MoneyFlowDesk.h"
#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QuietPort.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQTableHeaderView.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/quotes/BlockStocksTable.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

// The stocks-of-block table the shell lends, as far as the industry tab uses it: the blocks it is given.
class RecordingBlockStocks : public BlockStocksTable {
public:
    explicit RecordingBlockStocks(std::vector<std::string>* shown) : m_shown(shown) {}
    KQBaseTableViewController& tableController() override { return m_table; }
    void setIsWindow(bool) override {}
    KQWindowFrameView* windowFrameView() override { return nullptr; }
    void setPageNmuber(int64_t value) override { pageRows = value; }
    void setStartIndex(int64_t) override {}
    void onItemBlockLayer(const std::shared_ptr<BlockLayer>& block) override {
        if (block) m_shown->push_back(block->blockID());
    }
    int64_t pageRows = 0;

private:
    KQBaseTableViewController m_table;
    std::vector<std::string>* m_shown;
};

class MoneyFlowPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        const localmarket::MarketHours hours;
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            m_universe, m_dir / "root", &error,
            hours.today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_blocks.readBlockFileFromPath(m_dir / "root" / "block");
        m_reference->useBlockTree(m_blocks);
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        m_rankings = std::make_shared<localmarket::MoneyFlowRankings>(m_universe, m_flows);
        m_api->setMoneyFlowRankings(m_rankings);
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        const std::string url = m_api->baseUrl();
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = url.substr(url.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
        for (const auto* security :
             m_universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong)) {
            if (security->type == 'A' && m_watchlist.size() < 25) m_watchlist.push_back(security->code);
        }
    }
    void TearDown() override {
        m_page.reset();
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    KQMoneyFlowViewController& page() {
        if (!m_page) {
            KQMoneyFlowViewController::Environment environment;
            environment.watchlistCodes = [this] { return m_watchlist; };
            environment.inWatchlist = [this](const std::string& code) {
                return std::find(m_watchlist.begin(), m_watchlist.end(), code) != m_watchlist.end();
            };
            environment.openStock = [this](const std::string& code) { m_opened.push_back(code); };
            environment.reference = m_reference;
            environment.blockStocks = [this] {
                return std::make_unique<RecordingBlockStocks>(&m_blocksShown);
            };
            m_page = std::make_unique<KQMoneyFlowViewController>(std::move(environment));
            m_page->view()->resize(1200, 700);
            m_page->view()->show();
        }
        return *m_page;
    }
    bool waitFor(const std::function<bool()>& state) {
        return MainQueue::shared().runUntil(state, kPatience);
    }
    // How many pixels of `image` have the test skin's colour of `key`.
    static int pixelsOf(const QImage& image, std::string_view key) {
        const QColor colour = skinColor(key, 0);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += sameRgb(image.pixelColor(x, y), colour, 8) ? 1 : 0;
        }
        return count;
    }

    const uint32_t m_seed = 7;
    localmarket::SecurityUniverse m_universe = localmarket::SecurityUniverse::generate(m_seed);
    localmarket::MarketSimulation m_simulation{m_universe, m_seed};
    // How far the local market's clock runs ahead of the wall clock: a test moves the trading day on.
    std::atomic<int64_t> m_aheadMinutes = 0;
    localmarket::MarketHours m_hours{
        localmarket::MarketHours::Mode::Session,
        [this] { return std::chrono::system_clock::now() + std::chrono::minutes(m_aheadMinutes.load()); }};
    localmarket::DayTicks m_ticks{m_universe.securities().size()};
    localmarket::MoneyFlowDesk m_flows{m_universe, m_simulation, m_ticks, m_hours, m_seed};
    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::shared_ptr<localmarket::MoneyFlowRankings> m_rankings;
    std::string m_previousCaFile;
    std::vector<std::string> m_watchlist;
    std::vector<std::string> m_blocksShown;
    std::vector<std::string> m_opened;
    // The page's own sector tree, handed to it through its reference port.
    BlockManager m_blocks;
    std::shared_ptr<QuietPort> m_reference = std::make_shared<QuietPort>();
    std::unique_ptr<KQMoneyFlowViewController> m_page;
};

TEST_F(MoneyFlowPageTest, TabsFillWhenFirstShownAndIndustriesLeadTheirStocks) {
    KQMoneyFlowViewController& screen = page();
    EXPECT_EQ(screen.tabView()->selectedIndex(), 0);
    EXPECT_EQ(screen.shownIndex(), 0);
    StockMFRanking& watchlist = screen.mZixuan()->ranking();
    ASSERT_TRUE(waitFor([&] { return watchlist.pages().hadINDown(); }));
    EXPECT_EQ(watchlist.rows().size(), 25u);
    EXPECT_EQ(screen.mZixuan()->tableView()->model()->rowCount(), 25);
    // The other tabs have asked for nothing yet.
    EXPECT_TRUE(screen.mGegu()->ranking().rows().empty());
    QApplication::processEvents();
    const QImage zixuan = screen.view()->grab().toImage();
    saveShot(*screen.view(), "moneyflow_watchlist");
    // Every row's code and name in the watchlist's colour.
    EXPECT_GT(pixelsOf(zixuan, "g-blue"), 0);

    screen.tabView()->selectItemAtIndex(1);
    EXPECT_EQ(screen.shownIndex(), 1);
    IndustryMFRanking& industries = screen.mInstury()->mInstury()->ranking();
    ASSERT_TRUE(waitFor([&] { return industries.pages().hadINDown(); }));
    EXPECT_EQ(industries.rows().size(), 8u);
    // The first industry is selected and its stocks shown beside it, 27 a page.
    ASSERT_FALSE(m_blocksShown.empty());
    EXPECT_EQ(m_blocksShown.back(), industries.rows()[0].Code);
    const auto* lent =
        dynamic_cast<RecordingBlockStocks*>(screen.mInstury()->mKQStockIndustryViewController());
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->pageRows, 27);
    EXPECT_EQ(screen.mInstury()->mInstury()->view()->width(), 560);
    // Another industry: its stocks follow.
    screen.mInstury()->mInstury()->tableView()->selectRow(3);
    EXPECT_EQ(m_blocksShown.back(), industries.rows()[3].Code);
    QApplication::processEvents();
    saveShot(*screen.view(), "moneyflow_industries");

    screen.tabView()->selectItemAtIndex(2);
    StockMFRanking& all = screen.mGegu()->ranking();
    ASSERT_TRUE(waitFor([&] { return all.rows().size() == 40; }));
    EXPECT_EQ(all.codeString(), "E");
    QApplication::processEvents();
    const QImage gegu = screen.view()->grab().toImage();
    saveShot(*screen.view(), "moneyflow_all_stocks");
    EXPECT_GT(pixelsOf(gegu, "g-red") + pixelsOf(gegu, "g-green"), 0);
    EXPECT_GT(pixelsOf(gegu, "g-yellow"), 0);

    // Back on the watchlist: its rows as they were, nothing asked again.
    screen.tabView()->selectItemAtIndex(0);
    EXPECT_EQ(watchlist.rows().size(), 25u);
}

TEST_F(MoneyFlowPageTest, HeaderClicksSortOnTheServerAndADoubleClickOpensTheStock) {
    KQMoneyFlowViewController& screen = page();
    screen.tabView()->selectItemAtIndex(2);
    KQMoneyFlow_StockBaseViewController& table = *screen.mGegu();
    ASSERT_TRUE(waitFor([&] { return table.ranking().rows().size() == 40; }));
    QuoteTableView* view = table.tableView();
    const auto logicalOf = [view](const char* identifier) {
        for (int i = 0; i < view->model()->columnCount(); ++i) {
            if (view->headerView()->column(i) && view->headerView()->column(i)->identifier == identifier)
                return i;
        }
        return -1;
    };
    // "名称" does nothing; "成交额" sorts by turnover, descending first.
    table.tableViewDidClickTableColumn(logicalOf("column3"));
    EXPECT_EQ(table.ranking().sortID(), 102);
    EXPECT_EQ(table.ranking().rows().size(), 40u);
    table.tableViewDidClickTableColumn(logicalOf("column5"));
    EXPECT_EQ(table.ranking().sortID(), 8);
    EXPECT_FALSE(table.ranking().isASC());
    EXPECT_TRUE(table.ranking().rows().empty());
    ASSERT_TRUE(waitFor([&] { return table.ranking().rows().size() == 40; }));
    // The end-of-list check asks for the next page only once the last row is on screen.
    view->scrollToTop();
    QApplication::processEvents();
    table.startRequest();
    EXPECT_FALSE(table.ranking().pages().isAsking());
    view->scrollToBottom();
    QApplication::processEvents();
    table.startRequest();
    ASSERT_TRUE(waitFor([&] { return table.ranking().rows().size() == 60; }));
    const std::string first = table.ranking().rows()[0].Code;
    table.tableViewDoubleAction(0);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], first);
    // Below the last row nothing opens.
    table.tableViewDoubleAction(60);
    EXPECT_EQ(m_opened.size(), 1u);

    // The industry table's "名称" has no sort id and takes no click.
    screen.tabView()->selectItemAtIndex(1);
    KQMoneyFlow_InsturyViewController& industries = *screen.mInstury()->mInstury();
    ASSERT_TRUE(waitFor([&] { return industries.ranking().pages().hadINDown(); }));
    QuoteTableView* industryView = industries.tableView();
    for (int i = 0; i < industryView->model()->columnCount(); ++i) {
        if (industryView->headerView()->column(i)->identifier == "column2")
            industries.tableViewDidClickTableColumn(i);
    }
    EXPECT_EQ(industries.ranking().sortID(), 205);
    EXPECT_EQ(industries.ranking().rows().size(), 8u);
}

// Every cell shows its whole figure: the widest text of each column over every Hong Kong stock and every
// industry of the local market fits the column's default width in the table's cell font.
TEST_F(MoneyFlowPageTest, EveryColumnHoldsTheWidestFigureOfTheWholeMarket) {
    writeImage(std::string(KQMyHeaderCell::kArrowUpImage), QSize(9, 8), QColor(0x20, 0x20, 0xC0));
    writeImage(std::string(KQMyHeaderCell::kArrowDownImage), QSize(9, 8), QColor(0x20, 0x20, 0xC0));
    ImageUtils::clearImageCache();
    KQMoneyFlowViewController& screen = page();
    const auto expectEveryCellFits = [](KQBaseTableViewController& table, const auto& ranking,
                                        const std::vector<MoneyFlowColumn>& columns, double fontSize) {
        const QFontMetricsF metrics(Fonts::systemFontOfSize(fontSize));
        for (const MoneyFlowColumn& format : columns) {
            // The widest figure the format gives, and the widest the market gave.
            std::string widestText(format.widest);
            double widest = metrics.horizontalAdvance(QString::fromStdString(widestText));
            for (size_t row = 0; row < ranking.rows().size(); ++row) {
                const std::string text = ranking.cell(format.identifier, row).text;
                const double advance = metrics.horizontalAdvance(QString::fromStdString(text));
                if (advance > widest) std::tie(widest, widestText) = std::tuple(advance, text);
            }
            const TableColumn* column = table.tableView()->column(format.identifier);
            ASSERT_NE(column, nullptr);
            EXPECT_LE(widest, column->width - 2 * KQTableCellViewLayer::kTextInset)
                << format.identifier << " \"" << widestText << "\" in " << column->width;
            // And the title, beside the sort arrow of a column that sorts.
            const int arrow = ImageUtils::imageWithName(KQMyHeaderCell::kArrowDownImage).width();
            ASSERT_EQ(arrow, 9);
            const QRect frame(0, 0, static_cast<int>(column->width), 20);
            const QRect title =
                KQMyHeaderCell::titleFrame(frame, *column, format.sortId ? QSize(arrow, 8) : QSize());
            EXPECT_LE(QFontMetricsF(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize))
                          .horizontalAdvance(column->title),
                      title.width())
                << format.identifier << " " << column->title.toStdString() << " in " << column->width;
        }
    };

    screen.tabView()->selectItemAtIndex(2);
    KQMoneyFlow_StockBaseViewController& stocks = *screen.mGegu();
    StockMFRanking& all = stocks.ranking();
    // Every Hong Kong stock, a page at a time, to the end of the list.
    while (true) {
        ASSERT_TRUE(waitFor([&] { return !all.pages().isAsking(); }));
        if (all.pages().hadINDown()) break;
        all.requestASnapshotData();
    }
    ASSERT_GT(all.rows().size(), 40u);
    expectEveryCellFits(stocks, all, StockMFRanking::columns(),
                        KQMoneyFlow_StockBaseViewController::kFontSize);

    screen.tabView()->selectItemAtIndex(1);
    KQMoneyFlow_InsturyViewController& industries = *screen.mInstury()->mInstury();
    ASSERT_TRUE(waitFor([&] { return industries.ranking().pages().hadINDown(); }));
    expectEveryCellFits(industries, industries.ranking(), IndustryMFRanking::columns(),
                        KQMoneyFlow_InsturyViewController::kFontSize);
}

// The rows in view are asked again on the table's timer, so that they keep up with the day as the stock's
// own page does: once they stood at the figures of the moment the screen first opened.
TEST_F(MoneyFlowPageTest, TheRowsInViewFollowTheDayOnTheTablesTimer) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, m_dir / "resources");
        m_page.reset();
        m_aheadMinutes = 0;
        // The watchlist's stocks trade: money flows only through trades.
        const auto trade = [&] {
            for (const auto& code : m_watchlist) {
                const auto* security = m_universe.find(code);
                ASSERT_NE(security, nullptr);
                const auto index = static_cast<size_t>(security - m_universe.securities().data());
                for (int i = 0; i < 5; ++i) {
                    m_simulation.step(index);
                    // The day's record of the trade, bought at the ask when it lifted the price.
                    const auto quote = m_simulation.quote(index);
                    const auto now = m_hours.now(localmarket::SecurityUniverse::Exchange::HongKong);
                    localmarket::DayTicks::Tick tick;
                    tick.frameTime = static_cast<uint16_t>(now.secondsOfDay / 2);
                    tick.price = quote.last;
                    tick.shares = static_cast<int32_t>(quote.lastShares);
                    tick.turnover = quote.lastShares * quote.last;
                    tick.flag = static_cast<int8_t>(quote.direction > 0 ? -1 : 1);
                    m_ticks.record(index, now.date, tick);
                }
            }
        };
        trade();
        KQMoneyFlowViewController& screen = page();
        KQMoneyFlow_StockBaseViewController& table = *screen.mZixuan();
        StockMFRanking& ranking = table.ranking();
        ASSERT_TRUE(waitFor([&] { return ranking.pages().hadINDown(); }));
        ASSERT_EQ(ranking.rows().size(), 25u);
        QApplication::processEvents();
        const auto visible = table.tableView()->rowsInVisibleRect();
        ASSERT_EQ(visible.location, 0);
        ASSERT_GT(visible.length, 0);
        const auto shown = static_cast<size_t>(std::min<int64_t>(visible.length, 25));
        // What the server answers now for the rows in view, as the stock's own page would show them.
        const auto serverRows = [&] {
            nlohmann::json body = {{"code", ranking.codeString()},
                                   {"sortid", std::to_string(ranking.sortID())},
                                   {"asc", "0"},
                                   {"start", "0"},
                                   {"count", std::to_string(shown)}};
            std::vector<std::pair<std::string, std::string>> rows;
            const nlohmann::json page = m_rankings->stockPage(body, english);
            for (const auto& row : page["data"]["list"])
                rows.emplace_back(row["Code"].get<std::string>(), row["NetInFlow"].get<std::string>());
            return rows;
        };
        const auto tableRows = [&] {
            std::vector<std::pair<std::string, std::string>> rows;
            for (size_t i = 0; i < shown && i < ranking.rows().size(); ++i)
                rows.emplace_back(ranking.rows()[i].Code, ranking.rows()[i].NetInFlow);
            return rows;
        };
        const auto before = tableRows();
        const QImage first = table.tableView()->viewport()->grab().toImage();

        // An hour on, the server's figures have moved; the table's timer brings them into the rows in view.
        m_aheadMinutes = 60;
        trade();
        ASSERT_NE(serverRows(), before) << "the day moved on";
        table.timeInterval = 0.05;
        table.startTimer();
        EXPECT_TRUE(waitFor([&] { return tableRows() == serverRows(); }));
        EXPECT_EQ(ranking.rows().size(), 25u) << "a refresh takes the rows' places";
        EXPECT_EQ(ranking.pages().startIndex(), 25);
        EXPECT_TRUE(ranking.pages().hadINDown());
        QApplication::processEvents();
        const QImage later = table.tableView()->viewport()->grab().toImage();
        EXPECT_TRUE(first != later) << "the fresh figures are drawn";
        // The cells draw what the rows hold.
        EXPECT_EQ(ranking.cell("column4", 0).text, ranking.rows()[0].NetInFlow);
        saveShot(*screen.view(), english ? "moneyflow_refreshed_en" : "moneyflow_refreshed_zh");
        table.stopTimer();
        // The fast timer's last refresh lands first: the one asked for on the way back would wait for it.
        ASSERT_TRUE(waitFor([&] { return !ranking.refreshing(); }));

        // Away from the screen the day moves on; back on it, the rows in view are asked for at once, with
        // no timer that could have fired meanwhile.
        table.view()->hide();
        m_aheadMinutes = 120;
        trade();
        ASSERT_NE(serverRows(), tableRows()) << "the day moved on";
        table.timeInterval = 3600;
        table.view()->show();
        EXPECT_TRUE(waitFor([&] { return tableRows() == serverRows(); }));
        table.stopTimer();
    }
}

// The tabs and the headers of the three tables read in the interface's language, and every title shows whole
// beside the sort arrow in either: the English titles run longer than the widths drawn for the Chinese ones.
TEST_F(MoneyFlowPageTest, TabsAndHeadersReadInTheirLanguageAndShowWhole) {
    writeImage(std::string(KQMyHeaderCell::kArrowUpImage), QSize(16, 16), QColor(0x20, 0x20, 0xC0));
    writeImage(std::string(KQMyHeaderCell::kArrowDownImage), QSize(16, 16), QColor(0x20, 0x20, 0xC0));
    ImageUtils::clearImageCache();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        std::optional<EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        m_page.reset();
        KQMoneyFlowViewController& screen = page();
        for (const QString& tab : screen.tabView()->items())
            EXPECT_EQ(hasHan(tab), !english) << tab.toStdString();
        screen.tabView()->selectItemAtIndex(1);
        screen.tabView()->selectItemAtIndex(2);
        const std::vector<std::pair<KQBaseTableViewController*, const std::vector<MoneyFlowColumn>*>> tables =
            {{screen.mZixuan(), &StockMFRanking::columns()},
             {screen.mInstury()->mInstury(), &IndustryMFRanking::columns()},
             {screen.mGegu(), &StockMFRanking::columns()}};
        for (const auto& [table, formats] : tables) {
            for (const TableColumn& column : table->tableView()->columns()) {
                SCOPED_TRACE(column.title.toStdString());
                EXPECT_EQ(hasHan(column.title), !english);
                const MoneyFlowColumn* format = findMoneyFlowColumn(*formats, column.identifier);
                ASSERT_NE(format, nullptr);
                // The arrow shows on a column that sorts.
                const QRect frame(0, 0, static_cast<int>(column.width), 20);
                const QRect title =
                    KQMyHeaderCell::titleFrame(frame, column, format->sortId ? QSize(16, 16) : QSize());
                EXPECT_LE(QFontMetricsF(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize))
                              .horizontalAdvance(column.title),
                          title.width())
                    << " in " << column.width;
                EXPECT_GE(column.maxWidth, column.width);
            }
        }
        ASSERT_TRUE(waitFor([&] {
            return screen.mGegu()->ranking().pages().hadINDown() || !screen.mGegu()->ranking().rows().empty();
        }));
        QApplication::processEvents();
        saveShot(*screen.view(), english ? "moneyflow_all_stocks_en" : "moneyflow_all_stocks_zh");
    }
}

}  // namespace
}  // namespace kq::test
