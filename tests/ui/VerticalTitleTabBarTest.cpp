/*
 * Checks a column of title buttons that reports each click by the button's tag, its position from
 * 0. The bar keeps no selection, so clicking one title twice reports it twice. Adding names
 * replaces the former buttons instead of extending them.
 */
#include "ScreenTest.h"

#include "ui/controls/KQVerticalTitleTabBarView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/ViewTags.h"

#include <QTest>

#include <vector>

namespace kq {
namespace {

class VerticalTitleTabBarTest : public test::ScreenTest {};

TEST_F(VerticalTitleTabBarTest, TitlesReportTheirPositionAndKeepNoSelection) {
    KQVerticalTitleTabBarView bar;
    std::vector<int64_t> clicked;
    bar.addTarget([&clicked](NSTrackingButton* sender) { clicked.push_back(ViewTags::tag(sender)); });
    bar.addItemS({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    bar.resize(200, 100);
    bar.show();
    ASSERT_EQ(bar.buttons().size(), 3u);
    const auto& buttons = bar.buttons();
    EXPECT_GT(buttons[0]->width(), 10);
    EXPECT_EQ(buttons[0]->x(), 0);
    EXPECT_EQ(buttons[1]->x(), 0);
    // QRect::bottom() is the last row inside the button (y + height - 1), so 1 is added to reach
    // the first row below it before the spacing.
    EXPECT_EQ(buttons[1]->y(), buttons[0]->geometry().bottom() + 1 + KQVerticalTitleTabBarView::kSpacing);

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int64_t>{1, 1, 2}));

    // Fewer names: only the new buttons, tagged from 0 again.
    bar.addItemS({QStringLiteral("Delta")});
    ASSERT_EQ(bar.buttons().size(), 1u);
    EXPECT_EQ(ViewTags::tag(bar.buttons()[0]), 0);
    // An empty list is valid and clears the bar.
    bar.addItemS({});
    EXPECT_TRUE(bar.buttons().empty());
}

}  // namespace
}  // namespace kq
