/*
 * Constructs chart controllers and a chart view with a null port and expects each construction to
 * fail. Each table row pairs a name with a lambda that builds one chart on its own stack, and a
 * shared helper takes the whole table. Where a chart needs other arguments, they are real ones, so
 * the port is the one thing withheld.
 */
#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"
#include "features/chart/ui/KQHisOLKlineView.h"
#include "features/chart/ui/KQHisOLKlineViewController.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/MiniKlineViewController.h"
#include "features/chart/ui/TickChartViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"

#include "support/MadeWithoutPort.h"
#include "support/QuietPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// A chart made without its port says so at once instead of drawing nothing.
TEST(ChartsNeedPort, MadeWithoutPortFailsAtOnce) {
    // The row for KlineViewController takes these two by reference, so they get a working port and
    // must outlive the table.
    ChartViewController bars(quietPort());
    TimeSharingViewController minutes(quietPort(), AppUser::defaultUser());
    // Filling the table builds no chart: a constructor runs only when its lambda is called.
    const std::vector<PortlessMaker> makers = {
        {"ChartViewController", [] { ChartViewController chart(nullptr); }},
        {"TimeSharingViewController",
         [] { TimeSharingViewController chart(nullptr, AppUser::defaultUser()); }},
        {"KlineViewController",
         [&] {
             KlineViewController chart(nullptr, bars, minutes, AppUser::defaultUser(),
                                       AppSetting::defaultSetting());
         }},
        {"TickChartViewController", [] { TickChartViewController chart(nullptr); }},
        {"KQMiniChartController",
         [] {
             MiniKlineViewController chart(nullptr, AppUser::defaultUser(), AppSetting::defaultSetting());
         }},
        {"KQMiniChartController", [] { CorrectMiniKlineViewController chart(nullptr); }},
        {"KQHisOLKlineView", [] { KQHisOLKlineView chart(nullptr); }},
        {"KQHisOLKlineViewController",
         [] {
             auto pager = KQHisOLDayPager::open({{20200102, 10.0f, 9.5f}, {20200103, 10.4f, 9.9f}}, 0);
             ASSERT_TRUE(pager);
             // The pager is moved out only after the check above, since dereferencing an empty
             // result would be undefined.
             KQHisOLKlineViewController chart(std::move(*pager), "E00700", nullptr,
                                              AppSetting::defaultSetting());
         }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

}  // namespace
}  // namespace kq::test
