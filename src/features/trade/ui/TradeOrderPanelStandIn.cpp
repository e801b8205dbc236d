/*
 * Shows a last-login strip above the order panel's body and keeps the strip in step with the
 * window's selection. Changes and refreshes of the selection refill the strip, while a clean
 * empties it and leaves the body alone. The selection is held by reference, so it must outlive the
 * widget.
 */
#include "features/trade/ui/TradeOrderPanelStandIn.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ResLogin.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

namespace kq {

TradeOrderPanelStandIn::TradeOrderPanelStandIn(QWidget* parent, TradeWindowSelection& selection)
    : QWidget(parent), m_selection(selection) {
    setProperty(kTradeWindowStandInProperty, true);
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background2"));
    m_strip = new TradeTipinforView(this);
    m_body = makeTradeWindowPartOrPlaceholder(TradeWindowSlot::OrderPanel, this, selection);
    // These callbacks capture `this`, so their tokens are members and go when the widget goes.
    m_observers.push_back(selection.observe([this] { showLastLoginInfo(); }));
    m_observers.push_back(selection.observeRefresh([this] { showLastLoginInfo(); }));
    m_observers.push_back(selection.observeClean([this](bool) { m_strip->cleanLastLoginInfo(); }));
    // Fills the strip for the broker already selected, without waiting for a change.
    showLastLoginInfo();
}

void TradeOrderPanelStandIn::showLastLoginInfo() {
    // The broker is read at each call, so the callbacks need not carry it.
    m_strip->showLastLoginOf(m_selection.org());
}

void TradeOrderPanelStandIn::resizeEvent(QResizeEvent*) {
    m_strip->setGeometry(0, 0, width(), TradeTipinforView::kHeight);
    m_body->setGeometry(0, TradeTipinforView::kHeight, width(), height() - TradeTipinforView::kHeight);
}

QWidget* makeOrderPanelOrStandIn(QWidget* parent, TradeWindowSelection& selection) {
    if (QWidget* panel = makeTradeWindowPart(TradeWindowSlot::OrderPanel, parent, selection)) {
        return panel;
    }
    return new TradeOrderPanelStandIn(parent, selection);
}

}  // namespace kq
