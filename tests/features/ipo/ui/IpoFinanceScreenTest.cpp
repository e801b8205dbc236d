/*
 * Drives the Hong Kong listing screens (finance charts, analysis tab, news tab and cornerstone
 * table) with simulated clicks and replies, and reads the results back from their widgets. In most
 * tests a stock code given to a controller becomes a request to a local HTTP peer, whose answers
 * come from the fixture's desk, and the test pumps the event loop until the records arrive. The
 * charts work out their bars and legends while painting, so a test calls grab() before it reads
 * them. Popups expire by a manual clock, which moves only when a test advances it. Hooks stand in
 * for the industry table, the article window, the attachment opener and the prompt wherever a test
 * needs to record what would have been opened.
 */
#include "features/ipo/core/FinanceAnalyseData.h"
#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/core/IpoNewsCells.h"
#include "features/ipo/ui/FinanceAnalyseBaseView.h"
#include "features/ipo/ui/IpoPanelWindows.h"
#include "features/ipo/ui/KQFinanceAnalyseViewController.h"
#include "features/ipo/ui/KQIPOAnalysisVC.h"
#include "features/ipo/ui/KQIPO_HK_InformationContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_JishiContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "EnglishScreens.h"
#include "IndustryPanelRecord.h"
#include "MainApiPeer.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/StringUtils.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/IpoFinanceDesk.h"
#include "localmarket/IpoNewsDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/ManualClock.h"
#include "support/QuietPort.h"
#include "ui/Fonts.h"
#include "ui/KQShareButton.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/TextMeasure.h"
#include "ui/WebPage.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace financescreen {

using localmarket::IpoDesk;
using localmarket::IpoFinanceDesk;
using localmarket::IpoNewsDesk;
using nlohmann::json;

// Holds what the screens need to outlive them: the reference tables, the desk that answers, the
// peer that carries the answers and the clock. Tests that build a finance or news controller
// through the fixture keep it in m_finance or m_news, so that TearDown can destroy it while the
// peer still runs.
class IpoFinanceScreenTest : public test::ScreenTest {
protected:
    // The reference tables the screens read: the port's own, as the tests fill them.
    test::QuietPort m_reference;

    // The user state is reset here as well as in TearDown, so a test neither inherits a flag nor
    // leaves one behind. The clock goes in before any controller exists, so every popup timer a
    // test starts is measured by it.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        OwnerTimers::setClock(m_clock);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // TearDown has to cope with controllers that were never made.
        ASSERT_TRUE(m_peer.start([this](peers::HttpTestServer& server) { m_desk.addRoutes(server); }, &error))
            << error;
    }
    // Undoes SetUp in reverse. The controllers go first, while the peer and the manual clock they
    // may still be using are in place; reset() does nothing on a pointer that was never filled.
    void TearDown() override {
        m_finance.reset();
        m_news.reset();
        m_peer.stop();
        OwnerTimers::setClock(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Each call destroys the controller made before it, so a reference from an earlier call, or to
    // one of its charts, must not be used afterwards. With no argument the industry table maker is
    // empty, which suits tests that do not open the panel.
    KQFinanceAnalyseViewController& makeFinance(BlockStocksTableMaker blockStocks = {}) {
        m_finance = std::make_unique<KQFinanceAnalyseViewController>(m_reference, std::move(blockStocks));
        m_finance->view()->resize(321, 1600);
        m_finance->view()->show();
        return *m_finance;
    }
    // Returns once the listing's records are held. The wait is for a non-empty list, so it suits a
    // controller that holds no records yet: one already filled could satisfy it before the new
    // reply came. A fatal failure here ends this helper only, not the calling test.
    void showListing(KQFinanceAnalyseViewController& finance, size_t index = 0) {
        const auto& listing = m_desk.hongKong().at(index);
        finance.onItemChangeWithStockCode(listing.code);
        ASSERT_TRUE(
            test::pumpEventsUntil([&] { return finance.dataArray() && !finance.dataArray()->empty(); }));
    }
    // The summary at the right of a metric's fold header: empty while the chart is open, the
    // latest year's figure once it is folded and records are held.
    static QString caption(KQFinanceAnalyseViewController& finance, FinanceMetric metric) {
        return finance.foldControl(metric)->rightLabel()->text();
    }
    static QPointF centreOf(const FinanceChartGeometry::Rect& rect) {
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // The chart's coordinates are fractional and mouse events here take whole pixels, so the point
    // is rounded to the nearest one; a target should lie more than half a pixel inside its edge.
    static void click(FinanceAnalyseBaseView& chart, QPointF at) {
        QTest::mouseClick(&chart, Qt::LeftButton, {}, at.toPoint());
    }
    // Moves the manual clock without sleeping. Fractions are kept down to the clock's own tick, so
    // advance(1.01) passes a one-second mark by 10 ms.
    void advance(double seconds) {
        m_clock->advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
    }

    // The first listing's price/earnings ratio as its brief and the analysis write it.
    std::string listingPe() const {
        // Computed from the desk rather than written as a literal, so the expected text follows
        // the desk's own figures. With no ratio the expectation fails and 0.00 is returned, which
        // lets the test go on and report its other mismatches.
        const auto pe = m_desk.priceEarningsOf(m_desk.hongKong()[0]);
        EXPECT_TRUE(pe);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", pe.value_or(0));
        return text;
    }

    // Declared before m_peer and so destroyed after it: the peer's routes are registered by this
    // desk.
    IpoDesk m_desk;
    test::MainApiPeer m_peer;
    // Shared with OwnerTimers from SetUp until TearDown puts a null clock in its place.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<KQFinanceAnalyseViewController> m_finance;
    std::unique_ptr<KQIPO_HK_InformationContentViewController> m_news;
};

// Follows one controller from no code, through a listing, to an empty code, checking the captions,
// the content height and the number of requests at each stage. The stages build on each other, so
// their order matters.
TEST_F(IpoFinanceScreenTest, RoeOpensFirstAndFoldedHeadersSummariseTheLatestYear) {
    auto& finance = makeFinance();
    EXPECT_TRUE(finance.isOpen(FinanceMetric::ROE));
    EXPECT_EQ(finance.contentHeight(), 205 + 264);
    // Building and showing the screen must not ask for anything; the first request comes with a
    // code.
    EXPECT_TRUE(m_peer->requests(IpoFinanceDesk::kAnalysisPath).empty());
    showListing(finance);
    EXPECT_EQ(caption(finance, FinanceMetric::ROE), "");
    // The listing's ratio is the one its brief tells.
    EXPECT_EQ(caption(finance, FinanceMetric::PE), QString::fromStdString("2019年报 " + listingPe() + "倍"));
    EXPECT_EQ(caption(finance, FinanceMetric::Income), "2019年报 256.00亿");
    EXPECT_EQ(caption(finance, FinanceMetric::Gross), "2019年报 38.10%");
    EXPECT_EQ(caption(finance, FinanceMetric::Net), "2019年报 14.20%");
    // Folding ROE brings its summary; opening PE clears its own.
    finance.foldControl(FinanceMetric::ROE)->foldBtn()->click();
    finance.foldControl(FinanceMetric::PE)->foldBtn()->click();
    // The captions have swapped: ROE is folded and tells its figure, PE is open and tells none.
    // One chart is open before and after, so the height stays 205 + 264 = 469.
    EXPECT_EQ(caption(finance, FinanceMetric::ROE), "2019年报 12.34%");
    EXPECT_EQ(caption(finance, FinanceMetric::PE), "");
    EXPECT_EQ(finance.contentHeight(), 205 + 264);
    // The same code again asks nothing more; an empty one cleans and asks nothing.
    finance.onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    EXPECT_EQ(m_peer->requests(IpoFinanceDesk::kAnalysisPath).size(), 1u);
    finance.onItemChangeWithStockCode("");
    // The list is unset here, not merely empty. An unset list means that nothing has been answered
    // for the current code, while an empty one means that an answer brought no records.
    EXPECT_FALSE(finance.dataArray());
    EXPECT_EQ(caption(finance, FinanceMetric::ROE), "");
    EXPECT_EQ(m_peer->requests(IpoFinanceDesk::kAnalysisPath).size(), 1u);
}

// Covers the rule that a reply counts only if its code is still the current one, and what a failed
// reply does with and without records already held.
TEST_F(IpoFinanceScreenTest, AReplyForACodeLeftIsDroppedAndFailuresKeepOrEmpty) {
    auto& finance = makeFinance();
    const std::string first = m_desk.hongKong()[0].code;
    const std::string second = m_desk.hongKong()[1].code;
    finance.onItemChangeWithStockCode(first);
    // No events are pumped between the two calls, so the code changes before the first reply can
    // be handled.
    finance.onItemChangeWithStockCode(second);
    ASSERT_TRUE(test::pumpEventsUntil([&] {
        // Both requests must have reached the peer before the data is judged; otherwise the test
        // could pass without the first code ever having been asked for.
        return m_peer->requests(IpoFinanceDesk::kAnalysisPath).size() == 2 && finance.dataArray() &&
               !finance.dataArray()->empty();
    }));
    // Whatever order the replies came in, the charts are the second stock's.
    finance.acceptReply(first,
                        json{{"result", 1}, {"data", IpoFinanceDesk::analysisData(m_desk.hongKong()[0])}});
    // The reply just handed in was well formed and successful, but it was for the first code, so
    // neither the records nor the series drawn from them may change.
    EXPECT_EQ(finance.dataArray()->front().Code, second);
    EXPECT_DOUBLE_EQ(finance.series().peArray().front(), 18.95);
    // A failure keeps the records held; right after a change it leaves an empty list.
    finance.acceptReply(second, std::nullopt);
    EXPECT_EQ(finance.dataArray()->size(), 4u);
    // Dropping the records first separates the two outcomes: the failure before this kept its four
    // records, while this one has nothing to keep and must leave a list that exists but is empty.
    finance.clean();
    finance.acceptReply(second, json{{"result", 0}});
    ASSERT_TRUE(finance.dataArray());
    EXPECT_TRUE(finance.dataArray()->empty());
    // The chart decides between bars and the empty text while painting, and grab() paints at once,
    // so the flag is read only after it.
    finance.chart(FinanceMetric::ROE)->grab();
    EXPECT_TRUE(finance.chart(FinanceMetric::ROE)->showsEmptyText());
}

// The label has three states: the industry's name, "--" when a brief came without one, and blank
// after a change of code, before the new stock's brief. The button calls its hook only when a code
// is held.
TEST_F(IpoFinanceScreenTest, TheBriefNamesTheIndustryAndTheLinkWaitsForItsCode) {
    auto& finance = makeFinance();
    std::vector<std::string> opened;
    finance.setShowIndustry([&](const std::string& code, const std::string&) { opened.push_back(code); });
    finance.industryButton()->click();
    EXPECT_TRUE(opened.empty());
    finance.onBrifeResponseHandle(Response::objectWithDic<ResponseNewStockBrief>(
        {{"result", 1},
         {"data", {{"issuanceinfo", {{"industry", "软件服务"}, {"industrycode", "B10101"}}}}}}));
    EXPECT_EQ(finance.industryLabel()->text(), "软件服务");
    finance.industryButton()->click();
    EXPECT_THAT(opened, ::testing::ElementsAre("B10101"));
    finance.onBrifeResponseHandle(
        Response::objectWithDic<ResponseNewStockBrief>({{"result", 1}, {"data", json::object()}}));
    EXPECT_EQ(finance.industryLabel()->text(), "--");
    finance.onItemChangeWithStockCode("E01234");
    EXPECT_EQ(finance.industryLabel()->text(), "");
}

// The link opens the stocks of the industry in a modal panel of the program's stocks-of-block table.
TEST_F(IpoFinanceScreenTest, TheIndustryLinkRunsTheIndustrysStocksInAPanel) {
    // Collects what the panel looked like while it ran, because it is gone by the time the click
    // returns.
    test::IndustryPanelRecord record;
    ASSERT_NO_FATAL_FAILURE(test::readIndustrySectors(m_dir.path(), m_reference.blockTree()));
    auto& finance = makeFinance(test::recordingIndustryTable(&record));
    finance.onBrifeResponseHandle(Response::objectWithDic<ResponseNewStockBrief>(
        {{"result", 1},
         {"data", {{"issuanceinfo", {{"industry", "人工智能"}, {"industrycode", "GN001"}}}}}}));
    // Must be armed before the click: the click runs the panel's modal loop and does not return
    // until something closes it.
    test::closeIndustryPanelWhenRunning(&record);
    finance.industryButton()->click();
    EXPECT_EQ(record.panels, 1);
    EXPECT_EQ(record.block, "GN001");
    EXPECT_TRUE(record.isWindow);
    EXPECT_EQ(record.pageRows, 24);
    EXPECT_EQ(record.frameTitle, "人工智能");
    EXPECT_EQ(record.panelStyle, 32775u);
    // The panel takes its full size unless the screen is too small. With 900 by 700 visible it is
    // min(983, 900) = 900 wide and min(632, 700 - 100) = 600 high.
    const QSize visible = IpoPanelWindows::visibleSize();
    EXPECT_EQ(record.panelSize, QSize(std::min(983, visible.width()), std::min(632, visible.height() - 100)));
    EXPECT_FALSE(ModalLoop::isRunning());
}

// Checks both kinds of popup, the table on the ROE chart and the balloon on the PE chart: where
// they stand, what they say, and how time or a click beside the bars hides them.
TEST_F(IpoFinanceScreenTest, BarsShowTheirTablesAndBalloonsUntilThreeSecondsPass) {
    auto& finance = makeFinance();
    showListing(finance);
    finance.foldControl(FinanceMetric::PE)->foldBtn()->click();
    for (const auto metric : {FinanceMetric::Income, FinanceMetric::Gross, FinanceMetric::Net})
        finance.foldControl(metric)->foldBtn()->click();
    // ROE is open from the start, so after the four clicks all five charts are open; the view is
    // made as tall as its content so that the picture holds them all.
    finance.view()->resize(321, finance.contentHeight());
    QApplication::processEvents();
    test::saveShot(*finance.view(), "ipo_finance_all_open");

    FinanceAnalyseBaseView& roe = *finance.chart(FinanceMetric::ROE);
    // Painting fills rectsArray() and xpointsArray(), which the clicks below are aimed by.
    roe.grab();
    ASSERT_EQ(roe.rectsArray().size(), 3u);
    // The rectangle kept for a year reaches from the axis to the top of the plot, whatever the
    // bars' own heights, which is why a click above them still counts.
    EXPECT_EQ(roe.rectsArray()[1].height, roe.origin().y - roe.yAxisMax());
    // Anywhere in the 2018 column, even above the bars.
    click(roe, {centreOf(roe.rectsArray()[1]).x(), roe.yAxisMax() + 3});
    auto* table = roe.alertTableView();
    ASSERT_TRUE(table && roe.isDetailShown());
    // One row for each legend entry, with the industry average first. A company without a figure
    // for the year keeps its row and shows "--".
    ASSERT_EQ(table->dataSource().size(), 4u);
    EXPECT_EQ(table->nameText(0), "行业平均");
    EXPECT_EQ(table->valueText(0), "9.10%");
    EXPECT_EQ(table->valueText(2), "--");  // the peer lacks 2018
    // QRect::right() is x + width - 1, so 1 is added to get the true edge, which must meet the
    // right end of the axis.
    EXPECT_EQ(table->geometry().right() + 1, static_cast<int>(std::lround(roe.xAxisMax())));
    EXPECT_EQ(table->height(), 4 * FinanceAnalyseAlertTableView::kRowHeight);
    ASSERT_TRUE(roe.markerX());
    EXPECT_DOUBLE_EQ(*roe.markerX(), roe.xpointsArray()[1]);
    test::saveShot(roe, "ipo_finance_table_popup");
    advance(2);
    click(roe, centreOf(roe.rectsArray()[1]));  // the same column again restarts the 3 s
    // Four seconds after the first click but only two after the second, so the table is still up.
    // The next 1.01 s make 3.01 s since the second click, just past the limit, and the table and
    // its marker go together.
    advance(2);
    EXPECT_TRUE(roe.isDetailShown());
    advance(1.01);
    EXPECT_FALSE(roe.isDetailShown());
    EXPECT_FALSE(roe.markerX());

    FinanceAnalyseBaseView& pe = *finance.chart(FinanceMetric::PE);
    pe.grab();
    ASSERT_EQ(pe.rectsArray().size(), 3u);
    click(pe, centreOf(pe.rectsArray()[0]));
    auto* balloon = pe.alertView();
    ASSERT_TRUE(balloon && pe.isDetailShown());
    // The ratio is written exactly as in the folded caption, since both expectations come from
    // listingPe().
    EXPECT_EQ(balloon->textLabel()->text(),
              QString::fromStdString(m_desk.hongKong()[0].name + ":" + listingPe() + "倍\n行业平均:21.30倍"));
    EXPECT_EQ(balloon->height(), 40);
    EXPECT_GE(balloon->geometry().top(), static_cast<int>(pe.yAxisMax()) - 1);
    test::saveShot(pe, "ipo_finance_balloon_popup");
    // The last company stands near the right edge: the pointer flips.
    click(pe, centreOf(pe.rectsArray()[2]));
    // The pointer taken after the first click is read again here, so the chart has to keep and
    // move one balloon rather than build another. The sides are chosen by room: with the point at
    // 280, a greatest width of 60 and the axis ending at 311, 280 + 60 - 15 = 325 is past the end
    // and the arrow goes to the right.
    EXPECT_EQ(balloon->arrowPointOnRight(), pe.xpointsArray()[2] + balloon->maxWidth() - 15 > pe.xAxisMax());
    // A click beside the bars hides at once.
    click(pe, {pe.origin().x + 2, pe.yAxisMax() + 2});
    // The clock has not moved since the click, so the hiding cannot be due to the timer.
    EXPECT_FALSE(pe.isDetailShown());
}

// A data source whose labels give the chart nothing to divide by.
// The legends were drawn for Chinese names, of which a record without a short name shows four characters:
// four letters of an English name read "Harb". An English name shows as the legend shortens it, whole in its
// tooltip, and an entry that meets the chart's edge ends there in "…"; the Chinese legend stays as it was.
TEST_F(IpoFinanceScreenTest, LegendNamesShowWholeOrMarkedCutInBothLanguages) {
    // The widths below are only meaningful if this is the font the legend is drawn with; change
    // the two together.
    const QFontMetricsF metrics(Fonts::systemFontOfSize(11));
    // Checks each entry against the chart's present width and returns the entries, so the caller
    // can go on to test their number and wording. A tooltip is expected only where the shown text
    // differs from the title.
    const auto expectLegendFits = [&](FinanceAnalyseBaseView& chart) {
        const auto items = chart.legendItems();
        for (const auto& item : items) {
            SCOPED_TRACE(item.title.toStdString());
            EXPECT_LE(item.textRect.left() + metrics.horizontalAdvance(item.shown), chart.width());
            const bool whole = item.shown == item.title;
            EXPECT_EQ(chart.legendToolTipAt(item.textRect.center()), whole ? QString() : item.title);
            // A Chinese name shortened to its first four characters carries no mark.
            if (!whole && !StringUtils::isIncludeChinese(item.title.toStdString())) {
                EXPECT_TRUE(item.shown.endsWith(QStringLiteral("...")) || item.shown.endsWith(QChar(0x2026)))
                    << item.shown.toStdString();
            }
        }
        return items;
    };
    // Builds a fresh controller on each call, so the chart and its names are made in the language
    // in force at that moment. The chart from the call before is destroyed by this.
    const auto roeOf = [this]() -> FinanceAnalyseBaseView& {
        auto& finance = makeFinance();
        showListing(finance);
        FinanceAnalyseBaseView& roe = *finance.chart(FinanceMetric::ROE);
        roe.grab();
        return roe;
    };
    {
        SCOPED_TRACE("zh");
        const auto items = expectLegendFits(roeOf());
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[1].title, QStringLiteral("港湾科技"));
        for (const auto& item : items)
            EXPECT_EQ(item.shown.toStdString(), FinanceTexts::shortenedTitle(item.title.toStdString()));
    }
    SCOPED_TRACE("en");
    // Has to come before roeOf(), which fetches and paints the listing under this language; it
    // lasts to the end of the test.
    const test::EnglishScreens english(m_dir / "resources");
    FinanceAnalyseBaseView& roe = roeOf();
    const auto items = expectLegendFits(roe);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].title, QStringLiteral("Harbour Technology Group"));
    EXPECT_EQ(items[1].shown, QStringLiteral("Harbour ..."));
    test::saveShot(roe, "ipo_finance_roe_legend_en");
    // Narrower, the legend runs into the edge within its third entry.
    roe.resize(static_cast<int>(items[2].textRect.left()) + 30, roe.height());
    // The edge is now 30 pixels to the right of where the third name starts. That name is cut
    // there and the fourth entry has no room, so three of the four remain.
    const auto narrow = expectLegendFits(roe);
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_TRUE(narrow.back().shown.endsWith(QChar(0x2026))) << narrow.back().shown.toStdString();
}

// Everything but the y labels is fixed, so a test can tell that the labels alone decide whether
// the chart draws. The lists disagree in length on purpose of the test: two values, one title, two
// colours and no x labels, which the chart must bear when it does draw.
class BrokenLabels : public FinanceAnalyseProtocol {
public:
    std::vector<double> labels;
    std::optional<std::vector<FinanceBarValue>> valuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView&) override {
        // One plain value and one group whose second member is marked missing, so both forms of a
        // bar value pass through the drawing.
        return std::vector<FinanceBarValue>{5.0, std::vector<double>{1, FinanceMissingValue::kValue}};
    }
    std::vector<std::string> titlesArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return {"a"};
    }
    std::vector<QColor> titleColorsArrayAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return {Qt::red, Qt::blue};
    }
    std::optional<std::vector<double>> averageValuesArrayAtFinanceAnalyseView(
        const FinanceAnalyseBaseView&) override {
        return std::nullopt;
    }
    std::optional<QColor> averageLineColorAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return std::nullopt;
    }
    std::vector<std::string> xAxisDataSourceAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return {};
    }
    std::vector<double> yAxisDataSourceAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return labels;
    }
    std::optional<std::string> unitNameAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override {
        return std::nullopt;
    }
    bool showArrowAlertViewAtFinanceAnalyseView(const FinanceAnalyseBaseView&) override { return false; }
    FinanceAlertData alertDataSourceIndex(size_t, const FinanceAnalyseBaseView&) override {
        return std::vector<FinancePopupRow>{};
    }
};

// Bars need labels that include zero, have some spread and reach the values. The cases fail in
// turn: no labels, zero alone, no zero in 5 to 15, a top of 2 below the value 5, and five equal
// labels. With 0, 5, 10 the value 5 stands halfway up and the bars appear.
TEST_F(IpoFinanceScreenTest, LabelsThatCannotPlaceTheValuesShowTheEmptyText) {
    BrokenLabels source;
    FinanceAnalyseBaseView chart;
    chart.resize(321, 264);
    chart.grab();
    EXPECT_TRUE(chart.showsEmptyText());  // no data source
    chart.setDelegate(&source);
    struct Case {
        std::vector<double> labels;
        bool empty;
    };
    for (const auto& c : {Case{{}, true}, Case{{0}, true}, Case{{5, 10, 15}, true}, Case{{0, 1, 2}, true},
                          Case{{0, 0, 0, 0, 0}, true}, Case{{0, 5, 10}, false}}) {
        source.labels = c.labels;
        // The chart is not told that the labels changed; painting asks the data source again, so
        // each case needs its own grab().
        chart.grab();
        EXPECT_EQ(chart.showsEmptyText(), c.empty) << c.labels.size();
        EXPECT_EQ(chart.rectsArray().empty(), c.empty);
    }
    // Read after the last case, where 0 is the first of the labels.
    EXPECT_EQ(chart.zeroIndex(), 0);
}

TEST_F(IpoFinanceScreenTest, TheAnalysisTabStacksTheFinanceUnderThePerformance) {
    // This tab is local to the test and makes its own finance controller, so it is destroyed
    // before TearDown stops the peer.
    KQIPOAnalysisVC tab(m_reference, AppSetting::defaultSetting());
    tab.view()->resize(321, 900);
    tab.view()->show();
    // Cleaning a tab that has never had a code must leave it able to load one.
    tab.clean();
    tab.onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] { return tab.financeVC().dataArray() && !tab.financeVC().dataArray()->empty(); }));
    EXPECT_EQ(tab.financeVC().stockCode(), m_desk.hongKong()[0].code);
    // QRect::bottom() is top + height - 1: a view 400 high from 0 ends at 399, and the one right
    // below it starts at 400.
    EXPECT_LT(tab.dishRoadVC().view()->geometry().bottom(), tab.financeVC().view()->geometry().top() + 1);
    EXPECT_LT(tab.financeVC().view()->geometry().bottom(), tab.disclaimerView()->geometry().top() + 1);
}

// Goes through the peer's list by index, one kind of item after another. The counts of articles,
// attachments and prompts add up over the whole test, so an unchanged count shows that a step did
// nothing.
TEST_F(IpoFinanceScreenTest, TheNewsTabListsOpensAndRefusesFileAddresses) {
    m_news = std::make_unique<KQIPO_HK_InformationContentViewController>(AppSetting::defaultSetting());
    std::vector<std::pair<std::string, std::string>> articles;
    std::vector<std::string> attachments;
    std::vector<QString> prompts;
    m_news->setShowArticle(
        [&](const std::string& url, const std::string& title) { articles.emplace_back(url, title); });
    m_news->setOpenAttachment([&](const std::string& url) {
        // Reports success, so an attachment that reaches the hook brings no prompt. Any prompt
        // recorded in this test therefore comes from an address refused before the hook.
        attachments.push_back(url);
        return true;
    });
    m_news->setShowPrompt([&](const QString& message) { prompts.push_back(message); });
    const auto& listing = m_desk.hongKong()[0];
    // Hidden: the code is kept and asked for when the tab appears.
    m_news->onItemChangeWithStockCode(listing.code);
    EXPECT_TRUE(m_peer->requests(IpoNewsDesk::kNewNoticePath).empty());
    m_news->view()->resize(321, 420);
    m_news->view()->show();
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return m_news->dataSource().size() == IpoNewsDesk::kItemCount; }));
    auto* badViews = m_news->cellAt(static_cast<int>(IpoNewsDesk::kBadViewsIndex));
    ASSERT_TRUE(badViews);
    EXPECT_EQ(badViews->volueLabel()->text(), "0");
    EXPECT_EQ(m_news->cellAt(1)->volueLabel()->text(), "13");
    EXPECT_EQ(m_news->cellAt(0)->timeLabel()->text(), "2026-12-18 10:30");
    test::saveShot(*m_news->view(), "ipo_news_tab");

    settings().setSkinType(AppSetting::kSkinWhite);
    m_news->tableViewAction(0);
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_THAT(articles[0].first, ::testing::EndsWith("&id=880000&fontsize=16&theme=white"));
    EXPECT_EQ(articles[0].second, "新闻");
    // The theme in the address is chosen at the moment of the click: the white skin gives "white",
    // this other value gives "dark".
    settings().setSkinType(AppSetting::kSkinWhite + 1);
    m_news->tableViewAction(2);
    EXPECT_THAT(articles.back().first, ::testing::EndsWith("&fontsize=16&theme=dark"));
    m_news->tableViewAction(1);
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_THAT(attachments[0], ::testing::StartsWith("https://"));
    // A file address never reaches the opener: the attachments stay at one, and the user gets a
    // prompt instead.
    m_news->tableViewAction(static_cast<int>(IpoNewsDesk::kFileAttachmentIndex));
    EXPECT_EQ(attachments.size(), 1u);
    EXPECT_EQ(prompts.size(), 1u);
    // An item without an attachment and rows outside the list, below and above, are ignored
    // without even a prompt.
    m_news->tableViewAction(static_cast<int>(IpoNewsDesk::kNoAttachmentIndex));
    m_news->tableViewAction(-1);
    m_news->tableViewAction(99);
    EXPECT_EQ(attachments.size(), 1u);
    EXPECT_EQ(prompts.size(), 1u);

    // An empty code empties the list and asks nothing; the stored code is asked again on appearing.
    const size_t asked = m_peer->requests(IpoNewsDesk::kNewNoticePath).size();
    m_news->onItemChangeWithStockCode("");
    EXPECT_TRUE(m_news->dataSource().empty());
    EXPECT_EQ(m_news->stockCode(), listing.code);
    EXPECT_EQ(m_peer->requests(IpoNewsDesk::kNewNoticePath).size(), asked);
}

// A page engine that shows pages in place and loads nothing.
class InPlaceArticlePage : public WebPage {
public:
    InPlaceArticlePage() : m_view(new QWidget()) {}
    // A view placed in a window belongs to its Qt parent, which deletes it; only one that was
    // never adopted is deleted here. The parent is read through m_view, so the view must still be
    // alive when the page is destroyed.
    ~InPlaceArticlePage() override {
        if (!m_view->parent()) delete m_view;
    }
    void setClient(WebPageClient*) override {}
    QWidget* view() override { return m_view; }
    void addScriptMessageHandler(const std::string&) override {}
    // Reports success without any network traffic, so the window carries on as if the page had
    // been accepted.
    bool loadUrl(const std::string&) override { return true; }

private:
    QWidget* m_view;
};

// The article window is the page window with its own title strip and, in the public edition, its share
// button.
TEST_F(IpoFinanceScreenTest, ArticleWindowHasTheTitleStripAndTheShareButton) {
    // The factory is global, so it has to be in place before the article opens, and the scope
    // guard below takes it out again even when an assertion leaves the test early.
    WebPage::setFactory([] { return std::make_unique<InPlaceArticlePage>(); });
    AppUser::defaultUser().setLedrinox(true);
    const auto restore = qScopeGuard([] { WebPage::setFactory(nullptr); });
    m_news = std::make_unique<KQIPO_HK_InformationContentViewController>(AppSetting::defaultSetting());
    m_news->view()->resize(321, 420);
    m_news->view()->show();
    m_news->onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return m_news->dataSource().size() == IpoNewsDesk::kItemCount; }));
    QString stripTitle;
    bool shareShown = false;
    // Armed before tableViewAction(0), because the step has to find, inspect and close the window
    // during that call. Returning false asks for another try later; true ends the step.
    test::StepDriver steps({
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // Other top-level windows, the news view among them, may be open, so the article
                // is picked out by its title.
                if (!window->isVisible() || window->windowTitle() != QStringLiteral("新闻")) continue;
                // The page's view, and the share button on it, show at the window's first exposure: a step
                // that came before it would find the button hidden with them.
                if (!window->windowHandle() || !window->windowHandle()->isExposed()) return false;
                if (auto* strip = test::findChildOfType<KQWindowFrameView>(window))
                    stripTitle = strip->title();
                auto* share = test::findChildOfType<KQShareButton>(window);
                // Asked relative to the window, so the answer concerns the button and the widgets
                // between the two, not whether the window itself is on screen.
                shareShown = share && share->isVisibleTo(window);
                window->close();
                return true;
            }
            return false;
        },
    });
    m_news->tableViewAction(0);
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(stripTitle, QStringLiteral("新闻"));
    EXPECT_TRUE(shareShown);
}

TEST_F(IpoFinanceScreenTest, AnAttachmentTheDesktopCannotOpenShowsThePrompt) {
    m_news = std::make_unique<KQIPO_HK_InformationContentViewController>(AppSetting::defaultSetting());
    std::vector<std::string> attachments;
    std::vector<QString> prompts;
    m_news->setOpenAttachment([&](const std::string& url) {
        attachments.push_back(url);
        // The hook plays a desktop that cannot open the address. The address is still recorded,
        // which shows that the prompt follows a real attempt.
        return false;
    });
    m_news->setShowPrompt([&](const QString& message) { prompts.push_back(message); });
    m_news->view()->resize(321, 420);
    m_news->view()->show();
    m_news->onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    ASSERT_TRUE(
        test::pumpEventsUntil([&] { return m_news->dataSource().size() == IpoNewsDesk::kItemCount; }));
    m_news->tableViewAction(1);
    ASSERT_EQ(attachments.size(), 1u);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], localizedText("无法打开该链接"));
}

TEST_F(IpoFinanceScreenTest, ANewsReplyForACodeLeftIsDropped) {
    m_news = std::make_unique<KQIPO_HK_InformationContentViewController>(AppSetting::defaultSetting());
    m_news->view()->resize(321, 420);
    m_news->view()->show();
    m_news->onItemChangeWithStockCode(m_desk.hongKong()[0].code);
    m_news->onItemChangeWithStockCode("E77777");
    // The count is checked along with isLoading(), so a quiet moment before the second request has
    // gone out does not end the wait.
    ASSERT_TRUE(test::pumpEventsUntil(
        [&] { return m_peer->requests(IpoNewsDesk::kNewNoticePath).size() >= 2 && !m_news->isLoading(); }));
    // The stock-news desk's list of the second code, never the first one's.
    for (const auto& item : m_news->dataSource())
        EXPECT_EQ(IpoNewsCells::titleText(item).find(m_desk.hongKong()[0].name), std::string::npos);
}

TEST_F(IpoFinanceScreenTest, CornerstoneRowsAreAsHighAsTheirShareholdingWraps) {
    const QFont font = Fonts::systemFontOfSize(12);
    // The height of one line at the width and font size the expectations assume, measured rather
    // than fixed because it depends on the installed font.
    const double line = TextMeasure::sizeOfFont("1", font, QSizeF(150, TextMeasure::kUnlimited), 0).height();
    const auto row = [](std::optional<std::string> name, std::optional<std::string> value,
                        std::optional<std::string> three = std::nullopt) {
        ANewStockInstitutioninfoModel model;
        model.name = std::move(name);
        model.value = std::move(value);
        model.three = std::move(three);
        return model;
    };
    EXPECT_EQ(KQIPO_HK_JishiContentViewController::heightOfRow(row("a", "https://" + std::string(400, 'x'))),
              20);
    // The prefix alone makes a value a link row: neither "//" nor a sensible address is needed,
    // and the length of the text no longer matters, so both link rows are 20 high.
    EXPECT_EQ(KQIPO_HK_JishiContentViewController::heightOfRow(row("a", "http:x")), 20);
    EXPECT_DOUBLE_EQ(KQIPO_HK_JishiContentViewController::heightOfRow(row("a", "1")), 6 + line);
    // Without a value only the 6 pixels of margin remain.
    EXPECT_DOUBLE_EQ(KQIPO_HK_JishiContentViewController::heightOfRow(row("a", std::nullopt)), 6);
    std::string wide;
    for (int i = 0; i < 12; ++i)
        wide += "8888 ";
    // Twelve groups of five characters make 60, too many for one line. Two lines would give 6 + 2
    // * line; the bound of 1.5 lines leaves room for small differences in spacing.
    EXPECT_GT(KQIPO_HK_JishiContentViewController::heightOfRow(row("a", wide)), 6 + line * 1.5);

    KQIPO_HK_JishiContentViewController table;
    table.view()->resize(321, 200);
    table.view()->show();
    table.showData(std::vector{row("投资者", "认购股数", "占比"), row("", "1200000", "3.5%"),
                               row(std::nullopt, "300000")});
    ASSERT_EQ(table.dataSource().size(), 3u);
    // An empty name and an absent figure both show as "--", so no column is left blank.
    EXPECT_EQ(table.cellAt(1)->keyLabel()->text(), "--");
    EXPECT_EQ(table.cellAt(2)->chgLabel()->text(), "--");
    test::saveShot(*table.view(), "ipo_cornerstone_table");
    // No list at all keeps the rows as they are, while an empty list clears them.
    table.showData(std::nullopt);
    EXPECT_EQ(table.dataSource().size(), 3u);
    table.showData(std::vector<ANewStockInstitutioninfoModel>());
    EXPECT_EQ(table.tableView()->rowCount(), 0);
}

}  // namespace financescreen
}  // namespace kq
