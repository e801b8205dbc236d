#include "ProgramTradeWindowTest.h"

#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "trade/link/TradeInstancetype.h"

namespace kq::test {
namespace {

using TradeWindowConfirmationsTest = ProgramTradeWindowTest;

// The tickets and today's orders find the screens' confirmations through the sessions they trade over: a
// window made without them would place and cancel with no dialog at all.
TEST_F(TradeWindowConfirmationsTest, SessionsConfirmWithTheScreensDialogs) {
    open(false);
    TradeInstancetype& sessions = m_window->sessions();
    const auto confirmations = sessions.orderConfirmations();
    const auto* dialogs = dynamic_cast<TradeConfirmViewController*>(confirmations.get());
    ASSERT_TRUE(dialogs);
    // Today's orders name no window of their own: the cancel and modify dialogs open over the trading window.
    EXPECT_EQ(dialogs->dialogParent(), m_window->view());
    EXPECT_EQ(OrderListSession::app(sessions)->orderConfirmations(), confirmations);
}

}  // namespace
}  // namespace kq::test
