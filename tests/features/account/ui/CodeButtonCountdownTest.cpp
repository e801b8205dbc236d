#include "ui/LocalizedText.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"

#include "ScreenTest.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

// What the phone screen hears from the get-code button.
struct CountdownDelegate : JZVVerifyCodeButtonViewDelegate {
    void timerCountTo(int64_t count) override { last = count; }
    void didFinishedCount() override { ++finished; }
    int64_t last = -1;
    int finished = 0;
};

class CodeButtonCountdownTest : public ScreenTest {};

TEST_F(CodeButtonCountdownTest, TicksAtOnceGoesOnWhenRestartedAndCleansUp) {
    JZVVerifyCodeButtonView view;
    view.resize(94, 29);
    view.show();
    CountdownDelegate delegate;
    view.setDelegate(&delegate);
    view.startTimer();
    EXPECT_EQ(view.label()->text(), QString::number(60) + localizedText("Personal_mhcxhq"));
    EXPECT_TRUE(view.button()->isHidden());
    EXPECT_TRUE(view.isCounting());
    // Enabling from outside lasts until the next tick.
    view.button()->setEnabled(true);
    view.tick();
    EXPECT_FALSE(view.button()->isEnabled());
    // A restart replaces the timer and goes on from the remaining count, one tick at once.
    view.startTimer();
    EXPECT_EQ(view.label()->text(), QString::number(58) + localizedText("Personal_mhcxhq"));
    EXPECT_EQ(delegate.last, 57);
    while (view.isCounting())
        view.tick();
    EXPECT_FALSE(view.button()->isHidden());
    EXPECT_TRUE(view.button()->isEnabled());
    EXPECT_EQ(delegate.finished, 1);

    // A new length waits for the clean; the clean leaves the button shown and off.
    view.setCount(5);
    view.startTimer();
    view.clean();
    EXPECT_FALSE(view.isCounting());
    EXPECT_FALSE(view.button()->isHidden());
    EXPECT_FALSE(view.button()->isEnabled());
    EXPECT_TRUE(view.label()->isHidden());
    EXPECT_TRUE(view.label()->text().isEmpty());
    view.setDelegate(nullptr);
    view.startTimer();
    EXPECT_EQ(view.label()->text(), QString::number(5) + localizedText("Personal_mhcxhq"));
    view.clean();
}

}  // namespace
}  // namespace kq::test
