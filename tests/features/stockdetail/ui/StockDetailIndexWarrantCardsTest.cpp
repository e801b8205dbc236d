/*
 * Drives the contribution card, a bare card table, the related-warrants card and the strip of
 * session panels as headless widgets, and checks their rows, pixels, heights and requests. Replies
 * are built byte by byte with FrameBuilder, decoded by each message's objectWithData and handed to
 * m_manager->deliver, while m_manager->sent holds what the cards asked for. Time passes only when
 * a test advances the ManualClock installed in OwnerTimers, so polls and delayed reports fall at
 * exact moments. SetUp files the securities in m_tables, which the port and the cards read, before
 * a test builds its card.
 */
#include "features/stockdetail/ui/KQVCM_CASViewController.h"
#include "features/stockdetail/ui/StockDetailOfContributionController.h"
#include "features/stockdetail/ui/StockDetailRelevantAuthorityCardView.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "SnapshotRowBytes.h"
#include "features/stockdetail/core/RelevantAuthorityCard.h"
#include "features/stockdetail/ui/DetailCardTable.h"
#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "features/stockdetail/ui/KQAfterHourTradeInfoView.h"
#include "features/stockdetail/ui/KQVCM_View.h"
#include "features/stockdetail/ui/StockDetailOfContributionView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/FrameBuilder.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/OwnerTimers.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::FrameBuilder;

// An 18002 page: the 80 bytes of the head after the frame head (page count at 7), then the rows.
std::shared_ptr<VEZBaseResponse> cardsPage(const std::vector<Bytes>& rows) {
    // The fields before the row count take 4 + 1 + 2 bytes, which puts it at offset 7. The fields
    // written here end at byte 30 and the resize fills the rest with zeros, so the first row
    // starts at byte 80 whatever the head holds.
    FrameBuilder head(0);
    head.i32(-1).u8(1).i16(0).i16(static_cast<int16_t>(rows.size())).u8(2).fixedText("custom", 20);
    Bytes bytes = head.body();
    bytes.resize(80, 0);
    FrameBuilder page(18002);
    page.bytes(bytes);
    for (const auto& row : rows)
        page.bytes(row);
    return VEZQueryPageSnapShotResponse::objectWithData(page.build());
}

// Starts a push with the lead that the IEPV, CAS, POS and VCM frames share here: two numbers and
// the code in 11 bytes. The caller appends the fields of its own type in wire order, then builds
// the frame.
FrameBuilder cardsLead(int16_t type, const std::string& code) {
    FrameBuilder frame(type);
    frame.i32(20261218).u16(1000).fixedText(code, 11);
    return frame;
}

// The index, warrant and strip cards headless on the test skin.
class IndexWarrantCardsScreenTest : public ScreenTest {
protected:
    // The clock goes into OwnerTimers before a test creates its card, so that the timers the card
    // starts follow m_clock and not real time. The user and the securities are reset first because
    // they can carry state from an earlier test.
    void SetUp() override {
        ScreenTest::SetUp();
        // The two sort arrows are plain images in two different colours, so a single pixel at an
        // arrow's centre tells descending from ascending.
        writeImage("marketArrowDown", QSize(8, 6), kDownArrowColor);
        writeImage("marketArrowUP", QSize(8, 6), kWhiteUpColor);
        OwnerTimers::setClock(m_clock);
        AppUser::resetForTesting();
        m_tables->securities->clean();
        for (const auto& [code, type, name] :
             {std::tuple{"EHSI", 'I', "恒生指数"}, std::tuple{"E00700", 'A', "腾讯控股"},
              std::tuple{"E00005", 'A', "汇丰控股"}, std::tuple{"E00388", 'A', "香港交易所"},
              std::tuple{"E61234", 'N', "腾讯法兴牛C"}, std::tuple{"B688888", 'A', "星辰科技"}}) {
            auto record = std::make_shared<StockBaseInfor>();
            record->stockCode = code;
            record->stockName = name;
            record->cSecurityType = static_cast<uint8_t>(type);
            // The two type fields differ for a type 'N' security: cSecurityType keeps 'N' while
            // SecurityType reads "W". For the others both hold the same letter.
            record->SecurityType = std::string(1, type == 'N' ? 'W' : type);
            m_tables->securities->insertStockBaseInfo(record);
        }
    }
    // Undoes SetUp in reverse. OwnerTimers and AppUser are shared by the whole process, so a clock
    // or user left behind would reach the next test.
    void TearDown() override {
        m_tables->securities->clean();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Creates the folder when it is missing. A picture that can't be written fails the test
    // without stopping it.
    void saveShot(QWidget& view, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(view.grab().toImage().save(QString::fromStdString((shots / name).string())));
    }
    // Grabs the outer view, not the inner one, so the pixel shows what is really on top at that
    // point. The mapped point is used directly as an image pixel, which holds at a device pixel
    // ratio of 1.
    static QColor pixelOf(QWidget& view, QWidget& inner, QPoint at) {
        return view.grab().toImage().pixelColor(inner.mapTo(&view, at));
    }
    // Adds up the column widths, each cut to a whole number, until the identifier matches. The
    // result is in the table's own coordinates, ready for a mouse click; an identifier no column
    // has gives a null rectangle.
    static QRect headerOf(DetailCardTable& table, const std::string& identifier) {
        int left = 0;
        for (const auto& column : table.columns()) {
            const int width = static_cast<int>(column.width);
            if (column.identifier == identifier) return QRect(left, 0, width, DetailCardTable::kHeaderHeight);
            left += width;
        }
        return {};
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    // Must be declared before m_port, as m_tables must: members are initialised in declaration
    // order and the port is built from both.
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
};

// The card needs two replies: the contributions name the constituents, and only then can it ask
// for the page with their prices.
TEST_F(IndexWarrantCardsScreenTest, ContributionSortsByPointsThenByClickedColumn) {
    StockDetailOfContributionController card(m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
    card.view()->resize(320, static_cast<int>(ContributionCard::kHigh));
    card.view()->show();
    card.onItemChangeWithStockCode("EHSI");
    card._viewWillAppear();
    // Setting the code and then appearing leads to one request, not two.
    EXPECT_EQ(m_manager->sent, (Strings{"12122 EHSI"}));
    FrameBuilder contribution(12123);
    // The rows are sent in the order 12.5, -3.25, 4.0 points, which is not sorted, so the order
    // checked below has to come from the card.
    contribution.fixedText("EHSI", 11).i16(3);
    contribution.fixedText("E00700", 11).f32(12.5f).f32(1.2f);
    contribution.fixedText("E00005", 11).f32(-3.25f).f32(-0.4f);
    contribution.fixedText("E00388", 11).f32(4.0f).f32(0.004f);
    m_manager->deliver(VEZ_QueryIndexContribution_Ext_Response::objectWithData(contribution.build()));
    // The page query goes without a merge key: it names a list, not one security.
    EXPECT_EQ(m_manager->sent, (Strings{"12122 EHSI", "18001 "}));
    // The page lists the securities in yet another order, so its rows have to be matched to the
    // contributions by code and not by position.
    m_manager->deliver(
        cardsPage({snapshotRowBytes("E00005", 60, 57, 0), snapshotRowBytes("E00700", 400, 412, 0),
                   snapshotRowBytes("E00388", 300, 303, 0)}));

    auto* view = card.mStockDetailOfContributionView();
    const auto codes = [&] {
        Strings out;
        for (const auto& row : view->dataSource())
            out.push_back(row->Contribution_StockCode);
        return out;
    };
    // Highest points first: 12.5, 4.0, -3.25.
    EXPECT_EQ(codes(), (Strings{"E00700", "E00388", "E00005"}));
    // The contribution reply built above carries no name; this is the one filed in SetUp.
    EXPECT_EQ(view->dataSource()[0]->Contribution_StockName, "腾讯控股");
    DetailCardTable& table = *view->tableView();
    // The down arrow sits in the points header, nowhere else.
    const QRect points = headerOf(table, "Contribution");
    // The size must be that of the arrow images written in SetUp, since arrowFrame places an image
    // of that size inside the header.
    const QRect arrow = KQMyHeaderCell::arrowFrame(points, QSize(8, 6));
    EXPECT_TRUE(sameRgb(pixelOf(*card.view(), table, arrow.center()), kDownArrowColor));
    saveShot(*card.view(), "contribution.png");

    // A click on the price header sorts by price, highest first; the name header sorts nothing.
    QTest::mouseClick(&table, Qt::LeftButton, {}, headerOf(table, "NowPrice").center());
    EXPECT_EQ(codes(), (Strings{"E00700", "E00388", "E00005"}));
    // By price the order is the same as by points, because 400, 300 and 60 rank the three codes as
    // their points do. Only the identifier shows that the first click was taken.
    EXPECT_EQ(view->sortState().sortIdentifier(), "NowPrice");
    // A second click on the same header turns the direction round, lowest price first, and the
    // arrow changes to the up image with it.
    QTest::mouseClick(&table, Qt::LeftButton, {}, headerOf(table, "NowPrice").center());
    EXPECT_EQ(codes(), (Strings{"E00005", "E00388", "E00700"}));
    const QRect priceArrow = KQMyHeaderCell::arrowFrame(headerOf(table, "NowPrice"), QSize(8, 6));
    EXPECT_TRUE(sameRgb(pixelOf(*card.view(), table, priceArrow.center()), kWhiteUpColor));
    QTest::mouseClick(&table, Qt::LeftButton, {}, headerOf(table, "StockName").center());
    EXPECT_EQ(view->sortState().sortIdentifier(), "NowPrice");

    // Polled every 15 s while shown.
    m_clock->advance(15s);
    // One request from appearing and one from the poll. Only this request is counted, so any page
    // query that follows a poll doesn't matter here.
    EXPECT_EQ(std::count(m_manager->sent.begin(), m_manager->sent.end(), "12122 EHSI"), 2);
    card._viewWillDisappear();
}

// A card's cell or header title cut to its column shows whole in the tooltip of the pointer resting on it,
// as a constituent's English name cut in the contribution card; a text that fits has none.
TEST_F(IndexWarrantCardsScreenTest, CardCellsCutToTheirColumnsShowWholeAsTooltips) {
    // Rows are 20 high and the columns 60 and 50 wide, so x = 10 falls in the names and x = 70 in
    // the points.
    DetailCardTable table(20, AppSetting::defaultSetting());
    std::vector<TableColumn> columns(2);
    columns[0].identifier = "StockName";
    columns[0].title = QStringLiteral("Name");
    columns[0].width = 60;
    columns[1].identifier = "Contribution";
    columns[1].title = QStringLiteral("Points contributed");
    columns[1].width = 50;
    table.setColumns(columns, {Qt::AlignLeft, Qt::AlignRight});
    const std::vector<QString> names = {QStringLiteral("Aliyunji Group Holdings"), QStringLiteral("HSBC")};
    // The data source is a pair of callbacks: the number of rows, and the cell for a row and a
    // column identifier. Only the first name is too long for its 60 points.
    table.setDataSource({[&] { return static_cast<int>(names.size()); },
                         [&](int row, const std::string& identifier) {
                             return DetailCardTable::Cell{identifier == "StockName"
                                                              ? names[static_cast<size_t>(row)]
                                                              : QStringLiteral("0.03")};
                         }});
    table.resize(110, 120);
    table.show();
    table.reloadData();
    // The vertical middle of a row: below the header, 20 for each row before it, and half a row
    // more.
    const auto rowAt = [](int row) { return DetailCardTable::kHeaderHeight + row * 20 + 10; };
    EXPECT_EQ(table.toolTipAt(QPoint(10, rowAt(0))), names[0]);
    EXPECT_TRUE(table.toolTipAt(QPoint(10, rowAt(1))).isEmpty());
    EXPECT_TRUE(table.toolTipAt(QPoint(70, rowAt(0))).isEmpty());
    EXPECT_EQ(table.toolTipAt(QPoint(70, 10)), QStringLiteral("Points contributed"));
    EXPECT_TRUE(table.toolTipAt(QPoint(10, 10)).isEmpty());

    // Sends the event Qt sends for a resting pointer, to show that the widget passes the text of
    // toolTipAt on to QToolTip. The tooltip belongs to the whole application, so it is hidden
    // again afterwards.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, rowAt(0)), table.mapToGlobal(QPoint(10, rowAt(0))));
    QCoreApplication::sendEvent(&table, &help);
    EXPECT_EQ(QToolTip::text(), names[0]);
    QToolTip::hideText();
}

// The card reports the codes now in view, so that its owner can fetch figures for those alone.
// Reports come at once on a change of code and after a delay on scrolling.
TEST_F(IndexWarrantCardsScreenTest, RelatedWarrantsReportRowsInViewAfterScroll) {
    Strings related;
    // Forty codes, E62001 to E62040, more than the card can show at once.
    for (int i = 0; i < 40; ++i)
        related.push_back("E6" + std::to_string(2001 + i));
    // A CBBC the process's master does not hold: only the master handed to the view makes it one.
    StockBaseInfroManager securities;
    auto cbbc = std::make_shared<StockBaseInfor>();
    cbbc->stockCode = "E65678";
    cbbc->cSecurityType = 'N';
    cbbc->SecurityType = "W";
    securities.insertStockBaseInfo(cbbc);
    // The lookup has a list for type 6 only and nullopt for any other, so a filled report shows
    // that the view asked for that type.
    StockDetailRelevantAuthorityCardView view(
        securities, AppSetting::defaultSetting(), [&](const std::string&, int32_t type) {
            return type == 6 ? std::optional<Strings>(related) : std::nullopt;
        });
    std::vector<std::optional<Strings>> reports;
    view.setDegate([&](std::optional<Strings> codes) { reports.push_back(std::move(codes)); });
    view.resize(320, static_cast<int>(RelevantAuthorityCard::kHigh));
    view.show();
    view.changeCode("E65678");
    // The first report comes from changeCode itself: the clock has not moved yet. The assertion
    // stops the test here because the lines below read reports[0].
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(reports[0]);
    const auto [first, count] = view.tableView()->rowsInRect();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(reports[0]->size(), static_cast<size_t>(count));
    EXPECT_EQ(reports[0]->front(), "E62001");
    EXPECT_EQ(view.nameLabel()->text(), QString::fromStdString(LocalizedString("相关牛熊证")));

    // Rows without values show their code only; fresh rows land on the reported range.
    std::vector<RelevantAuthorityCardModel> fresh;
    for (size_t i = 0; i < reports[0]->size(); ++i) {
        // Rows 0, 3, 6 and so on fall by 1.25 and the others rise by 2.5, so the picture shows
        // both directions.
        fresh.push_back({(*reports[0])[i], i % 3 == 0 ? -1.25f : 2.5f, 1.5e6f});
    }
    view.showData(fresh);
    EXPECT_FLOAT_EQ(view.rows().dataSource()[1].stockZhangFu, 2.5f);
    // Row 30 lies below the rows in view, was not in the report and got no figure. This holds
    // while the card shows fewer than 31 rows.
    EXPECT_EQ(view.rows().dataSource()[30].stockZhangFu, RelevantAuthorityCardModel::kNoValue);
    saveShot(view, "related-warrants.png");

    // Three wheel steps: one report, 0.6 s after the last.
    DetailCardTable& table = *view.tableView();
    // The wheel events fall at 0, 100 and 200 ms, and the loop leaves the clock at 300 ms. Each
    // event starts the wait again.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(QPointF(50, 100), table.mapToGlobal(QPointF(50, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&table, &wheel);
        m_clock->advance(100ms);
    }
    EXPECT_EQ(reports.size(), 1u);
    // This brings the clock to 800 ms, exactly 0.6 s after the last wheel event at 200 ms.
    m_clock->advance(500ms);
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(reports[1]);
    // The report starts at the row that is first in view now, not at the one that was first when
    // the scrolling began.
    EXPECT_EQ(reports[1]->front(), related[static_cast<size_t>(table.rowsInRect().first)]);
    EXPECT_GT(table.rowsInRect().first, 0);

    // A drag of the scroller: nothing while it runs, one report 0.3 s after it ends.
    view.scrollViewWillStartLiveScroll();
    table.verticalScroller()->setValue(table.verticalScroller()->maximum());
    view.scrollViewDidLiveScroll();
    // A full second is longer than the 0.6 s wheel delay, so a report here would mean that the
    // drag had not held it back.
    m_clock->advance(1s);
    EXPECT_EQ(reports.size(), 2u);
    view.scrollViewDidEndLiveScroll();
    m_clock->advance(300ms);
    ASSERT_EQ(reports.size(), 3u);
    // The scroller stands at its maximum, so the last code in view is the last of the forty,
    // E62040.
    EXPECT_EQ(reports[2]->back(), related.back());

    // A click selects the row, drawn in the selection colour (white skin: fill at 0.8).
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(4, DetailCardTable::kHeaderHeight + 10));
    const QColor expected =
        mix(skinColor("market-selectionFillColor", 0), skinColor("g-background1", 0), 0.8);
    // The probe is close to the left edge of the clicked row, and a difference of 3 is allowed for
    // the rounding of the blend.
    EXPECT_TRUE(sameRgb(pixelOf(view, table, QPoint(6, DetailCardTable::kHeaderHeight + 10)), expected, 3));
}

// Each push switches one panel on or off, and the strip's height is the sum of the panels showing.
TEST_F(IndexWarrantCardsScreenTest, StripStacksItsPanelsAndShrinksToNothing) {
    VCM_CASStrip::Environment environment;
    environment.port = m_port;
    environment.user = &AppUser::defaultUser();
    // Does nothing when a full report is asked for, so what the strip shows comes only from the
    // pushes delivered below.
    environment.requestFullReport = [](const std::string&, std::weak_ptr<void>) {};
    KQVCM_CASViewController strip(environment);
    int announced = 0;
    strip.setHighObserver([&] { ++announced; });
    strip.view()->resize(340, 120);
    strip.view()->show();
    strip.onItemChangeWithStockCode("E00700");
    // The CAS and POS frames have the same fields, so one builder serves both. The flag is the
    // first byte after the lead and is the only field the two calls set differently.
    const auto session = [&](int16_t type, bool flag) {
        auto frame = cardsLead(type, "E00700");
        frame.u8(flag ? 1 : 0).u8(1).f32(380.2f).f32(361.2f).f32(399.2f).u8('B').f64(125000);
        return frame.build();
    };
    auto iep = cardsLead(RDSTTFRAME_DATA_IEPVResponse::kType, "E00700");
    iep.u8(1).f32(380.4f).f64(2500000);
    auto vcm = cardsLead(RDSTTFRAME_DATA_VCMResponse::kType, "E00700");
    // Two flags, then a start and an end in seconds of the day, then three prices.
    vcm.u8(1).u8(1).i32(36000).i32(36300).f32(380.4f).f32(342.4f).f32(418.4f);
    m_manager->deliver(RDSTTFRAME_DATA_IEPVResponse::objectWithData(iep.build()));
    m_manager->deliver(
        RDSTTFRAME_DATA_CASResponse::objectWithData(session(RDSTTFRAME_DATA_CASResponse::kType, false)));
    m_manager->deliver(
        RDSTTFRAME_DATA_POSResponse::objectWithData(session(RDSTTFRAME_DATA_POSResponse::kType, true)));
    m_manager->deliver(RDSTTFRAME_DATA_VCMResponse::objectWithData(vcm.build()));
    EXPECT_EQ(strip.high(), 120);
    // The trigger panel is the lowest: it starts at 80, under the other panels, and is 40 high,
    // which gives the 120 above.
    EXPECT_EQ(strip.mKQVCM_View()->geometry(), QRect(0, 80, 340, 40));
    // The start time of 36000 seconds is 10 × 3600, hence 10:00:00.
    EXPECT_EQ(strip.mKQVCM_View()->value(1), "10:00:00");
    EXPECT_GT(announced, 0);
    saveShot(*strip.view(), "strip-four-panels.png");

    // The trigger ends: the strip loses the panel's 40 points; everything ends: 0.
    vcm = cardsLead(RDSTTFRAME_DATA_VCMResponse::kType, "E00700");
    // The first flag stays 1 and only the second goes to 0, which is enough to take the panel
    // away.
    vcm.u8(1).u8(0).i32(0).i32(0).f32(0).f32(0).f32(0);
    m_manager->deliver(RDSTTFRAME_DATA_VCMResponse::objectWithData(vcm.build()));
    EXPECT_EQ(strip.high(), 80);
    auto quiet = cardsLead(RDSTTFRAME_DATA_IEPVResponse::kType, "E00700");
    quiet.u8(0).f32(0).f64(0);
    m_manager->deliver(RDSTTFRAME_DATA_IEPVResponse::objectWithData(quiet.build()));
    auto ended = cardsLead(RDSTTFRAME_DATA_POSResponse::kType, "E00700");
    ended.u8(0).u8(0).f32(0).f32(0).f32(0).u8('N').f64(0);
    m_manager->deliver(RDSTTFRAME_DATA_POSResponse::objectWithData(ended.build()));
    // No second CAS push is needed: the one sent at the start already had its flag at 0, so it
    // does not keep the strip open once the other two have ended.
    EXPECT_EQ(strip.high(), 0);
}

// The after-hours panel takes the strip for a B688888 stock and leaves it when the code changes.
TEST_F(IndexWarrantCardsScreenTest, StarBoardStockShowsTheAfterHoursPanel) {
    VCM_CASStrip::Environment environment;
    environment.port = m_port;
    environment.requestFullReport = [](const std::string&, std::weak_ptr<void>) {};
    environment.isTong = [](const std::string&) { return false; };
    environment.isRemoveAService = [] { return false; };
    KQVCM_CASViewController strip(environment);
    strip.view()->resize(340, 75);
    strip.view()->show();
    strip.onItemChangeWithStockCode("B688888");
    FrameBuilder reply(10095);
    reply.i32(1).i32(20261218).i32(153000).fixedText("B688888", 11).u8('H');
    reply.f32(45.62f).f32(3200).f32(145984).f32(1500).f32(900);
    m_manager->deliver(VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(reply.build()));
    // The panel is 75 high and stands alone, so the strip is as high as the panel.
    EXPECT_EQ(strip.high(), 75);
    auto* panel = strip.mAfterTradeInfo_View();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->value(1), QString::fromStdString(LocalizedString("交易中", "Localizable")));
    // The panel covers the strip in its background.
    EXPECT_TRUE(sameRgb(pixelOf(*strip.view(), *panel, QPoint(330, 70)), skinColor("g-background1", 0)));
    saveShot(*strip.view(), "strip-after-hours.png");
    // No reply is delivered for the new code. The change alone has to hide the panel and clear its
    // figures to dashes, or the former stock's figures could show under the new code.
    strip.onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->value(0), "--");
    EXPECT_EQ(strip.high(), 0);
}

}  // namespace
}  // namespace kq::test
