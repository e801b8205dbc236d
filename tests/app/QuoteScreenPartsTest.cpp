/*
 * Checks that the makers handed to the host screens produce real parts. One test builds the stock
 * page's delegate with and without the chart-card maker and compares the panels the two give for
 * the same card names. The other runs a table of makers, each a closure that builds a part, keeps
 * it alive in a vector owned by the test and returns its view for a null check. Both tests work on
 * the fixture's one data manager.
 */
#include "ScreenTest.h"
#include "app/AppBrokerSeats.h"
#include "app/AppCharts.h"
#include "features/navigation/ui/NSSearchStockCodeField.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// The chart screens' parts the shell makes for the screens that host them: each is the live part, never
// the host's own empty place.
class QuoteScreenPartsTest : public ScreenTest {
protected:
    std::shared_ptr<KQRDSDataManager> m_manager =
        KQRDSDataManager::create(nullptr, NotificationCenter::create());
};

TEST_F(QuoteScreenPartsTest, TheStockPagesChartCardsAreLiveChartsOnlyWithTheMaker) {
    StockDetailParts bare;
    bare.user = &AppUser::defaultUser();
    bare.setting = &AppSetting::defaultSetting();
    // The two sets differ in chartCard alone, so a panel that differs between the delegates can
    // only come from the maker.
    StockDetailParts parts = bare;
    parts.chartCard = makeChartCardMaker(m_manager, AppUser::defaultUser(), AppSetting::defaultSetting());
    StockDetailDataSourceDelegate withMaker(false, m_manager, parts);
    StockDetailDataSourceDelegate without(false, m_manager, bare);
    for (const char* card : {"KLineView", "RelatedShares"}) {
        DetailPanel* chart = withMaker.panel(card);
        ASSERT_NE(chart, nullptr) << card;
        EXPECT_EQ(dynamic_cast<DetailPlaceholderPanel*>(chart), nullptr) << card;
        EXPECT_NE(dynamic_cast<DetailPlaceholderPanel*>(without.panel(card)), nullptr) << card;
    }
}

TEST_F(QuoteScreenPartsTest, EveryHostedChartAndTickListIsMade) {
    struct Case {
        const char* host;
        std::function<QWidget*()> make;  // the part's view, or null
    };
    std::vector<std::unique_ptr<ViewController>> charts;
    std::vector<std::unique_ptr<QWidget>> lists;
    const auto keptChart = [&](std::unique_ptr<ViewController> chart) -> QWidget* {
        if (!chart) return nullptr;
        // The controller is stored before its view is asked for, so the view still has its owner
        // when the caller tests the pointer.
        charts.push_back(std::move(chart));
        return charts.back()->view();
    };
    const auto keptList = [&](QWidget* view) {
        // The maker's raw pointer is owned here from now on; a null one is stored too, and the
        // caller's check reports it.
        lists.emplace_back(view);
        return view;
    };
    const std::vector<Case> cases = {
        {"status bar", [&] { return keptChart(makeHoverChartMaker(m_manager)().controller); }},
        {"radar", [&] { return keptChart(makeRadarChartMaker(m_manager)().controller); }},
        {"broker-queue chart", [&] { return keptChart(makeDalishiChartMaker(m_manager, {})().controller); }},
        {"broker-queue ticks", [&] { return keptList(makeDalishiTickListMaker(m_manager)().view); }},
        {"one-day viewer ticks", [&] { return keptList(makeOneDayTickListMaker(m_manager)().view); }},
        {"broker-queue search",
         [&] {
             return keptList(
                 AppBrokerSeats::dalishiSearchField(m_manager)([](const std::string&, const std::string&) {
                 }).view);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.make(), nullptr) << c.host;
    }
    // Holds only while the search field stays the last case, since lists.back() is the list part
    // made last.
    EXPECT_NE(dynamic_cast<NSSearchStockCodeField*>(lists.back().get()), nullptr);
}

}  // namespace
}  // namespace kq::test
