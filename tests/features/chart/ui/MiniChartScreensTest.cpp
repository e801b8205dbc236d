#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"
#include "features/chart/ui/KQChartGlyphButton.h"
#include "features/chart/ui/KQHisOLKlineView.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KQKlineToolBarView.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/MiniKlineTabView.h"
#include "features/chart/ui/MiniKlineViewController.h"
#include "features/chart/ui/VQReportTitleView.h"
#include "support/QuietPort.h"

#include "features/chart/core/KQAppearanceDebounce.h"
#include "features/chart/core/KlineItemMultipleFS.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQUndoManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/KQIndicatorView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The small charts, the chart tool bar and its container, and the one-day viewer, built headless on the test
// skin. Time that the rules read runs on a manual clock.
class MiniChartScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    double now() const { return std::chrono::duration<double>(m_clock->now().time_since_epoch()).count(); }
    template <typename Chart, typename... Parts>
    std::unique_ptr<Chart> makeChart(Parts&&... parts) {
        auto chart = std::make_unique<Chart>(quietPort(), std::forward<Parts>(parts)...);
        chart->setKnownCode([](const std::string& code) { return code.size() == 6; });
        chart->setClock([this] { return now(); });
        return chart;
    }
    // The chart in a host of the card's size, showing `code`, until it says it is on screen.
    static bool showInHost(KQMiniChartController& chart, QWidget& host, const std::string& code) {
        host.resize(320, 230);
        chart.view()->setParent(&host);
        chart.onItemChangeWithStockCode(code);
        host.show();
        return pumpEventsUntil([&] { return chart.is_DisplayInScreen(); }, 30s);
    }
    // The chart's disappear timer runs on real time and reads the test's clock when it fires. A precise timer
    // set after it for twice its delay (more than a coarse timer's slack) fires after it: once that one has,
    // a check the chart scheduled has been made.
    static void letTheDisappearCheckRun() {
        bool ran = false;
        QTimer::singleShot(static_cast<int>(std::ceil(KQAppearanceDebounce::kDisappearDelay * 2000)),
                           Qt::PreciseTimer, [&ran] { ran = true; });
        ASSERT_TRUE(pumpEventsUntil([&ran] { return ran; }, 30s));
    }
    static void keep(QWidget* widget, const std::string& name) {
        if (const char* dir = std::getenv("KQ_KEEP_SCREENSHOTS")) {
            QApplication::processEvents();
            widget->grab().save(QString::fromStdString(std::string(dir) + "/charts-" + name + ".png"));
        }
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

TEST_F(MiniChartScreensTest, TabBarSelectsOneTabAndReportsEveryClick) {
    MiniKlineTabView bar(settings());
    bar.resize(300, MiniKlineTabView::kHeight);
    bar.show();
    std::vector<int> clicks;
    bar.addTarget([&](int tag) { clicks.push_back(tag); });
    bar.setDefaultTab(0);
    QTest::mouseClick(bar.button(2), Qt::LeftButton);
    QTest::mouseClick(bar.button(2),
                      Qt::LeftButton);  // the selected tab again: still selected, still reported
    QTest::mouseClick(bar.button(6), Qt::LeftButton);  // zoom leaves the tabs alone
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 6}));
    for (int tag = 0; tag < 5; ++tag) {
        EXPECT_EQ(bar.isSelected(tag), tag == 2) << tag;
    }
    // Tabs 46 points wide from x 4 with 4-point gaps; the plus at the right edge, the minus left of it.
    EXPECT_EQ(bar.button(4)->geometry().right() + 1, 250);
    EXPECT_EQ(bar.button(6)->geometry().right() + 1, 300 - 6);
    EXPECT_EQ(bar.button(5)->geometry().right() + 1, bar.button(6)->x() - 6);
}

TEST_F(MiniChartScreensTest, CardLoadsByRightsRemovalAndZoom) {
    auto card = makeChart<MiniKlineViewController>(AppUser::defaultUser(), settings());
    bool permitted = false;
    bool removed = false;
    card->setRights(
        {[&](const std::string&) { return permitted; }, [&](const std::string&) { return removed; }});
    card->setTitle("迷你走势图");
    card->view()->resize(320, 250);
    card->onItemChangeWithStockCode("E00700");
    card->_viewWillAppear();
    using Step = MiniKlineCycle::Step;
    // No rights: cleared, the grey-market marker images shown, nothing loaded.
    EXPECT_EQ(card->lastSteps(), std::vector<Step>{Step::ClearWithoutRights});
    EXPECT_TRUE(card->klineView()->isAnPanSignShown());
    EXPECT_FALSE(card->item());
    // A removed A-share: cleared, nothing at all.
    permitted = true;
    removed = true;
    card->tabBarAction(1);
    EXPECT_EQ(card->lastSteps(), std::vector<Step>{Step::Clear});
    EXPECT_FALSE(card->item());
    removed = false;
    // Zoom out from today on time-sharing: two days, a multi-day item; zoom in back to one.
    card->tabBarAction(0);
    ASSERT_TRUE(card->item());
    EXPECT_FALSE(dynamic_cast<KlineItemMultipleFS*>(card->item().get()));
    card->tabBarAction(MiniKlineCycle::kZoomOutTag);
    EXPECT_EQ(card->fsDays(), 1);
    EXPECT_TRUE(dynamic_cast<KlineItemMultipleFS*>(card->item().get()));
    // The day count stays across a bar tab.
    card->tabBarAction(3);
    EXPECT_EQ(card->lastSteps(), (std::vector<Step>{Step::Clear, Step::CloseChannel, Step::LoadBars}));
    card->tabBarAction(MiniKlineCycle::kZoomOutTag);  // bar width only
    EXPECT_EQ(card->fsDays(), 1);
    card->tabBarAction(0);
    EXPECT_TRUE(dynamic_cast<KlineItemMultipleFS*>(card->item().get()));
    // Without a server every load comes back empty: the no-data prompt, no spinner left.
    ASSERT_TRUE(
        pumpEventsUntil([&] { return card->klineView()->promptKind() == KlinePrompt::Kind::Nothing; }, 30s));
    EXPECT_FALSE(card->klineView()->isLoading());
    keep(card->view(), "mini-card");
}

TEST_F(MiniChartScreensTest, HiddenBrieflyKeepsTheChartLive) {
    auto chart = makeChart<CorrectMiniKlineViewController>();
    QWidget host;
    ASSERT_TRUE(showInHost(*chart, host, "E00005"));
    EXPECT_TRUE(chart->isSubscribed());
    // Off screen and back within 0.2 s: still live, no restart.
    chart->view()->hide();
    m_clock->advance(100ms);
    chart->view()->show();
    letTheDisappearCheckRun();  // a stop scheduled by the hide would have been made by now
    EXPECT_TRUE(chart->isSubscribed());
    // Off screen for longer: stopped once the clock has passed the delay.
    chart->view()->hide();
    m_clock->advance(100ms);
    letTheDisappearCheckRun();
    EXPECT_TRUE(chart->isSubscribed()) << "the clock has not passed 0.2 s";
    m_clock->advance(150ms);
    ASSERT_TRUE(pumpEventsUntil([&] { return !chart->isSubscribed(); }, 30s));
    EXPECT_FALSE(chart->is_DisplayInScreen());
}

// A lost market-data link lays a notice over the chart; the log-in after it loads the chart again, and that
// load takes the notice away.
TEST_F(MiniChartScreensTest, LostLinkNoticeUntilTheNextLoad) {
    auto chart = makeChart<CorrectMiniKlineViewController>();
    int loads = 0;
    QObject::connect(chart.get(), &KQMiniChartController::loaded, [&] { ++loads; });
    QWidget host;
    ASSERT_TRUE(showInHost(*chart, host, "E00005"));
    ASSERT_TRUE(pumpEventsUntil([&] { return loads == 1; }, 30s)) << "the first load";
    auto* notice = chart->view()->findChild<QLabel*>("notCurrentBanner");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isVisible());

    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    ASSERT_TRUE(pumpEventsUntil([&] { return notice->isVisible(); }, 30s));
    EXPECT_EQ(notice->geometry().top(), 0);
    EXPECT_EQ(notice->width(), chart->view()->width());
    keep(chart->view(), "mini-not-current");
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(pumpEventsUntil([&] { return loads > 1; }, 30s));
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(MiniChartScreensTest, ChartSwitchesCodesOnlyForKnownNewOnes) {
    auto chart = makeChart<CorrectMiniKlineViewController>();
    chart->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(chart->stockCode(), "E00700");
    chart->onItemChangeWithStockCode("");
    EXPECT_EQ(chart->stockCode(), "E00700");
    EXPECT_FALSE(chart->item()) << "hidden: the load waits for the next appearance";
    chart->onItemChangeWithStockCode("BAD");  // the master lacks it: nothing of E00700's stays
    EXPECT_TRUE(chart->stockCode().empty());
    chart->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(chart->stockCode(), "E00700");
    chart->clean();
    EXPECT_TRUE(chart->stockCode().empty());
}

// A code the security master does not know (an A-share issue before its listing) shows a card that says so,
// with no chart of the security shown before it; a known code afterwards loads as before.
TEST_F(MiniChartScreensTest, AnUnknownCodeSaysSoAndKeepsNoOtherChart) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        auto card = makeChart<MiniKlineViewController>(AppUser::defaultUser(), settings());
        card->setRights({[](const std::string&) { return true; }, [](const std::string&) { return false; }});
        card->view()->resize(320, 250);
        QWidget host;
        ASSERT_TRUE(showInHost(*card, host, "E00700"));
        ASSERT_TRUE(card->item());
        ASSERT_TRUE(pumpEventsUntil([&] { return !card->klineView()->isLoading(); }, 30s));

        card->onItemChangeWithStockCode("B603901");  // the master lacks it
        EXPECT_FALSE(card->item()) << "E00700's chart stayed under B603901";
        EXPECT_TRUE(card->stockCode().empty());
        EXPECT_TRUE(card->channelCode().empty());
        EXPECT_EQ(card->klineView()->promptKind(), KlinePrompt::Kind::Nothing);
        const QLabel* prompt = card->klineView()->promptLabel();
        ASSERT_TRUE(prompt);
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(prompt->text(), localizedText(KlinePrompt::kUnknownSecurityKey));
        if (english) {
            EXPECT_NE(prompt->text().toStdString(), std::string(KlinePrompt::kUnknownSecurityKey));
        }
        EXPECT_TRUE(showsWhole(prompt->fontMetrics(), prompt->text(), prompt->width()));
        EXPECT_LE(prompt->geometry().right(), card->klineView()->width());
        keep(card->view(), english ? "mini-card-unknown-en" : "mini-card-unknown-zh");

        card->onItemChangeWithStockCode("E00700");
        EXPECT_EQ(card->stockCode(), "E00700");
        ASSERT_TRUE(card->item());
        EXPECT_NE(card->klineView()->promptKind(), KlinePrompt::Kind::Nothing);
    }
}

TEST_F(MiniChartScreensTest, PromptStatesAndTheSpinnersTimeLimit) {
    KlineView view;
    view.resize(400, 300);
    view.show();
    view.startLoading();
    EXPECT_TRUE(view.isLoading());
    m_clock->advance(7s);
    view.startLoading();  // a second start moves the limit
    m_clock->advance(7s);
    QApplication::processEvents();
    EXPECT_TRUE(view.isLoading());
    m_clock->advance(1s);
    ASSERT_TRUE(pumpEventsUntil([&] { return !view.isLoading(); }, 30s));

    struct Case {
        std::function<void()> show;
        KlinePrompt::Kind kind;
        bool visible;
    };
    int purchases = 0;
    view.setPurchaseAction([&] { ++purchases; });
    AppUser& user = AppUser::defaultUser();
    user.setUSBMP(false);
    user.setUSCompliance(false);
    const std::vector<Case> cases = {
        {[&] { view.showErrorView(); }, KlinePrompt::Kind::Error, true},
        {[&] { view.showNothingView(); }, KlinePrompt::Kind::Nothing, true},
        {[&] { view.showBuildingView(); }, KlinePrompt::Kind::Building, true},
        {[&] { view.showBuyView(); }, KlinePrompt::Kind::USCompliance, true},  // neither US flag
        {[&] { view.hidErrorView(); }, KlinePrompt::Kind::None, false},
    };
    for (const Case& c : cases) {
        c.show();
        EXPECT_EQ(view.promptKind(), c.kind);
        EXPECT_EQ(view.promptLabel()->isVisible(), c.visible);
    }
    view.showBuyView();
    view.clickNumber(view.promptLabel()->width() - 1.0);
    EXPECT_EQ(purchases, 0) << "the compliance notice has no link";
    // Basic US prices: the purchase offer, live only at its right end.
    user.setUSBMP(true);
    view.showBuyView();
    EXPECT_EQ(view.promptKind(), KlinePrompt::Kind::Buy);
    EXPECT_TRUE(view.promptLabel()->isVisible());
    view.clickNumber(view.promptLabel()->sizeHint().width() - 1.0);
    EXPECT_EQ(purchases, 1);

    // The grey-market logo: the small one below 400 points of width.
    view.showAnPan(true, std::string("info"), std::nullopt);
    EXPECT_TRUE(view.isAnPanShown());
    EXPECT_EQ(view.anpanImageView()->size(), QSize(200, 66));
    view.resize(399, 300);
    view.showAnPan(true, std::string("info"), std::string("16:15-18:30"));
    EXPECT_EQ(view.anpanImageView()->size(), QSize(150, 54));
    view.showAnPan(false, std::nullopt, std::nullopt);
    EXPECT_FALSE(view.isAnPanShown());
    // The marker beside the grey-market bar, above it and hidden again.
    view.kLineAnPanViewShow(false, true, 40, 100, 6);
    EXPECT_TRUE(view.isAnPanSignShown());
    EXPECT_EQ(view.anPanSignImg()->geometry(), QRect(50, 79, 14, 14));
    view.kLineAnPanViewShow(true, true, 0, 0, 0);
    EXPECT_FALSE(view.isAnPanSignShown());
}

TEST_F(MiniChartScreensTest, QuoteStripFiguresAndColours) {
    EXPECT_EQ(VQReportTitleView::valueText("E00700", 10.5f, 10.0f), "10.500        +0.500        +5.00%");
    EXPECT_EQ(VQReportTitleView::valueText("E00700", 1.0f, 0.0f), "1.000        +1.000        +0.00%");
    EXPECT_EQ(VQReportTitleView::valueText("E00700", 0.0f, 0.0f), "0.000        0.000        0.00%");
    // A fall takes the digits a rise of its size takes: an index future's reads "-165.00", not "-165.000".
    EXPECT_EQ(VQReportTitleView::valueText("EHIFC", 19600.0f, 19765.0f),
              "19600        -165.00        -0.83%");
    EXPECT_EQ(VQReportTitleView::valueText("EHIFC", 19765.0f, 19600.0f),
              "19765        +165.00        +0.84%");
    // The change reads with the digits of the price beside it, never fewer than two.
    EXPECT_EQ(VQReportTitleView::valueText("E00700", 380.2f, 382.6f), "380.20        -2.40        -0.63%");
    EXPECT_EQ(VQReportTitleView::valueText("EHSI", 19807.0f, 19800.17f), "19807        +6.83        +0.03%");
    EXPECT_EQ(VQReportTitleView::valueText("NBABA", 7.59f, 7.61f), "7.59        -0.02        -0.26%");
    VQReportTitleView strip;
    strip.updateWithTitle(std::string("腾讯控股"), "E00700", 10.5f, 10.0f);
    EXPECT_EQ(strip.titleTextField()->text().toStdString(), "腾讯控股(00700.HK)");
    strip.updateWithTitle(std::nullopt, "E00700", 9.0f, 10.0f);
    EXPECT_EQ(strip.titleTextField()->text().toStdString(), "腾讯控股(00700.HK)")
        << "no title keeps the name";
    strip.clean();
    EXPECT_TRUE(strip.valueTextField()->text().isEmpty());
}

// The related-index card of a future: in English the name with its code does not fit beside the figures.
TEST_F(MiniChartScreensTest, QuoteStripCutsItsNameWithTheWholeAsTooltip) {
    VQReportTitleView strip;
    strip.resize(265, VQReportTitleView::kHeight);
    strip.show();
    strip.updateWithTitle(std::string("Hang Seng Index"), "EHSI", 19766.0f, 19799.5f);
    QApplication::processEvents();
    const QLabel* name = strip.titleTextField();
    const QString whole = QStringLiteral("Hang Seng Index(HSI.HK)");
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_EQ(name->toolTip(), whole);
    strip.resize(600, VQReportTitleView::kHeight);
    QApplication::processEvents();
    EXPECT_EQ(name->text(), whole);
    EXPECT_TRUE(name->toolTip().isEmpty());
}

TEST_F(MiniChartScreensTest, ToolBarRedDotGoesAtTheFirstUse) {
    AppUser::defaultUser().setUAPID("77");
    {
        KQKlineToolBarView bar;
        EXPECT_TRUE(bar.mutipButton()->showRed());
        EXPECT_EQ(bar.mutipButton()->toolTip().toStdString(), "多图");
        int reached = 0;
        bar.addTarget([&](KQChartGlyphButton* button) { reached = button->tag(); });
        bar.sendActionToButtonWithTag(KQKlineToolBarView::kZoomTag);
        EXPECT_EQ(bar.mutipButton()->toolTip().toStdString(), "多图");
        bar.sendActionToButtonWithTag(KQKlineToolBarView::kMultiTag);
        EXPECT_EQ(reached, KQKlineToolBarView::kMultiTag);
        EXPECT_FALSE(bar.mutipButton()->showRed());
        EXPECT_EQ(bar.mutipButton()->toolTip().toStdString(), "单图");
    }
    EXPECT_EQ(AppUserPreference::defaultPreference()->multiView(), std::optional<std::string>("YES"));
    KQKlineToolBarView later;
    EXPECT_FALSE(later.mutipButton()->showRed());
}

class ContainerTest : public MiniChartScreensTest {
protected:
    void SetUp() override {
        MiniChartScreensTest::SetUp();
        m_center = NotificationCenter::create();
        m_chartView = new QLabel("chart");
        m_gridView = new QLabel("grid");
        KLineNoticNewsF10ContainerViewController::FullChart chart{
            m_chartView, [this](const std::string& code) { m_chartCodes.push_back(code); }, nullptr, nullptr};
        KLineNoticNewsF10ContainerViewController::Grid grid{
            m_gridView, [this] { return m_grid; },
            [this](std::vector<std::string> codes) { m_grid = std::move(codes); },
            [this](const std::string& code) { m_gridSingles.push_back(code); }, nullptr};
        m_container = std::make_unique<KLineNoticNewsF10ContainerViewController>(
            chart, grid, KLineNoticNewsF10ContainerViewController::InfoTabs{}, m_center.get(), &m_undo);
        m_container->view()->resize(800, 600);
        for (std::string_view name :
             {kNotificationLeftHideOrShow, kNotificationRightHideOrShow,
              KLineNoticNewsF10ContainerViewController::kNotificationBottomHideOrShow}) {
            m_tokens.push_back(
                m_center->addObserver(std::string(name), [this, name](const Notification& note) {
                    m_posts.push_back(std::string(name.substr(0, 1)) +
                                      (note.userInfo["selected"].get<bool>() ? "+" : "-"));
                }));
        }
    }
    void TearDown() override {
        m_tokens.clear();
        m_container.reset();
        MiniChartScreensTest::TearDown();
    }
    KQKlineToolBarView& bar() { return *m_container->toolBarView(); }

    std::shared_ptr<NotificationCenter> m_center;
    KQUndoManager m_undo;
    QWidget* m_chartView = nullptr;
    QWidget* m_gridView = nullptr;
    std::vector<std::string> m_grid;
    std::vector<std::string> m_gridSingles;
    std::vector<std::string> m_chartCodes;
    std::vector<std::string> m_posts;
    std::vector<ObserverToken> m_tokens;
    std::unique_ptr<KLineNoticNewsF10ContainerViewController> m_container;
};

TEST_F(ContainerTest, GridStartsFromTheCurrentCodeAndUndoesBack) {
    struct Case {
        std::string code;
        std::vector<std::string> grid;
    };
    for (const Case& c :
         {Case{"", {"E00001", "E00002", "E00003"}}, Case{"E00002", {"E00002", "E00001", "E00003", "E00004"}},
          Case{"E00700", {"E00700", "E00001", "E00002", "E00003"}}}) {
        m_grid.clear();
        if (!c.code.empty()) {
            m_container->changeStockItem(c.code);
        }
        bar().sendActionToButtonWithTag(KQKlineToolBarView::kMultiTag);
        EXPECT_EQ(m_container->mode(), 1) << c.code;
        EXPECT_EQ(m_grid, c.grid) << c.code;
        keep(m_container->view(), "container-grid");
        ASSERT_TRUE(m_undo.undo()) << c.code;
        EXPECT_EQ(m_container->mode(), 0) << c.code;
        EXPECT_FALSE(bar().mutipButton()->isChecked());
        EXPECT_FALSE(m_undo.undo()) << "leaving the grid removes its undo step";
    }
    // A second entry keeps the list and puts the current code into the selected cell.
    m_container->changeStockItem("E00005");
    bar().sendActionToButtonWithTag(KQKlineToolBarView::kMultiTag);
    EXPECT_EQ(m_grid.front(), "E00700");
    EXPECT_EQ(m_gridSingles.back(), "E00005");
    // Return on a cell goes back to the single chart of the current code.
    m_container->returnKeyDownSelectStockCode("E00001");
    EXPECT_EQ(m_container->mode(), 0);
    EXPECT_EQ(m_chartCodes.back(), "E00005");
    keep(m_container->view(), "container-single");
}

TEST_F(ContainerTest, PaneButtonsPostTheirNotificationsAndFullScreenFollows) {
    bar().sendActionToButtonWithTag(KQKlineToolBarView::kZoomTag);
    EXPECT_EQ(m_posts, (std::vector<std::string>{"L+", "R+", "B+"}));
    EXPECT_TRUE(m_container->isBottomFolded());
    EXPECT_TRUE(bar().hiddenLeftButton()->isChecked());
    EXPECT_TRUE(bar().hiddenRightButton()->isChecked());
    m_posts.clear();
    bar().sendActionToButtonWithTag(KQKlineToolBarView::kLeftTag);  // the left pane back
    EXPECT_FALSE(bar().zoomButton()->isChecked());
    bar().sendActionToButtonWithTag(KQKlineToolBarView::kLeftTag);  // hidden again: all hidden once more
    EXPECT_TRUE(bar().zoomButton()->isChecked());
    EXPECT_EQ(m_posts, (std::vector<std::string>{"L-", "L+"}));
    // Folded, the tabs keep their top 25 points on screen.
    EXPECT_EQ(m_container->infoTabsView()->y(), 600 - 25);
}

class ViewerTest : public MiniChartScreensTest {
protected:
    std::unique_ptr<KQHisOLKlineViewController> open(int64_t index) {
        auto pager = KQHisOLDayPager::open(
            {{20200102, 10.0f, 9.5f}, {20200103, 10.4f, 9.9f}, {20200106, 10.2f, 10.0f}}, index);
        EXPECT_TRUE(pager);
        auto viewer = std::make_unique<KQHisOLKlineViewController>(*pager, "E00700", quietPort(), settings());
        viewer->setClock([this] { return now(); });
        viewer->setToday([] { return 20200107; });
        viewer->setListingDate([](const std::string&) { return 20200103; });
        viewer->setDayLoader(
            [this](const std::string&, int32_t date, std::function<void(bool, CStock::TickList)> done) {
                m_asked.push_back(date);
                m_pending = std::move(done);
            });
        return viewer;
    }
    void answer(bool ok) {
        auto done = std::move(m_pending);
        m_pending = nullptr;
        done(ok, {});
    }
    std::vector<int32_t> m_asked;
    std::function<void(bool, CStock::TickList)> m_pending;
};

TEST_F(ViewerTest, PagesDayByDayOnlyWhenNotLoading) {
    auto viewer = open(0);
    viewer->view()->resize(760, 480);
    EXPECT_EQ(m_asked, std::vector<int32_t>{20200102});
    EXPECT_TRUE(viewer->isLoading());
    EXPECT_FLOAT_EQ(viewer->pager().prevClose(), 9.5f);
    EXPECT_NE(viewer->titleLabel()->text().toStdString().find("2020年01月02日"), std::string::npos);
    viewer->pageDownAction();  // ignored while loading
    EXPECT_EQ(viewer->pager().index(), 0);
    answer(true);  // a day without ticks: an empty chart and list
    ASSERT_TRUE(pumpEventsUntil([&] { return !viewer->isLoading(); }, 30s));
    EXPECT_EQ(viewer->lastToast(), "当前数据为暗盘数据") << "before the listing date";
    EXPECT_EQ(viewer->minuteCount(), 0u);
    EXPECT_FALSE(viewer->emptyNotice()->isHidden()) << "an empty day says so";
    EXPECT_EQ(viewer->emptyNotice()->text().toStdString(), "暂无数据");
    EXPECT_EQ(viewer->titleLabel()->text().toStdString().find("⌘"), std::string::npos);
    viewer->pageDownAction();
    EXPECT_EQ(viewer->pager().index(), 1);
    EXPECT_FLOAT_EQ(viewer->pager().prevClose(), 10.0f);
    EXPECT_EQ(m_asked.back(), 20200103);
    EXPECT_TRUE(viewer->emptyNotice()->isHidden()) << "the next day is loading";
    keep(viewer->view(), "viewer");
}

// Escape and Ctrl+W close the viewer's window, also while its chart has the keyboard.
TEST_F(ViewerTest, EscapeAndCtrlWCloseTheWindow) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        auto viewer = open(1);
        QWidget* window = viewer->view();
        window->resize(760, 480);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        viewer->klineView()->setFocus();
        QTest::keySequence(window, keys);
        EXPECT_TRUE(pumpEventsUntil([&] { return !window->isVisible(); }, 30s));
    }
}

TEST_F(ViewerTest, ALoadThatNeverAnswersEndsInTheFailurePromptAfter8s) {
    auto viewer = open(2);
    viewer->view()->resize(760, 480);
    m_clock->advance(7s);
    viewer->checkLoading();
    EXPECT_TRUE(viewer->isLoading());
    m_clock->advance(1s);
    viewer->checkLoading();
    EXPECT_FALSE(viewer->isLoading());
    EXPECT_TRUE(viewer->failureShown());
    viewer->pageUpAction();  // paging works again
    EXPECT_EQ(viewer->pager().index(), 1);
    answer(false);  // the refused day's own answer: the failure prompt
    EXPECT_TRUE(viewer->failureShown());
    EXPECT_FALSE(viewer->isLoading());
}

}  // namespace
}  // namespace kq::test
