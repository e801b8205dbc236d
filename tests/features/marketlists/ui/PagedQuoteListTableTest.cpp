#include "EnglishScreens.h"
#include "ListFrames.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/PagedQuoteListTable.h"
#include "features/quotecolumns/MarketColumnCatalogue.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/quotecolumns/QuoteCellValues.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "platform/ManualClock.h"
#include "support/PaintedRegion.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"
#include "ui/FlashAnimation.h"
#include "ui/Fonts.h"
#include "ui/KQBaseView.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/quotecolumns/QuoteColumnTable.h"
#include "ui/quotes/VQQuartzTableCellView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Takes what the list sends and answers nothing: the test delivers the replies.
class SilentDataService : public PortLookups {
public:
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        return m_routes.subscribe(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    // A reply as the service hands it on: to the subscribers of its kind.
    void deliver(const std::shared_ptr<VEZBaseResponse>& reply) { m_routes.publish(reply); }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void>) override {
        if (code.empty()) {
            last = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request);
        }
    }

    std::shared_ptr<VEZQueryPageSnapShotRequest> last;

private:
    QuoteRoutes m_routes;
};

class PagedQuoteListTableTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        settings().setGreenUP(false);
        user.setUSBMP(false);
        user.setUSCompliance(true);
        blocks.setBoardList(BlockManager::Board::mainBoard, {"E00001", "E00002", "E00003"});
        PagedQuoteList::Environment environment;
        environment.user = &user;
        environment.blocks = &blocks;
        list = PagedQuoteList::create(MarketListKind::HongKong, service, environment);
        list->viewDidLoad();
        table = std::make_unique<PagedQuoteListTable>(list, user, columns);
        QuoteCellValues::Context context;
        context.user = &user;
        context.rights = &rights;
        table->setCellContext(context);
        table->setMainWindowHeightProvider([] { return 725.0; });
        table->resize(2400, 200);
        table->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        table.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // A reply to the request in force with the given last prices; `nameOf` names its rows, as the service
    // names them from the security master.
    void answer(const std::vector<float>& prices,
                const std::function<std::string(const std::string& code)>& nameOf = {}) {
        const auto& request = *service->last;
        lists::Head head;
        head.sortID = request.sortID();
        head.pageFirst = request.pageFirst();
        head.groupCode = 'E';
        head.securityType = 'A';
        std::vector<lists::Quote> quotes;
        for (size_t i = 0; i < prices.size(); ++i) {
            lists::Quote quote;
            quote.code = "E0000" + std::to_string(i + 1);
            quote.prvClose = 10;
            quote.nominal = prices[i];
            quote.high = 12;
            quote.low = 9;
            quotes.push_back(quote);
        }
        const auto reply = lists::pageReply(head, quotes);
        if (nameOf && reply->snapShots()) {
            for (const auto& row : *reply->snapShots())
                row->setStockName(nameOf(row->itemCode()));
        }
        service->deliver(reply);
    }

    QPoint cellPoint(const std::string& identifier, int row) const {
        MarketQuoteTableView* view = table->tableView();
        const int column = view->columnIndex(identifier);
        const QPoint inViewport(view->columnViewportPosition(column) + 3, view->rowViewportPosition(row) + 3);
        return view->viewport()->mapTo(table.get(), inViewport);
    }

    static QColor blend(const QColor& over, double alpha, const QColor& under) {
        return QColor::fromRgbF(over.redF() * alpha + under.redF() * (1 - alpha),
                                over.greenF() * alpha + under.greenF() * (1 - alpha),
                                over.blueF() * alpha + under.blueF() * (1 - alpha));
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    AppUser user;
    MarketDataRights rights{user, MarketDataRights::Lookups{}};
    BlockManager blocks;
    std::shared_ptr<SilentDataService> service = std::make_shared<SilentDataService>();
    std::shared_ptr<PagedQuoteList> list;
    // The table's columns, the standard ones unless a test adds to them before SetUp.
    std::shared_ptr<MarketColumnRegistry> columns = std::make_shared<MarketColumnRegistry>();
    std::unique_ptr<PagedQuoteListTable> table;
};

TEST_F(PagedQuoteListTableTest, RowsPaintBandsSelectionFlashesAndCellTexts) {
    list->viewWillAppear();
    list->AfterDelayRequest();  // the first board, "主板", with its three placeholders
    ASSERT_TRUE(service->last);
    EXPECT_EQ(table->tableView()->model()->rowCount(), 3);
    answer({10, 10, 10});
    QApplication::processEvents();
    ASSERT_EQ(table->selectedRow(), 0);  // the first reply selects the first row
    EXPECT_EQ(list->rows()[1]->itemCode(), "E00002");

    // The timer's repeat of the page brings a rise on row 1 and a fall on row 2.
    table->selectRow(0, false);
    answer({10, 10.5f, 9.5f});
    m_clock->advance(400ms);  // the flashes at their full colour
    const QImage image = table->grab().toImage();

    // Bands: "closeprice" in its band colour on a row that is not selected; "buyprice" has none.
    EXPECT_TRUE(sameRgb(pixel(image, cellPoint("closeprice", 2).x(), cellPoint("closeprice", 2).y()),
                        skinColor("market-background1", 0)));
    EXPECT_TRUE(sameRgb(pixel(image, cellPoint("buyprice", 2).x(), cellPoint("buyprice", 2).y()),
                        skinColor("market-background0", 0)));
    // The selected row: the selection fill at 0.8 over the band, and its frame on the row's top edge.
    const QPoint selected = cellPoint("closeprice", 0);
    EXPECT_TRUE(sameRgb(pixel(image, selected.x(), selected.y()),
                        blend(skinColor("market-selectionFillColor", 0), 0.8, skinColor("market-background1", 0)),
                        2));
    const QPoint edge = cellPoint("buyprice", 0) - QPoint(0, 3);
    EXPECT_TRUE(sameRgb(pixel(image, edge.x(), edge.y()), skinColor("market-selectionStrokeColor", 0), 2));
    // Flashes behind the last price: a rise and a fall in the white skin's palette (red rises).
    const QPoint rise = cellPoint("nowprice", 1);
    const QPoint fall = cellPoint("nowprice", 2);
    EXPECT_TRUE(sameRgb(pixel(image, rise.x(), rise.y()), VQQuartzTableCellView::kWhiteSkinRedFlash, 2));
    EXPECT_TRUE(sameRgb(pixel(image, fall.x(), fall.y()), VQQuartzTableCellView::kWhiteSkinGreenFlash, 2));
    // One reload flashed the three price cells once each and cleared the marks.
    EXPECT_EQ(list->rows()[1]->rise(), 0);
    EXPECT_EQ(list->rows()[2]->rise(), 0);
    // The cells' texts and colours as the cell values give them.
    KQTableCellViewLayer cell;
    table->updateQuartzCellView(cell, "nowprice", 1);
    EXPECT_EQ(cell.string(), "10.500");
    EXPECT_EQ(cell.color(), ThemeColors::colorWithName("g-red"));
    table->updateQuartzCellView(cell, "code", 2);
    EXPECT_EQ(cell.string(), "00003");
    EXPECT_EQ(cell.alignment(), KQTableCellViewLayer::kAlignmentLeft);
}

// A price move repaints its row only; the flash frames repaint only the flashing cells, the frame after the
// flash ends once more without it, and nothing after that.
TEST_F(PagedQuoteListTableTest, AMoveRepaintsItsRowAndFlashFramesOnlyItsCells) {
    list->viewWillAppear();
    list->AfterDelayRequest();
    ASSERT_TRUE(service->last);
    answer({10, 10, 10});
    QApplication::processEvents();
    m_clock->advance(2s);  // whatever the first reply started is over
    QApplication::processEvents();
    MarketQuoteTableView* view = table->tableView();
    QWidget* viewport = view->viewport();
    test::PaintedRegion damage;
    viewport->installEventFilter(&damage);

    SnapShotInternet& record = *list->rows()[1];
    record.setNominal(10.5f);
    record.setRise(1);
    table->reloadRows(1, 1);
    QApplication::processEvents();
    const QRect row(0, view->rowViewportPosition(1), viewport->width(), view->rowHeight(1));
    EXPECT_FALSE(damage.region.isEmpty());
    EXPECT_TRUE((damage.region - row).isEmpty()) << "repainted outside the row";

    QRegion cells;
    for (int column = 0; column < view->horizontalHeader()->count(); ++column) {
        if (QuoteCellValues::isFlashColumn(view->columnIdentifier(column))) {
            cells += QRect(view->columnViewportPosition(column), row.top(), view->columnWidth(column),
                           row.height());
        }
    }
    ASSERT_FALSE(cells.isEmpty());
    for (const auto step : {KQBaseView::kFrameInterval, FlashAnimation::kDuration}) {
        damage.region = QRegion();
        m_clock->advance(step);
        QApplication::processEvents();
        EXPECT_FALSE(damage.region.isEmpty());
        EXPECT_TRUE((damage.region - cells).isEmpty()) << "a flash frame repainted other cells";
    }
    damage.region = QRegion();
    m_clock->advance(KQBaseView::kFrameInterval);
    QApplication::processEvents();
    EXPECT_TRUE(damage.region.isEmpty());
}

// A reloaded row is compared and repainted cell by cell, and the user's rights to its security are the same
// for every one of its cells: they are asked once a comparison and once a repaint of the row, and again at
// the next.
TEST_F(PagedQuoteListTableTest, AReloadedRowAsksItsRightsOnceForAllItsCells) {
    int asked = 0;
    QuoteCellValues::Context context;
    context.user = &user;
    context.rights = &rights;
    context.securityType = [&asked](const std::string&) -> std::optional<std::string> {
        ++asked;
        return std::string("A");
    };
    table->setCellContext(context);
    list->viewWillAppear();
    list->AfterDelayRequest();
    ASSERT_TRUE(service->last);
    answer({10, 10, 10});
    QApplication::processEvents();
    m_clock->advance(2s);
    QApplication::processEvents();
    MarketQuoteTableView* view = table->tableView();
    ASSERT_GT(view->horizontalHeader()->count(), 10);

    test::PaintedRegion damage;
    view->viewport()->installEventFilter(&damage);
    for (const float price : {10.5f, 10.6f}) {
        asked = 0;
        damage.region = QRegion();
        list->rows()[1]->setNominal(price);
        table->reloadRows(1, 1);
        EXPECT_EQ(asked, 1) << price;
        // The repaint of the row's changed cells asks once more.
        QApplication::processEvents();
        ASSERT_FALSE(damage.region.isEmpty()) << price;
        EXPECT_EQ(asked, 2) << price;
        KQTableCellViewLayer cell;
        table->updateQuartzCellView(cell, "nowprice", 1);
        EXPECT_EQ(cell.string(), QString::number(price, 'f', 3));
    }
}

TEST_F(PagedQuoteListTableTest, ColumnsFollowTheCatalogueAndTheHeaderShowsTheSort) {
    const auto& columns = table->tableView()->columns();
    ASSERT_EQ(columns.size(), 31u);
    EXPECT_EQ(columns[0].identifier, "id");
    EXPECT_EQ(table->tableView()->column("turnover")->indicator, TableColumn::Indicator::Descending);
    list->viewWillAppear();
    list->AfterDelayRequest();
    table->tableView()->onHeaderClicked(table->tableView()->columnIndex("turnover"));
    EXPECT_EQ(table->tableView()->column("turnover")->indicator, TableColumn::Indicator::Ascending);
    EXPECT_TRUE(service->last->isASC());
    table->tableView()->onHeaderClicked(table->tableView()->columnIndex("nowprice"));
    EXPECT_EQ(table->tableView()->column("turnover")->indicator, TableColumn::Indicator::None);
    EXPECT_EQ(table->tableView()->column("nowprice")->indicator, TableColumn::Indicator::Descending);
    EXPECT_EQ(service->last->sortID(), 6);
}

// Every header title shows whole in either language, beside the sort arrow on a column that sorts: the
// widths were drawn for the Chinese titles ("Turnover", "Amplitude" run longer), and a column takes the room
// its title needs.
TEST_F(PagedQuoteListTableTest, TitlesShowWholeBesideTheSortArrowInBothLanguages) {
    const MarketColumnCatalogue catalogue(*columns);
    const QFontMetricsF metrics(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        std::optional<EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        for (const TableColumn& column : quoteTableColumns(*columns)) {
            SCOPED_TRACE(column.title.toStdString());
            EXPECT_TRUE(!english || !hasHan(column.title));
            const bool sorts = catalogue.sortIDOfColumnIdentifier(column.identifier).has_value();
            const QRect frame(0, 0, static_cast<int>(column.width), 20);
            EXPECT_LE(metrics.horizontalAdvance(column.title),
                      KQMyHeaderCell::titleFrame(frame, column, sorts ? QSize(16, 16) : QSize()).width())
                << " in " << column.width;
            EXPECT_LE(column.width, column.maxWidth);
        }
    }
}

// A name longer than its column, in either language, is painted cut at its end: the table's cell tells the
// text as it is painted, in the font it is painted in, and holds the whole name as its tooltip; a name that
// fits is told whole with no tooltip.
TEST_F(PagedQuoteListTableTest, ALongNameIsToldCutWithTheWholeNameAsTooltip) {
    struct Case {
        bool english;
        std::string longName;
        std::string shortName;
    };
    const Case cases[] = {{true, "Fengjia Pharmaceutical Holdings", "Fengjia"},
                          {false, "丰嘉医药控股有限公司丰嘉医药控股", "丰嘉医药"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        std::optional<EnglishScreens> language;
        if (c.english) language.emplace(m_dir / "resources");
        list->viewWillAppear();
        list->AfterDelayRequest();
        answer({10, 10, 10},
               [&c](const std::string& code) { return code == "E00001" ? c.longName : c.shortName; });
        QApplication::processEvents();
        MarketQuoteTableView* view = table->tableView();
        const int column = view->columnIndex("name");
        ASSERT_GE(column, 0);
        const QModelIndex cut = view->model()->index(0, column);
        const QString shown = cut.data(Qt::DisplayRole).toString();
        const QFont font = qvariant_cast<QFont>(cut.data(Qt::FontRole));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown),
                  view->columnWidth(column) - 2 * KQTableCellViewLayer::kTextInset);
        EXPECT_EQ(cut.data(Qt::ToolTipRole).toString().toStdString(), c.longName);
        const QModelIndex whole = view->model()->index(1, column);
        EXPECT_EQ(whole.data(Qt::DisplayRole).toString().toStdString(), c.shortName);
        EXPECT_FALSE(whole.data(Qt::ToolTipRole).isValid());
        list->viewWillDisappear();
    }
}

// A column added to the registry, one row, before the list's screen is built: the twice-the-price column.
class PagedQuoteListAddedColumnTest : public PagedQuoteListTableTest {
protected:
    static constexpr std::string_view kIdentifier = "doubleprice";

    void SetUp() override {
        MarketColumnRegistry::Column column;
        column.identifier = kIdentifier;
        column.titleKey = "双倍价";
        column.width = 75;
        column.sortID = 40;
        column.backgroundColorKey = "market-background4";
        column.textColor = MarketColumnRegistry::TextColor::kRise;
        column.text = [](SnapShotInternet& row) -> std::optional<std::string> {
            return std::to_string(static_cast<int>(row.nominal() * 2));
        };
        columns->add(column);
        PagedQuoteListTableTest::SetUp();
    }
};

TEST_F(PagedQuoteListAddedColumnTest, OneRegistryRowGivesTitleCellsBandAndSort) {
    const std::string identifier(kIdentifier);
    const auto& columns = table->tableView()->columns();
    ASSERT_EQ(columns.size(), 32u);
    EXPECT_EQ(columns.back().identifier, identifier);
    EXPECT_EQ(columns.back().title, QString::fromUtf8("双倍价"));
    EXPECT_EQ(columns.back().width, 75);
    EXPECT_EQ(table->tableView()->model()->headerData(static_cast<int>(columns.size()) - 1, Qt::Horizontal,
                                                      Qt::DisplayRole),
              QString::fromUtf8("双倍价"));

    list->viewWillAppear();
    list->AfterDelayRequest();
    answer({10, 10.5f, 9.5f});
    QApplication::processEvents();
    KQTableCellViewLayer cell;
    table->updateQuartzCellView(cell, identifier, 1);
    EXPECT_EQ(cell.string(), "21");
    EXPECT_EQ(cell.color(), ThemeColors::colorWithName("g-red"));
    table->tableView()->scrollTo(
        table->tableView()->model()->index(2, table->tableView()->columnIndex(identifier)));
    QApplication::processEvents();
    const QImage image = table->grab().toImage();
    const QPoint band = cellPoint(identifier, 2);
    EXPECT_TRUE(sameRgb(pixel(image, band.x(), band.y()), skinColor("market-background4", 0)));

    table->tableView()->onHeaderClicked(table->tableView()->columnIndex(identifier));
    EXPECT_EQ(service->last->sortID(), 40);
}

}  // namespace
}  // namespace kq::test
