#include "ProgramTradeWindowTest.h"

#include "features/trade/ui/TradeConfirmViewController.h"

namespace kq::test {
namespace {

using TradeWindowConfirmationsTest = ProgramTradeWindowTest;

// The tickets and today's orders confirm with the dialogs the window was made with: a window made without
// them would place and cancel with no dialog at all.
TEST_F(TradeWindowConfirmationsTest, WindowConfirmsWithTheScreensDialogs) {
    open(false);
    const auto* dialogs = dynamic_cast<TradeConfirmViewController*>(m_window->trade().confirmations.get());
    ASSERT_TRUE(dialogs);
    // Today's orders name no window of their own: the cancel and modify dialogs open over the trading window.
    EXPECT_EQ(dialogs->dialogParent(), m_window->view());
}

}  // namespace
}  // namespace kq::test
