/*
 * Runs the money-flow line card and the distribution card (pie, list and columns) headless and
 * checks figures, geometry and painted colours. Data comes in two ways: straight through show
 * methods, or as server frames built here, decoded by the response classes and delivered through
 * the recording manager. Pies sweep to new sectors on the manual clock, so a test advances it by a
 * second before sampling slices. In a distribution record the first two order sizes are the main
 * force and the last two retail, and net means inflow minus outflow. The last test drives a pie
 * alone, with a recorder as data source and delegate.
 */
#include "features/stockdetail/ui/StockDetailOfFoudDistributionViewController.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowViewController.h"

#include "EnglishScreens.h"
#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/ui/FoudDistributionColumnChart.h"
#include "features/stockdetail/ui/FoudDistributionListView.h"
#include "features/stockdetail/ui/FoudDistributionPieChart.h"
#include "features/stockdetail/ui/StockDetailOfFoudDistributionView.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "peers/FrameBuilder.h"
#include "platform/ManualClock.h"
#include "support/TestSupport.h"
#include "ui/OwnerTimers.h"
#include "ui/PieChart.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::FrameBuilder;

// Writes one row as both replies carry it: a 16-bit time, then eight floats, the four inflows
// before the four outflows. Returns the frame so that calls can be chained.
FrameBuilder& screenRow(FrameBuilder& frame, uint16_t time, std::array<float, 8> values) {
    frame.u16(time);
    for (const float v : values) {
        frame.f32(v);
    }
    return frame;
}

// Puts the whole inflow in one order size and the whole outflow in another, so the minute's net
// exists only as a sum over the sizes: 1000 in and 900 out make 100.
VQMoneyFlowOL screenMinute(int32_t time, float in, float out) {
    VQMoneyFlowOL flow;
    flow.time = time;
    flow.inflow[3].value = in;
    flow.outflow[0].value = out;
    return flow;
}

// The money-flow cards headless on the test skin.
class MoneyFlowScreenTest : public ScreenTest {
protected:
    // The tables are emptied first, then filled with one stock and one index. The type goes into
    // both fields, as number and as text, so the two agree. A test that needs another security
    // files its own record.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        AppUser::resetForTesting();
        m_tables->securities->clean();
        for (const auto& [code, type] : {std::pair{"E00700", 'A'}, std::pair{"EHSI", 'I'}}) {
            auto record = std::make_shared<StockBaseInfor>();
            record->stockCode = code;
            record->cSecurityType = static_cast<uint8_t>(type);
            record->SecurityType = std::string(1, type);
            m_tables->securities->insertStockBaseInfo(record);
        }
    }
    void TearDown() override {
        m_tables->securities->clean();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    void saveShot(QWidget& view, const std::string& name) {
        const auto shots = kq::test::buildRoot() / KQ_STOCKDETAIL_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(view.grab().toImage().save(QString::fromStdString((shots / name).string())));
    }
    // The pixel of `view`'s point `at` (widget coordinates of `inner`).
    static QColor pixelOf(QWidget& view, QWidget& inner, QPointF at) {
        // Grabs the whole outer view, so anything painted over `inner` counts. The widget point is
        // used directly as a pixel index, which holds at a device pixel ratio of 1.
        return view.grab().toImage().pixelColor(inner.mapTo(&view, at.toPoint()));
    }
    static QColor bg() { return skinColor("g-background1", 0); }
    // A pie's slice `index` outside its label, near its rim, in the pie's widget coordinates.
    static QPointF sliceMiddle(const PieChart& pie, size_t index) {
        const auto& slice = pie.slices().at(index);
        // The pie counts y upward and the widget downward, hence the subtraction from the height.
        // With centre (54, 54), height 108 and a middle angle of pi/2 the point is (54, 108 - 92)
        // = (54, 16), above the centre.
        const double middle = (slice.startAngle + slice.endAngle) / 2;
        return {pie.pieCenter().x() + 38 * std::cos(middle),
                pie.height() - (pie.pieCenter().y() + 38 * std::sin(middle))};
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
};

TEST_F(MoneyFlowScreenTest, StockLineReachesItsLastPoint) {
    StockDetailOfFoudFlowViewController card(m_port, AppUser::defaultUser());
    card.view()->resize(320, static_cast<int>(StockDetailOfFoudFlowViewController::kHigh));
    card.view()->show();
    card.onItemChangeWithStockCode("E00700");
    auto* chart = card.mStockDetailOfFoudFlowView();
    std::vector<VQMoneyFlowOL> rows;
    for (int i = 0; i < 120; ++i) {
        // Each minute nets 100 + 30 * (i % 7), always above zero, so the running total peaks at
        // the last row. Row 119 alone nets just 100, as 119 % 7 is 0, so a chart of single minutes
        // would not end at its top.
        rows.push_back(screenMinute(93000 + i, 1000.0f + 30.0f * static_cast<float>(i % 7), 900.0f));
    }
    // The two sessions last 150 and 180 minutes, 330 together, and the plot is 250 wide, so a row
    // advances x by 250 / 330. The last of 120 rows is 119 steps along: 62 + 90.15 = 152.15.
    chart->showViewData(FoudFlowSeries(rows, {VQMinutesTime(93000, 120000), VQMinutesTime(130000, 160000)}));
    saveShot(*card.view(), "moneyflow-stock.png");
    const auto last = chart->lastPoint();
    ASSERT_TRUE(last);
    // The line rises to the top of the plot at its last point, right of the start by 119 minutes.
    EXPECT_NEAR(last->x(), 62 + 119 * 250.0 / 330, 0.01);
    EXPECT_NEAR(last->y(), chart->timeTextheight() + 160, 0.01);
    const QColor atLast = pixelOf(*card.view(), *chart, chart->toWidget(*last) - QPointF(1, 0));
    EXPECT_FALSE(sameRgb(atLast, bg(), 8)) << atLast.name().toStdString();
    EXPECT_GT(atLast.red(), atLast.green());
    EXPECT_EQ(
        chart->captionValue(),
        QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(chart->series().stockNumber())));
    // Beyond the last point the plot is background.
    EXPECT_TRUE(sameRgb(pixelOf(*card.view(), *chart, chart->toWidget(*last) + QPointF(6, 20)), bg()));
}

// A card with no flow (a US stock whose ticks the user may not see, a stock before its ticks came) shows no
// figure: "--" as its caption and value lines without figures, never "Val= 0" over an axis from 0 to 0.
TEST_F(MoneyFlowScreenTest, ACardWithoutFlowShowsNoFigures) {
    auto us = std::make_shared<StockBaseInfor>();
    us->stockCode = "NAAPL";
    us->cSecurityType = 'A';
    us->SecurityType = "A";
    m_tables->securities->insertStockBaseInfo(us);
    for (const char* code : {"NAAPL", "E00700"}) {
        StockDetailOfFoudFlowViewController card(m_port, AppUser::defaultUser());
        card.view()->resize(320, static_cast<int>(StockDetailOfFoudFlowViewController::kHigh));
        card.view()->show();
        card.onItemChangeWithStockCode(code);
        card._viewWillAppear();
        auto* chart = card.mStockDetailOfFoudFlowView();
        EXPECT_FALSE(card.view()->grab().isNull());
        EXPECT_TRUE(chart->series().arrayData().empty()) << code;
        EXPECT_EQ(chart->captionValue(), "--") << code;
        EXPECT_TRUE(chart->axisLabels().isEmpty()) << code;
        saveShot(*card.view(), std::string("moneyflow-none-") + code + ".png");
        card._viewWillDisappear();
    }
}

TEST_F(MoneyFlowScreenTest, IndexShowsServerRowsAndHostileRowsDrawNoLine) {
    StockDetailOfFoudFlowViewController card(m_port, AppUser::defaultUser());
    card.view()->resize(320, static_cast<int>(StockDetailOfFoudFlowViewController::kHigh));
    card.view()->show();
    card.onItemChangeWithStockCode("EHSI");
    card._viewWillAppear();
    // An index gets its rows from the server and has asked once by the time the card has appeared;
    // the later check expects exactly one more request after 15 seconds.
    EXPECT_EQ(m_manager->sent, (Strings{"12029 EHSI"}));
    FrameBuilder frame(12030);
    frame.fixedText("EHSI", 11).i16(60);
    for (int i = 0; i < 60; ++i) {
        // Inflows add up to 3.5e7 in all rows. Outflows are 3e7 in the first 30 and 5e7 after
        // that, so the net turns from +5e6 to -1.5e7 halfway.
        screenRow(frame, static_cast<uint16_t>(930 + i),
                  {2e7f, 1e7f, 5e6f, 0, 1e7f, 1e7f, 1e7f, i < 30 ? 0.0f : 2e7f});
    }
    m_manager->deliver(VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(frame.build()));
    auto* chart = card.mStockDetailOfFoudFlowView();
    ASSERT_EQ(chart->series().arrayData().size(), 60u);
    card.view()->grab();
    ASSERT_TRUE(chart->lastPoint());
    saveShot(*card.view(), "moneyflow-index.png");
    m_clock->advance(15s);
    EXPECT_EQ(m_manager->sent, (Strings{"12029 EHSI", "12029 EHSI"}));

    // A flat series, one of a NaN amount and one of no rows: no line, no crash, a caption.
    for (const std::vector<std::array<float, 8>>& rows :
         {std::vector<std::array<float, 8>>{{1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}},
          std::vector<std::array<float, 8>>{{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0, 0, 0},
                                            {1, 0, 0, 0, 0, 0, 0, 0}},
          std::vector<std::array<float, 8>>{}}) {
        // Delivered to a card that already shows 60 rows, so a line kept from the old data would
        // be caught. The flat rows net 1 - 1 = 0, which leaves no span to scale by; the empty
        // reply has a count of 0 and no rows after it.
        FrameBuilder hostile(12030);
        hostile.fixedText("EHSI", 11).i16(static_cast<int16_t>(rows.size()));
        for (const auto& values : rows) {
            screenRow(hostile, 930, values);
        }
        m_manager->deliver(VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(hostile.build()));
        EXPECT_FALSE(chart->lastPoint());
        EXPECT_FALSE(card.view()->grab().isNull());
        EXPECT_FALSE(chart->captionValue().isEmpty());
    }
    card._viewWillDisappear();
}

TEST_F(MoneyFlowScreenTest, DistributionTodayAnd20DaysPieListAndColumns) {
    StockDetailOfFoudDistributionViewController card(m_port, AppSetting::userDefaults(),
                                                     AppUser::defaultUser(), AppSetting::defaultSetting());
    card.view()->resize(320, static_cast<int>(StockDetailOfFoudDistributionViewController::kHigh));
    card.view()->show();
    card.onItemChangeWithStockCode("E00700");
    // 7e7 in and 4e7 out: the net of +3e7 takes the red net colour, and the columns show in minus
    // out for each size, 2e7, 0, 0.5e7 and 0.5e7.
    FundDistribution today;
    today.inflow = {3.0e7f, 1.0e7f, 2.0e7f, 1.0e7f};
    today.outflow = {1.0e7f, 1.0e7f, 1.5e7f, 0.5e7f};
    card.distributionCard().showFoudDistributionData(today);
    m_clock->advance(1s);  // the pie's animation ends
    auto* panel = card.mStockDetailOfFoudDistributionView();
    auto* pieView = panel->mFoudDistributionPieChart();
    PieChart& pie = *pieView->piChartFound();
    ASSERT_EQ(pie.slices().size(), 4u);
    saveShot(*card.view(), "distribution-today.png");
    // Main-force out 2e7, retail out 2e7, main-force in 4e7, retail in 3e7 of 11e7.
    EXPECT_NEAR(pie.slices()[2].percentage, 4.0 / 11, 0.002);
    for (size_t i = 0; i < 4; ++i) {
        const QColor expected = skinColor("stocks-FoudDistribution-" + std::to_string(i + 1), 0);
        const QColor got = pixelOf(*card.view(), pie, sliceMiddle(pie, i));
        EXPECT_TRUE(sameRgb(got, expected, 2))
            << i << " " << got.name().toStdString() << " " << expected.name().toStdString() << " "
            << pie.slices()[i].startAngle << " " << pie.slices()[i].endAngle << " " << pie.isVisible();
    }
    EXPECT_TRUE(sameRgb(pieView->netColor(), skinColor("stocks-FoudDistribution-RED", 0)));
    EXPECT_EQ(panel->mFoudDistributionListView()->inflowTexts()[0],
              QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(3.0e7)));
    EXPECT_EQ(panel->mFoudDistributionColumnChart()->arrayData(),
              (std::vector<float>{2e7f, 0, 0.5e7f, 0.5e7f}));
    // Today's record again, as every tick brings it: the sectors stay, so nothing sweeps and the pie shows
    // the same picture; a record that moves them sweeps.
    const QImage shown = pie.grab().toImage();
    card.distributionCard().showFoudDistributionData(today);
    EXPECT_FALSE(pie.isAnimating());
    EXPECT_EQ(pie.grab().toImage(), shown);
    FundDistribution moved = today;
    moved.inflow[0] = 6.0e7f;
    card.distributionCard().showFoudDistributionData(moved);
    EXPECT_TRUE(pie.isAnimating());
    // Goes back to the first record while the sweep is still running: the pie must aim at the new
    // target and not finish on the moved one.
    card.distributionCard().showFoudDistributionData(today);
    m_clock->advance(1s);
    EXPECT_FALSE(pie.isAnimating());
    EXPECT_EQ(pie.grab().toImage(), shown);

    // "20天": the history is asked for once; its reply shows the 20-day record, whose main force flows out.
    m_manager->sent.clear();
    card.distributionCard().onItemChangeWithStockCode("E00700");
    card.timeButton1Action(FoudDistributionCard::k20Days);
    FrameBuilder frame(12130);
    frame.fixedText("E00700", 11);
    // The reply holds three rows and the last is the 20-day one. The first two are even, so a
    // mix-up of rows would show: slice 0 would be 2/8, against 8e8 of 18e8 for the third row.
    // There the main force has 2e8 in and 8e8 out, a net of -6e8, hence blue, and the first column
    // is 1e8 - 4e8 = -3e8.
    screenRow(frame, 0, {1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f});
    screenRow(frame, 0, {1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f, 1e8f});
    screenRow(frame, 0, {1e8f, 1e8f, 3e8f, 3e8f, 4e8f, 4e8f, 1e8f, 1e8f});
    card._viewWillAppear();
    m_manager->deliver(RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(frame.build()));
    m_clock->advance(1s);
    saveShot(*card.view(), "distribution-20days.png");
    EXPECT_EQ(card.distributionCard().isSelectButton(), FoudDistributionCard::k20Days);
    EXPECT_NEAR(pie.slices()[0].percentage, 8.0 / 18, 0.002);
    EXPECT_TRUE(sameRgb(pixelOf(*card.view(), pie, sliceMiddle(pie, 0)),
                        skinColor("stocks-FoudDistribution-1", 0), 2));
    EXPECT_TRUE(sameRgb(pieView->mainNetColor(), skinColor("stocks-FoudDistribution-BLUE", 0)));
    EXPECT_EQ(panel->mFoudDistributionColumnChart()->arrayData()[0], -3e8f);
    // The count runs over the change of stock, the press and the appearance together, so asking
    // again in a later step would fail.
    EXPECT_EQ(std::count(m_manager->sent.begin(), m_manager->sent.end(), "10006 E00700"), 1);
    // The pressed button takes the selected background.
    const QColor selected = skinColor("g-background3", 0);
    auto* button = card.timeButton(FoudDistributionCard::k20Days);
    EXPECT_TRUE(sameRgb(button->grab().toImage().pixelColor(button->width() / 2, 3), selected, 2));
    card._viewWillDisappear();
}

// A record whose money all traded in one order size still refreshes both net figures (after the empty
// record of a change of stock they showed 0 beside the columns' figure) and its slices take the legend's
// colours by category.
TEST_F(MoneyFlowScreenTest, OneOrderSizeAloneShowsItsNetBesideTheColumns) {
    StockDetailOfFoudDistributionViewController card(m_port, AppSetting::userDefaults(),
                                                     AppUser::defaultUser(), AppSetting::defaultSetting());
    card.view()->resize(320, static_cast<int>(StockDetailOfFoudDistributionViewController::kHigh));
    card.view()->show();
    card.onItemChangeWithStockCode("E00700");
    card.distributionCard().showFoudDistributionData(FundDistribution{});
    FundDistribution large;
    large.inflow = {0, 6.0e4f, 0, 0};
    // Main-force out is 13.47 of 19.47, about 0.692, and main-force in 6 of 19.47, about 0.308;
    // the retail shares are zero. As the one size belongs to the main force, its net equals the
    // total net: 6.0e4 - 13.47e4 = -7.47e4.
    large.outflow = {0, 13.47e4f, 0, 0};
    card.distributionCard().showFoudDistributionData(large);
    m_clock->advance(1s);
    auto* panel = card.mStockDetailOfFoudDistributionView();
    auto* pieView = panel->mFoudDistributionPieChart();
    EXPECT_EQ(pieView->netText(), QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(-7.47e4)));
    EXPECT_EQ(pieView->netText(), pieView->mainNetText());
    EXPECT_TRUE(sameRgb(pieView->netColor(), skinColor("stocks-FoudDistribution-BLUE", 0)));
    EXPECT_FLOAT_EQ(panel->mFoudDistributionColumnChart()->arrayData()[1], -7.47e4f);
    PieChart& pie = *pieView->piChartFound();
    ASSERT_EQ(pie.slices().size(), 4u);
    // The two retail slices have no width, so there is no middle to sample; they still count,
    // which keeps slice 2 at the third legend colour.
    for (const size_t mainForce : {size_t{0}, size_t{2}}) {
        EXPECT_TRUE(sameRgb(pixelOf(*card.view(), pie, sliceMiddle(pie, mainForce)),
                            skinColor("stocks-FoudDistribution-" + std::to_string(mainForce + 1), 0), 2))
            << mainForce;
    }
}

// A record without a single amount (the card's clean record after a change of stock, or for a stock whose
// data the user may not see) is no figure: both net texts keep their placeholders, in either language.
TEST_F(MoneyFlowScreenTest, ARecordWithoutAmountsShowsPlaceholderNetFigures) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        // Declared before the card, so the language is in place when the card is built and is
        // released after the card is gone.
        std::optional<EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        StockDetailOfFoudDistributionViewController card(
            m_port, AppSetting::userDefaults(), AppUser::defaultUser(), AppSetting::defaultSetting());
        card.view()->resize(320, static_cast<int>(StockDetailOfFoudDistributionViewController::kHigh));
        card.view()->show();
        card.onItemChangeWithStockCode("E00700");
        auto* pieView = card.mStockDetailOfFoudDistributionView()->mFoudDistributionPieChart();
        // Real figures come first, so the placeholders checked next must have been put back by
        // clean() and are not just left from construction. The net is 3.0e4 - 1.0e4 = 2.0e4.
        FundDistribution traded;
        traded.inflow = {3.0e4f, 0, 0, 0};
        traded.outflow = {0, 0, 1.0e4f, 0};
        card.distributionCard().showFoudDistributionData(traded);
        EXPECT_EQ(pieView->netText(),
                  QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(2.0e4)));
        card.distributionCard().clean();
        m_clock->advance(1s);
        EXPECT_EQ(pieView->netText(), QStringLiteral("--"));
        EXPECT_EQ(pieView->mainNetText(), QStringLiteral("--"));
        EXPECT_TRUE(sameRgb(pieView->netColor(), skinColor("g-appColor", 0)));
        EXPECT_TRUE(sameRgb(pieView->mainNetColor(), skinColor("g-appColor", 0)));
        // Equal inflow and outflow is a figure: a net of 0.
        FundDistribution balanced;
        balanced.inflow = {1.0e4f, 0, 0, 0};
        balanced.outflow = {1.0e4f, 0, 0, 0};
        card.distributionCard().showFoudDistributionData(balanced);
        EXPECT_EQ(pieView->netText(), QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(0.0)));
        saveShot(*card.view(), english ? "distribution-empty-en.png" : "distribution-empty-zh.png");
    }
}

// Records the pie's delegate messages.
class RecordingPie : public PieChartDataSource, public PieChartDelegate {
public:
    // The length of `values` is the number of slices, and bad numbers are passed on as they are:
    // cleaning them is the pie's job.
    size_t numberOfSlicesInPieChart(PieChart&) override { return values.size(); }
    double valueForSliceAtIndex(PieChart&, size_t index) override { return values.at(index); }
    void willSelectSliceAtIndex(PieChart&, int64_t index) override {
        log.push_back("will " + std::to_string(index));
    }
    void didSelectSliceAtIndex(PieChart&, int64_t index) override {
        log.push_back("did " + std::to_string(index));
    }
    std::vector<double> values;
    Strings log;
};

TEST_F(MoneyFlowScreenTest, PieZeroesBadSlicesAndDropsLateSelection) {
    RecordingPie source;
    source.values = {1, -1, std::numeric_limits<double>::quiet_NaN(), 1,
                     std::numeric_limits<double>::infinity()};
    // Held by pointer so that it can be destroyed in mid-test, while the recorder it reports to
    // lives on.
    auto pie = std::make_unique<PieChart>(QRectF(0, 0, 108, 108), QPointF(0, 0), 44);
    EXPECT_EQ(pie->pieCenter(), QPointF(54, 54));
    EXPECT_EQ(pie->textRadius(), 22);
    pie->setDataSource(&source);
    pie->setDelegate(&source);
    pie->setSelectedSliceOffsetRadius(4);
    pie->reloadData();
    m_clock->advance(1s);
    std::vector<double> shares;
    for (const auto& slice : pie->slices()) {
        shares.push_back(slice.percentage);
        EXPECT_TRUE(std::isfinite(slice.endAngle));
    }
    // Bad values count as 0 but keep their place, so indices still match the source: the total is
    // 1 + 1 = 2 and the shares are 0.5, 0, 0, 0.5, 0.
    EXPECT_EQ(shares, (std::vector<double>{0.5, 0, 0, 0.5, 0}));
    EXPECT_NEAR(pie->slices()[0].startAngle, PieChart::kDefaultStartAngle, 1e-9);
    // Slice 3 already completes the circle, as slice 4 has no width.
    EXPECT_NEAR(pie->slices()[3].endAngle, PieChart::kDefaultStartAngle + 2 * std::numbers::pi, 1e-9);

    pie->notifyDelegateOfSelectionChangeFrom(-1, 0);
    EXPECT_EQ(pie->selectedSliceIndex(), 0);
    // No time passes between the two calls, yet "did 0" is logged and "did 3" is not, so the end
    // of this second change is still pending.
    pie->notifyDelegateOfSelectionChangeFrom(0, 3);
    EXPECT_EQ(source.log, (Strings{"will 0", "did 0", "will 3"}));
    pie.reset();
    // Lets a second pass with the pie gone. The pending notice must die with its pie; delivered
    // late, it would hand the delegate a reference to a destroyed object.
    m_clock->advance(1s);
    EXPECT_EQ(source.log, (Strings{"will 0", "did 0", "will 3"}));
}

}  // namespace
}  // namespace kq::test
