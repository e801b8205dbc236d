/*
 * Drives the radar window and its settings panel against a local quote server and checks two sides
 * at once: what the list shows and which feed requests the server got. SetUp opens the market,
 * then builds the engine and the controller on it; openPanel() shows the window and starts the
 * alerts. The tests move the market through tradeUntil() or tradeUnheard() and read the rows back.
 * Pushes and requests travel while events are pumped, so changes are awaited with pumpUntil()
 * rather than read at once.
 */
#include "features/radar/ui/KQStockAbnormalNoticeViewController.h"

#include "RadarLocalMarket.h"
#include "ScreenTest.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/radar/ui/KQStockAbnormalNotice_settingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "ui/Panel.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace kq {
namespace {

// The radar window and its settings over a real engine on the local market's quote server: what the user
// does in them reaches the market-wide channel and the running engine.
class RadarWindowMarketTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("90");
        ASSERT_TRUE(m_market.open());
        m_engine = m_market.makeEngine();
        m_controller = std::make_shared<KQStockAbnormalNoticeViewController>(m_engine, m_market.manager);
    }
    // The settings panel goes before its controller, and the engine is stopped before the window's
    // controller and the market are gone. The engine is null when opening the market failed in
    // SetUp, hence the check.
    void TearDown() override {
        m_settings.reset();
        m_settingsController.reset();
        if (m_engine) m_engine->stop();
        m_controller.reset();
        m_engine.reset();
        m_market.close();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    Panel* openPanel() {
        Panel* panel = m_controller->radarPanel(nullptr);
        panel->move(600, 100);
        panel->show();
        m_controller->startRadarAlert();
        return panel;
    }
    int rows() const { return m_controller->noticeView()->alerts().rowCount(); }
    std::shared_ptr<ItemTradeTick> rowAt(int row) const {
        return m_controller->noticeView()->alerts().alertAt(row);
    }
    // True at exactly one subscription: none and two both read as not open, so a feed opened twice
    // would not pass.
    bool feedOpen() const { return m_market.quotes->subscriptionCount() == 1; }
    // Moves the market until `done` holds.
    bool tradeUntil(const std::function<bool()>& done) {
        // The condition is tested before the tick, so one that already holds moves nothing.
        return m_market.pumpUntil([&] {
            if (done()) return true;
            m_market.quotes->tick(2000);
            return false;
        });
    }
    // Moves the market and lets its pushes arrive: nothing new may be listed.
    void tradeUnheard() {
        // Checks nothing itself: the caller judges the list afterwards. Settling before the return
        // matters, since a push still under way would bring a wrong alert too late to be noticed.
        m_market.quotes->tick(20000);
        m_market.settle();
    }
    uint8_t typeOf(const ItemTradeTick& tick) const {
        // A tick without a code is looked up as an empty string; a code the universe does not hold
        // gives 0.
        const auto* security = m_market.universe->find(tick.itemCode().value_or(""));
        return security ? static_cast<uint8_t>(security->type) : uint8_t{0};
    }
    void openSettings() {
        // The settings controller comes back through the first argument and the panel as the
        // result; the fixture owns both until TearDown.
        m_settings = KQStockAbnormalNotice_settingViewController::makeSettingsPanel(m_settingsController,
                                                                                    m_engine, nullptr);
        m_settings->show();
    }

    test::RadarLocalMarket m_market;
    std::shared_ptr<KQRadarManager> m_engine;
    std::shared_ptr<KQStockAbnormalNoticeViewController> m_controller;
    std::unique_ptr<KQStockAbnormalNotice_settingViewController> m_settingsController;
    std::unique_ptr<Panel> m_settings;
};

// Runs the same round for both ways of leaving: feed open, list filled, leave, silence, return,
// new alerts. The second round starts from the open feed that the first one left.
TEST_F(RadarWindowMarketTest, CloseOrScrollAwayClosesTheFeedTopOrReopenResumes) {
    Panel* panel = openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QScrollBar* scroller = m_controller->noticeView()->tableView()->verticalScrollBar();
    const struct {
        const char* way;
        std::function<void()> leave;
        std::function<void()> back;
    } ways[] = {
        {"scrolled away", [&] { scroller->setValue(scroller->maximum()); }, [&] { scroller->setValue(0); }},
        {"closed", [&] { panel->close(); }, [&] { openPanel(); }},
    };
    size_t closes = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ASSERT_TRUE(m_market.pumpUntil([&] { return feedOpen(); }));
        const int before = rows();
        // Sixty more rows and a scroll range above 0 are needed so that the jump to the maximum
        // really leaves the top.
        ASSERT_TRUE(tradeUntil([&] { return rows() >= before + 60 && scroller->maximum() > 0; }));
        way.leave();
        EXPECT_FALSE(m_engine->isWorking());
        ASSERT_TRUE(m_market.pumpUntil([&] { return !feedOpen(); }));
        // Requests counted under 0 close the feed: one after the first round, two after the
        // second, so neither way of leaving may send its request twice.
        EXPECT_EQ(m_market.feedRequests(0), ++closes);
        const int listed = rows();
        tradeUnheard();
        EXPECT_EQ(rows(), listed);

        way.back();
        EXPECT_TRUE(m_engine->isWorking());
        ASSERT_TRUE(m_market.pumpUntil([&] { return feedOpen(); }));
        EXPECT_EQ(rows(), listed);  // the alerts of the time away are not shown
        ASSERT_TRUE(tradeUntil([&] { return rows() > listed; }));
    }
    // Three openings in all: the first openPanel() and one return from each of the two ways.
    EXPECT_EQ(m_market.feedRequests(1), 3u);
}

TEST_F(RadarWindowMarketTest, SettingsReachTheRunningEngineWithTheFeedLeftOpen) {
    openPanel();
    ASSERT_TRUE(m_market.pumpUntil([&] { return feedOpen(); }));
    // New alerts go in on top, so the rows added since a count of `from` are the first rows() -
    // from: with 40 before and 46 now, rows 0 to 5 are looked at. This holds only while no old
    // rows are dropped.
    const auto listedSince = [&](int from, const std::function<bool(const ItemTradeTick&)>& match) {
        for (int row = 0; row < rows() - from; ++row) {
            if (match(*rowAt(row))) return true;
        }
        return false;
    };
    const auto bigTrade = [](const ItemTradeTick& tick) { return tick.tickId() == 1; };
    const auto stock = [&](const ItemTradeTick& tick) { return typeOf(tick) == KQRadarManager::kTypeStock; };
    const auto otherKind = [](const ItemTradeTick& tick) { return tick.tickId() != 1; };
    // Both sorts must have been listed before the toggle, or the later absence of kind 1 would
    // prove nothing.
    ASSERT_TRUE(tradeUntil([&] { return listedSince(0, bigTrade) && listedSince(0, otherKind); }));

    openSettings();
    // A condition toggle is stored and applied at once.
    QTest::mouseClick(m_settingsController->conditionPage()->checkBoxOfKind(1), Qt::LeftButton);
    // Kind 1 is the lowest bit of the mask: 15 with the four kinds on, less 1, gives 14.
    EXPECT_EQ(AppUserPreference::defaultPreference()->leiDaSetting()->filterIndex(), 14);
    // Counted after the click, so that alerts listed under the old filter are left out.
    int from = rows();
    ASSERT_TRUE(tradeUntil([&] { return rows() >= from + 5; }));
    EXPECT_FALSE(listedSince(from, bigTrade));

    // The basic page's kinds are applied on "确定"; this market's alerts are nearly all of stocks.
    m_settingsController->basicPage()->stockButton()->setChecked(false);
    m_settingsController->basicPage()->sureButtonAction();
    EXPECT_FALSE(AppUserPreference::defaultPreference()->leiDaSetting()->Stock());
    from = rows();
    // Few alerts are left once stocks are off, so waiting for a number of new rows might not end;
    // one large move is made instead.
    tradeUnheard();
    EXPECT_FALSE(listedSince(from, stock));
    EXPECT_TRUE(m_engine->isWorking());

    // One opening and no closing: the filters changed inside the running engine, without asking
    // the server for the feed again.
    EXPECT_EQ(m_market.feedRequests(1), 1u);
    EXPECT_EQ(m_market.feedRequests(0), 0u);
}

}  // namespace
}  // namespace kq
