#include "ProgramTradeWindowTest.h"

#include "features/trade/account/ui/TradeHoldingViewController.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/KQContainerHoldingViewController.h"
#include "features/trade/ui/QuickTradeViewController.h"
#include "features/trade/ui/TradeOrderTicketView.h"

#include <QStackedWidget>

#include <string>

namespace kq::test {
namespace {

using ProgramTradeWindowPartsTest = ProgramTradeWindowTest;

// The program hands its window every area's part: no slot shows its titled placeholder, the order panel
// holds the depth and the ticket the stock search, as the quick-trade window's does, and the holdings tab is
// the account area's.
TEST_F(ProgramTradeWindowPartsTest, EverySlotShowsItsAreasPartAndNoPlaceholder) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        QWidget* view = open(english);
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("tradeWindowPlaceholder")), nullptr);
        for (size_t slot = 0; slot < kTradeWindowSlotCount; ++slot) {
            const auto which = static_cast<TradeWindowSlot>(slot);
            // Inside the order panel, seen below.
            if (which == TradeWindowSlot::DepthPanel) continue;
            SCOPED_TRACE(std::string(tradeWindowSlotTitle(which)));
            const QWidget* child = m_window->child(which);
            ASSERT_NE(child, nullptr);
            // The lower tabs are the window's own container, filled with the areas' pages.
            if (which != TradeWindowSlot::LowerTabs) {
                EXPECT_FALSE(child->property(kTradeWindowBuiltInProperty).toBool());
            }
        }
        EXPECT_TRUE(
            dynamic_cast<TradeOrderInforViewController*>(m_window->child(TradeWindowSlot::OrderTabs)));
        auto* panel =
            dynamic_cast<BuySellandKineViewController*>(m_window->child(TradeWindowSlot::OrderPanel));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(dynamic_cast<TradeQuoteDepthPart*>(panel->depthPanel()));
        EXPECT_NE(panel->ticketView()->codeControl(), panel->ticketView()->codeField());
        auto* lower =
            dynamic_cast<KQContainerHoldingViewController*>(m_window->child(TradeWindowSlot::LowerTabs));
        ASSERT_NE(lower, nullptr);
        auto* pages = lower->findChild<QStackedWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(dynamic_cast<TradeHoldingViewController*>(pages->widget(0)));
        // The quick-trade window's order panel is lent the same.
        QuickTradeViewController& quick = m_window->quickTrade();
        quick.view();
        auto* quickPanel = dynamic_cast<BuySellandKineViewController*>(quick.orderPanel());
        ASSERT_NE(quickPanel, nullptr);
        EXPECT_TRUE(dynamic_cast<TradeQuoteDepthPart*>(quickPanel->depthPanel()));
        EXPECT_NE(quickPanel->ticketView()->codeControl(), quickPanel->ticketView()->codeField());
        m_window.reset();
    }
}

}  // namespace
}  // namespace kq::test
