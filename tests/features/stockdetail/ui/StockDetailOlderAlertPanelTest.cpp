/*
 * Works the price alert panel through its own buttons and fields, then checks the outcome in
 * StockNoticStore, in a second panel or on the alert button handed to the constructor. Panel and
 * store share AppUser::defaultUser(), which is how a confirmed alert reaches the next panel for
 * the same stock. Confirming writes the entry and runs the close handler, while cancelling leaves
 * the store as it was.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPrice_Notice.h"

#include "ScreenTest.h"
#include "features/stockdetail/core/StockNoticStore.h"
#include "foundation/AppUser.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "ui/controls/NSSelectedButton.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace kq::test {
namespace {

// The reset on both sides keeps an alert stored by one test from showing up in the next; the
// remind switch test depends on finding nothing stored.
class OlderAlertPanelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
    }
    void TearDown() override {
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
};

TEST_F(OlderAlertPanelTest, ConfirmKeepsDecimalsAndTheOtherStocksSettings) {
    // Another stock's alert is stored first, so that the confirm below has an entry it could
    // overwrite by mistake.
    StockNoticStore::write(AppUser::defaultUser(), "E00005", StockNotic{60.25f, 0, 0, true});
    {
        StockDetailOfNominalPrice_Notice panel("E00700", AppUser::defaultUser());
        int closed = 0;
        panel.setCloseHandler([&] { ++closed; });
        panel.stockUpTOButton()->click();
        panel.stockUpTOTextField()->setText(QStringLiteral("350.55"));
        // A number left in a field whose box is off is kept all the same.
        panel.stockDayUporDownTextField()->setText(QStringLiteral("3"));
        panel.stockDownTOTextField()->setText(QStringLiteral("abc"));
        panel.NoticeToRemidButton()->click();
        panel.SUREAction();
        EXPECT_EQ(closed, 1);
    }
    // 350.55 comes from the upper field, 0 from "abc", which is no number, and 3 from the daily
    // field whose box was never ticked.
    EXPECT_EQ(StockNoticStore::read(AppUser::defaultUser(), "E00700"), (StockNotic{350.55f, 0, 3, true}));
    EXPECT_EQ(StockNoticStore::read(AppUser::defaultUser(), "E00005"), (StockNotic{60.25f, 0, 0, true}));

    // A new panel fills itself from the store. The price comes back with three decimals, and a
    // figure other than 0 ticks its box: the stored 3 does, the stored 0 does not.
    StockDetailOfNominalPrice_Notice again("E00700", AppUser::defaultUser());
    EXPECT_EQ(again.stockUpTOTextField()->text(), "350.550");
    EXPECT_TRUE(again.stockUpTOButton()->isChecked());
    EXPECT_TRUE(again.stockDayUporDownButton()->isChecked());
    EXPECT_TRUE(again.stockDayUporDownTextField()->isEnabled());
    EXPECT_FALSE(again.stockDownTOButton()->isChecked());
    EXPECT_TRUE(again.NoticeToRemidButton()->isChecked());
}

// The quote line's change reads with the digits of the price beside it: "-2.40" beside "380.20".
TEST_F(OlderAlertPanelTest, TheChangeReadsWithThePricesDigits) {
    StockDetailOfNominalPrice_Notice panel("E00700", AppUser::defaultUser());
    SecurityQuote quote;
    quote.code = "E00700";
    quote.name = "腾讯控股";
    quote.nominal = 380.2f;
    quote.prevClose = 382.6f;
    quote.change = -2.4f;
    quote.changePercent = -0.63f;
    panel.showData(quote);
    EXPECT_TRUE(panel.stockEduFduTextField()->text().endsWith(QStringLiteral("  -2.40")))
        << panel.stockEduFduTextField()->text().toStdString();
}

TEST_F(OlderAlertPanelTest, TheRemindSwitchNeedsAThresholdAndDrivesTheAlertButton) {
    auto button = NSSelectedButton::buttonWithNormalBackgroundImage(QImage(), QImage());
    button->setSelected(true);
    StockDetailOfNominalPrice_Notice panel("E00700", AppUser::defaultUser(), button.get());
    EXPECT_FALSE(button->isSelected());  // nothing stored for the stock
    // With no threshold box ticked the switch falls back to off. Below, ticking one box is enough,
    // before the test types a number.
    panel.NoticeToRemidButton()->click();
    EXPECT_FALSE(panel.NoticeToRemidButton()->isChecked());
    EXPECT_FALSE(button->isSelected());
    panel.stockDownTOButton()->click();
    EXPECT_TRUE(panel.stockDownTOTextField()->isEnabled());
    panel.NoticeToRemidButton()->click();
    EXPECT_TRUE(panel.NoticeToRemidButton()->isChecked());
    EXPECT_TRUE(button->isSelected());

    // Cancel saves nothing.
    panel.stockDownTOTextField()->setText(QStringLiteral("9"));
    panel.CANELAction();
    EXPECT_FALSE(StockNoticStore::read(AppUser::defaultUser(), "E00700").has_value());
}

}  // namespace
}  // namespace kq::test
