/*
 * Exercises the code widget through its public calls, first with its own random source and then
 * with a scripted one, so that a click can be told apart from a repaint. The static size and
 * colour rules are checked without a widget.
 */
#include "features/account/ui/KQVerifyCodeView.h"

#include "ScreenTest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace kq::test {
namespace {

class VerifyCodeViewTest : public ScreenTest {};

TEST_F(VerifyCodeViewTest, CodesAreFourDigitsAndAClickRenewsThem) {
    KQVerifyCodeView view;
    view.resize(100, 40);
    std::set<QChar> seen;
    for (int i = 0; i < 200; ++i) {
        view.change();
        ASSERT_EQ(view.changeString().size(), KQVerifyCodeView::kCodeLength);
        for (const QChar c : view.changeString()) {
            ASSERT_TRUE(c.isDigit());
            seen.insert(c);
        }
    }
    // 200 codes of 4 digits make 800 draws, so with an even source a missing digit is practically
    // impossible.
    EXPECT_EQ(seen.size(), 10u);

    // A fixed sequence: 7, 17, 3 and 13 pick "7", "7", "3", "3".
    view.show();
    QApplication::processEvents();
    std::vector<uint32_t> draws{7, 17, 3, 13};
    size_t at = 0;
    view.setRandom([&] { return draws[at++ % draws.size()]; });
    view.change();
    EXPECT_EQ(view.changeString(), "7733");
    // Drawing leaves the code alone; a click makes a new one.
    view.repaint();
    EXPECT_EQ(view.changeString(), "7733");
    const size_t before = at;
    // The scripted draws end in 7 or 3, so a renewed code can repeat "7733" but cannot be "0000".
    // Planting that text makes the replacement visible.
    view.setChangeString("0000");
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_GE(at, before + KQVerifyCodeView::kCodeLength);
    EXPECT_EQ(view.changeString().size(), KQVerifyCodeView::kCodeLength);
    EXPECT_NE(view.changeString(), "0000");
    const QImage picture = view.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    saveShot(view, "drawn-code");
}

TEST_F(VerifyCodeViewTest, FontAndBackgroundFollowTheirBounds) {
    const struct {
        double width;
        double size;
    } fonts[] = {{40, 14}, {65, 14}, {65.5, 16}, {80, 16}, {80.5, 24}, {200, 24}};
    for (const auto& f : fonts)
        EXPECT_EQ(KQVerifyCodeView::fontSizeForWidth(f.width), f.size) << f.width;
    // The values fit the number modulo 100 taken as hundredths, with 0.3 added to results below
    // 0.3 when the flag is true: 110 gives 0.10 + 0.3, 30 stays 0.3, 29 gives 0.29 + 0.3.
    EXPECT_DOUBLE_EQ(KQVerifyCodeView::backgroundComponent(110, true), 0.4);
    EXPECT_DOUBLE_EQ(KQVerifyCodeView::backgroundComponent(30, true), 0.3);
    EXPECT_DOUBLE_EQ(KQVerifyCodeView::backgroundComponent(29, true), 0.59);
    EXPECT_DOUBLE_EQ(KQVerifyCodeView::backgroundComponent(200, false), 0.0);
}

}  // namespace
}  // namespace kq::test
