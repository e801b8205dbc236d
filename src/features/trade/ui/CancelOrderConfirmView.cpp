/*
 * Shows one open order in named rows and turns it into a cancel request. The constructor creates
 * the rows, and loadData finds them again by the same names, so a renamed row must change in both
 * places. loadData keeps the order in m_data, from which OK later builds the request; until an
 * order is loaded, OK does nothing. The stop-loss flag, the simulated flag and the form's size
 * together decide the frames at each relayout.
 */
#include "features/trade/ui/CancelOrderConfirmView.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/controls/NSLabel.h"

namespace kq {

using ModifyOrderConfirmRules::integerOf;

CancelOrderConfirmView::CancelOrderConfirmView(bool simulated, std::shared_ptr<const ReferencePort> reference,
                                               TradeInstancetype& sessions,
                                               TradeConfirmSending::Outlet outlet, QWidget* parent)
    : TradeConfirmFormView(sessions, std::move(outlet), parent),
      m_reference(requirePort(std::move(reference), "CancelOrderConfirmView")),
      m_simulated(simulated) {
    m_notLoggedInKey = TradeConfirmSending::kTextNotLoggedIn;
    caption("labelCompany", "券商名称");
    // The values given here are starting texts, to be replaced once an order is loaded.
    value("mTextCompany", QStringLiteral("券商"));
    caption("labelAccount", "交易账户");
    value("mTextAccount", QStringLiteral("000001"));
    caption("labelMarket", "市场");
    value("trademarketPopUp", QStringLiteral("港股"));
    caption("labePaitype", "盘型");
    value("pricetypePopUp", QStringLiteral("限价盘"));
    caption("labelTradeSide", "方向");
    value("mTextTradeSide", QStringLiteral("买入"));
    caption("labelcode", "证券代码");
    value("mTextFieldCode", QStringLiteral("00001"));
    caption("labelstockName", "证券名称");
    value("mTextstockName", QStringLiteral("证券"));
    caption("labelprice", "价格");
    value("mTextFieldPrice", QStringLiteral("0"));
    caption("labelqty", "数量");
    value("mTextFieldVolume", QStringLiteral("0"));
    caption("labelStopLprice", "止损价", true);
    // The stop price starts hidden, since only a stop-loss order has one; loadData reveals it
    // together with its caption.
    value("mStopLTextFieldPrice", QStringLiteral("0"))->setHidden(true);
    caption("labelOrderIdName", "委托编号");
    value("mTextOrderId", QString());
    addPasswordRow("labelpassword", "labelremindPassword", true);
    addButtons();
    // Comes last, when all rows exist, so that they have frames before the first resize event.
    relayout();
}

void CancelOrderConfirmView::resizeEvent(QResizeEvent*) {
    relayout();
}

void CancelOrderConfirmView::relayout() {
    applyFrames(TradeConfirmGrid::cancelOrderFrames({m_simulated, width(), height(), m_stopLoss}));
}

// The flag must be set before relayout, which reads it to choose the frames.
void CancelOrderConfirmView::layoutWithStopLoss(bool stopLoss) {
    m_stopLoss = stopLoss;
    relayout();
}

// Without an account, a proxy or an order it shows the error and returns before touching the rows
// or m_data, so an order loaded earlier stays.
void CancelOrderConfirmView::loadData(std::shared_ptr<TradeStuctData> order) {
    const auto context = TradeConfirmSending::currentContext(sessions());
    if (!context.account || !context.proxy || !order) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return;
    }
    // The order is shared with the caller, not copied: a later change to it reaches the request
    // but not the texts already shown.
    m_data = std::move(order);
    const auto& o = *m_data;
    fillOrderRows(o, context, m_reference->securities());
    const int type = static_cast<int>(integerOf(o.trade_type()));
    const int64_t side = integerOf(o.order_side());
    // An order type that carries no price shows "--", so that it is not mistaken for a price of
    // zero; a missing price leaves the field empty.
    setLabelText("mTextFieldPrice", ModifyOrderConfirmRules::isUnpricedType(type)
                                        ? QStringLiteral("--")
                                        : QString::fromStdString(o.order_price().value_or("")));
    if (type == ModifyOrderConfirmRules::kStopLossType) {
        layoutWithStopLoss(true);
        subview("labelStopLprice")->setHidden(false);
        auto* stop = subviewAs<NSLabel>("mStopLTextFieldPrice");
        stop->setHidden(false);
        stop->setTextColor(tradeConfirmSideColour(side));
        const Decimal price = Decimal::fromString(o.stopLoss_price().value_or(""));
        // The full code is built from the short code and this market number, and priceText needs
        // it beside the price to write the text.
        const int32_t market = TraderTools::getMarketSignToMarkettyid(o.market_code().value_or(""));
        // A price that parses to NaN leaves the field empty instead of showing a false number.
        stop->setText(price.isNaN()
                          ? QString()
                          : QString::fromStdString(ModifyOrderConfirmRules::priceText(
                                price, TraderTools::allocString_Short2FullCode(o.stock_code(), market))));
    }
    // Shows what is still open, not the original quantity: 1000 ordered with 400 filled gives 600.
    setLabelText("mTextFieldVolume", QString::number(integerOf(o.order_qty()) - integerOf(o.filled_qty())));
    setPasswordRowState(*context.account, context.org);
}

void CancelOrderConfirmView::okPressed() {
    TradeConfirmOKClicked();
}

// Account, proxy and broker come from readyToSend at the moment of the click, not from loadData,
// as the session may have changed while the form was open. An empty result ends here with nothing
// sent.
void CancelOrderConfirmView::TradeConfirmOKClicked() {
    if (!m_data) return;
    const auto ready = readyToSend();
    if (!ready) return;
    // Refers into `ready`, which must therefore live until the handover is done.
    const auto& context = *ready;
    const auto request = TradeConfirmSending::cancelOrderRequest(*m_data, *context.account, context.org,
                                                                 passwordForRequest(*context.account));
    // The request goes out first, while the argument is evaluated; finishHandover then gets the
    // outcome.
    finishHandover(TradeConfirmSending::sendCancelOrder(
        context.proxy, request, pendingFor(TradeConfirmSending::Kind::Cancel, context)));
}

}  // namespace kq
