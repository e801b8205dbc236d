#include "features/chart/ui/ChartUserSetting.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TickChartViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "ScreenTest.h"

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KlineSetting.h"
#include "features/chart/core/RequestTradingSignal.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/model/CHistoryFile.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace kq {
namespace {

using Choice = KlineIndicatorChoice;

// The full chart screen without a server: the charts are filled by hand, the clock is manual.
class KlineViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        open();
    }
    void TearDown() override {
        m_screen.reset();
        m_bars.reset();
        m_minutes.reset();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // A new screen, as after a restart of the terminal.
    void open() {
        m_screen.reset();
        m_bars = std::make_unique<ChartViewController>(nullptr);
        m_minutes = std::make_unique<TimeSharingViewController>(nullptr);
        m_screen = std::make_unique<KlineViewController>(nullptr, *m_bars, *m_minutes);
        m_screen->setClock([this] { return m_now; });
        m_screen->view()->resize(900, 600);
    }

    static KlineSetting& userSetting() {
        static std::shared_ptr<KlineSetting> keep;
        keep = userChartSetting();
        return *keep;
    }

    void restart() {
        AppUserPreference::resetForTesting();
        open();
    }

    double m_now = 1000;
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;
};

TEST_F(KlineViewControllerTest, OpensOnTimeSharingAndTabsChooseTheChart) {
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabTimeSharing);
    EXPECT_EQ(m_screen->currentKlineView(), m_minutes->klineView());
    EXPECT_TRUE(m_screen->fuquanButton()->isHidden()) << "no adjustment on time-sharing";
    struct Case {
        int tab;
        int64_t type;
        int32_t minutes;
    };
    for (const Case& c : {Case{Choice::kTabWeek, CHistoryFile::kTypeWeek, 0},
                          Case{Choice::kTabYear, CHistoryFile::kTypeYear, 0},
                          Case{Choice::kTab15Minutes, CHistoryFile::kTypeDay, 15},
                          Case{Choice::kTabDay, CHistoryFile::kTypeDay, 0}}) {
        m_screen->tabButton(c.tab)->click();
        EXPECT_EQ(m_screen->currentSelectTab(), c.tab);
        EXPECT_EQ(m_screen->currentKlineView(), m_bars->klineView());
        EXPECT_EQ(m_bars->chartingType(), c.type) << c.tab;
        EXPECT_EQ(m_bars->minutes(), c.minutes) << c.tab;
        EXPECT_FALSE(m_screen->fuquanButton()->isHidden());
        EXPECT_TRUE(m_screen->tabButton(c.tab)->isChecked());
    }
    m_screen->tabButton(Choice::kTabTicks)->click();
    EXPECT_EQ(m_screen->currentKlineView(), m_screen->tickChart().klineView());
    EXPECT_TRUE(m_screen->indicatorBars()->isHidden()) << "the tick chart has no indicator bars";
}

TEST_F(KlineViewControllerTest, DayCountsAndMinuteEntries) {
    m_screen->fsMenuActionWithIndex(4);
    EXPECT_EQ(m_minutes->dayCount(), 5);
    EXPECT_EQ(m_screen->tabButton(Choice::kTabTimeSharing)->text().toStdString(), "5天");
    m_screen->fsMenuActionWithIndex(0);
    EXPECT_EQ(m_minutes->dayCount(), 1);

    m_screen->klineMenuViewClicked(1007);
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabMinuteMenu);
    EXPECT_EQ(m_bars->minutes(), 240);
    EXPECT_EQ(m_screen->tabButton(Choice::kTabMinuteMenu)->text().toStdString(), "4H");
    m_screen->klineMenuViewClicked(999);
    EXPECT_EQ(m_bars->minutes(), 240) << "an unknown entry changes nothing";
}

TEST_F(KlineViewControllerTest, SubChartBarFollowsTheMultiIndicatorRules) {
    m_screen->tabButton(Choice::kTabDay)->click();
    m_bars->setDayBars({});
    QAbstractButton* vol = m_screen->subChartButton(0);
    ASSERT_TRUE(vol->isChecked());
    vol->click();  // the only one, out of multi-indicator mode: it stays chosen
    EXPECT_TRUE(vol->isChecked());
    EXPECT_EQ(userSetting().klineJSZBType(), 1);

    m_screen->multipCheckBox()->click();
    EXPECT_TRUE(userSetting().mutipJSZB());
    vol->click();  // the last one is not taken away
    EXPECT_TRUE(vol->isChecked());
    EXPECT_EQ(userSetting().klineJSZBType(), 1);
}

TEST_F(KlineViewControllerTest, OverlayClicksAndRestoringDefaults) {
    m_screen->tabButton(Choice::kTabDay)->click();
    m_bars->setDayBars({});
    ASSERT_TRUE(m_screen->overlayButton(0)->isChecked()) << "SMA by default";
    m_screen->overlayButton(1)->click();
    EXPECT_TRUE(m_screen->overlayButton(1)->isChecked());
    EXPECT_FALSE(m_screen->overlayButton(0)->isChecked());
    EXPECT_EQ(m_bars->item()->klineZBType(), 1);
    m_screen->overlayButton(1)->click();
    EXPECT_FALSE(m_screen->overlayButton(1)->isChecked()) << "the chosen overlay again turns it off";
    EXPECT_EQ(m_bars->item()->klineZB(), nullptr);
    m_screen->restoreDefaultIndicators();
    EXPECT_TRUE(m_screen->overlayButton(0)->isChecked());
    EXPECT_EQ(m_bars->item()->klineZBType(), 0);
}

TEST_F(KlineViewControllerTest, ChoicesSurviveARestartButTheScreenOpensOnTimeSharing) {
    m_screen->tabButton(Choice::kTabDay)->click();
    m_screen->setFuquanType(1);
    m_screen->overlayButton(1)->click();
    m_screen->multipCheckBox()->click();
    m_screen->klineMenuViewClicked(1003);
    restart();
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabTimeSharing);
    EXPECT_EQ(m_screen->fuquanType(), 1);
    EXPECT_EQ(m_screen->fuquanButton()->text().toStdString(), "前复权");
    EXPECT_EQ(m_screen->current60Selected(), 1003);
    EXPECT_EQ(m_screen->period(), 5);
    m_screen->tabButton(Choice::kTabDay)->click();
    EXPECT_TRUE(m_screen->overlayButton(1)->isChecked());
    EXPECT_TRUE(m_screen->multipCheckBox()->isChecked());
}

TEST_F(KlineViewControllerTest, LivePushInsideTheIntervalIsDrawnAtItsEnd) {
    m_screen->onTickPush();
    EXPECT_EQ(m_screen->liveRedraws(), 1);
    m_now += 0.3;
    m_screen->onTickPush();
    m_now += 0.2;
    m_screen->onTickPush();
    EXPECT_EQ(m_screen->liveRedraws(), 1) << "inside the interval: deferred";
    ASSERT_TRUE(m_screen->throttle().isPending());
    m_now += 0.3;
    m_screen->fireDeferredRedraw();
    EXPECT_EQ(m_screen->liveRedraws(), 2) << "one redraw at the end of the interval, never lost";
    EXPECT_FALSE(m_screen->throttle().isPending());

    m_screen->tabButton(Choice::kTabTicks)->click();
    const int before = m_screen->liveRedraws();
    m_screen->onTickPush();
    m_screen->onTickPush();
    EXPECT_EQ(m_screen->liveRedraws(), before + 2) << "the tick chart takes every push";
}

TEST_F(KlineViewControllerTest, ScreenshotsOfTheDayChartWithTwoSubChartsAndOfTimeSharing) {
    m_screen->tabButton(Choice::kTabDay)->click();
    std::vector<DayBarDiao> bars;
    for (int i = 0; i < 120; ++i) {
        DayBarDiao bar;
        bar.setDate(20240101 + i);
        const float base = 10.0f + static_cast<float>(i % 9) * 0.3f;
        bar.setOpen(base);
        bar.setHigh(base + 0.5f);
        bar.setLow(base - 0.5f);
        bar.setClose(base + (i % 2 ? 0.2f : -0.2f));
        bar.setShare(1000 + 10 * i);
        bars.push_back(bar);
    }
    m_bars->setDayBars(bars);
    m_bars->item()->setJszbType(0b11);  // two sub-charts asked for; those drawn here get panes
    m_screen->view()->show();
    const QImage day = m_screen->view()->grab().toImage();
    EXPECT_GE(day.width(), 900);
    ASSERT_TRUE(day.save(QString::fromStdString((m_dir / "day.png").string())));
    if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) { day.save(QString(keep) + "/day.png"); }

    m_screen->tabButton(Choice::kTabTimeSharing)->click();
    TimeSharingViewController::Day today;
    today.sessions = {VQMinutesTime(93000, 113000), VQMinutesTime(130000, 150000)};
    today.prevClose = 10;
    for (int i = 0; i < 60; ++i) {
        DayBarDiao minute;
        minute.setTime(93000 + (i / 60) * 10000 + (i % 60) * 100);
        minute.setPrice(10.0f + static_cast<float>(i % 7) * 0.05f);
        minute.setAvg(10.1f);
        minute.setVolume(100);
        today.minutes.push_back(minute);
    }
    m_minutes->applyDay(today);
    const QImage minutes = m_screen->view()->grab().toImage();
    EXPECT_NE(minutes, day);
    if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) { minutes.save(QString(keep) + "/fs.png"); }
    m_screen->view()->hide();
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The trading signals of the day chart against the HTTP API peer.
class KlineViewControllerSignalsTest : public KlineViewControllerTest {
protected:
    void SetUp() override {
        KlineViewControllerTest::SetUp();
        const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<peers::HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        const nlohmann::json reply = {{"result", 1}, {"msg", ""}, {"data", {{20240102, "S", "12.30", 5}}}};
        m_peer->reply("POST", std::string(RequestTradingSignal::kPath), peers::HttpApiPeer::json(reply.dump()));
        m_screen->setToday([] { return std::string("20261217"); });
    }
    void TearDown() override {
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        KlineViewControllerTest::TearDown();
    }

    std::string m_previousCaFile;
    std::unique_ptr<peers::HttpApiPeer> m_peer;
};

TEST_F(KlineViewControllerSignalsTest, AskedOnceWhenTheDayTabLoads) {
    bool arrived = false;
    m_screen->setTradingSignalsHandler([&] { arrived = true; });
    m_screen->setStock("E00700");
    EXPECT_TRUE(m_peer->requests().empty()) << "not asked on time-sharing";
    m_screen->tabButton(Choice::kTabDay)->click();
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    ASSERT_EQ(m_screen->tradingSignals().size(), 1u);
    EXPECT_EQ(m_screen->tradingSignals().at(20240102).m_type, "S");
    const auto requests = m_peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"code", "E00700"}, {"begin", "20150101"}, {"end", "20261217"}}));

    m_screen->tabButton(Choice::kTabWeek)->click();
    m_screen->tabButton(Choice::kTabDay)->click();
    EXPECT_EQ(m_peer->requests().size(), 1u) << "once per security";
}

TEST_F(KlineViewControllerSignalsTest, AnswerForAnotherStockOrAGoneScreenChangesNothing) {
    m_screen->tabButton(Choice::kTabDay)->click();
    m_screen->setStock("E00700");
    m_screen->setStock("E00005");  // asked again for the new stock; the first answer must not land
    bool arrived = false;
    m_screen->setTradingSignalsHandler([&] { arrived = true; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    EXPECT_EQ(m_peer->requests().size(), 2u);
    MainQueue::shared().runUntil([] { return false; }, std::chrono::milliseconds(300));

    m_screen->setStock("E00001");
    m_screen.reset();  // the answer arrives for a screen that is gone
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_peer->requests().size() == 3u; },
                                             std::chrono::seconds(10)));
    MainQueue::shared().runUntil([] { return false; }, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace kq
