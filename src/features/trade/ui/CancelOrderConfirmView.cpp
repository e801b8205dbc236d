#include "features/trade/ui/CancelOrderConfirmView.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/controls/NSLabel.h"

namespace kq {

using ModifyOrderConfirmRules::integerOf;

QString tradeConfirmStockName(const TradeStuctData& order) {
    const int32_t market = TraderTools::getMarketSignToMarkettyid(order.market_code().value_or(""));
    const std::string full = TraderTools::allocString_Short2FullCode(order.stock_code(), market);
    const auto row = full.empty() ? nullptr : StockBaseInfroManager::shareService().searchStockByCode(full);
    return row ? QString::fromStdString(row->stockName) : QString();
}

QColor tradeConfirmSideColour(int64_t side) {
    return side > 1 ? QColor(48, 143, 255) : QColor(237, 78, 70);
}

CancelOrderConfirmView::CancelOrderConfirmView(bool simulated, QWidget* parent)
    : TradeConfirmFormView(parent), m_simulated(simulated) {
    m_notLoggedInKey = TradeConfirmSending::kTextNotLoggedIn;
    caption("labelCompany", "券商名称");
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
    value("mStopLTextFieldPrice", QStringLiteral("0"))->setHidden(true);
    caption("labelOrderIdName", "委托编号");
    value("mTextOrderId", QString());
    addPasswordRow("labelpassword", "labelremindPassword", true);
    addButtons();
    relayout();
}

void CancelOrderConfirmView::resizeEvent(QResizeEvent*) {
    relayout();
}

void CancelOrderConfirmView::relayout() {
    applyFrames(TradeConfirmGrid::cancelOrderFrames({m_simulated, width(), height(), m_stopLoss}));
}

void CancelOrderConfirmView::layoutWithStopLoss(bool stopLoss) {
    m_stopLoss = stopLoss;
    relayout();
}

void CancelOrderConfirmView::loadData(std::shared_ptr<TradeStuctData> order) {
    const auto context = TradeConfirmSending::currentContext();
    if (!context.account || !context.proxy || !order) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return;
    }
    m_data = std::move(order);
    const auto& o = *m_data;
    const auto set = [this](const char* name, const QString& text) {
        subviewAs<NSLabel>(name)->setText(text);
    };
    set("mTextAccount", QString::fromStdString(context.account->Tradeaccount().value_or("")));
    set("mTextCompany", QString::fromStdString(TraderTools::brokerNameForOrg(context.org)));
    set("trademarketPopUp",
        QString::fromStdString(TraderTools::getMarketcodeToMarketName(o.market_code().value_or(""))));
    const int type = static_cast<int>(integerOf(o.trade_type()));
    set("pricetypePopUp", QString::fromStdString(TraderTools::getEnturstTypeTex(type)));
    const int64_t side = integerOf(o.order_side());
    auto* sideLabel = subviewAs<NSLabel>("mTextTradeSide");
    sideLabel->setText(QString::fromStdString(TraderTools::GetOrderSideName(static_cast<int32_t>(side))));
    sideLabel->setTextColor(tradeConfirmSideColour(side));
    set("mTextFieldCode", QString::fromStdString(o.stock_code().value_or("")));
    set("mTextstockName", tradeConfirmStockName(o));
    set("mTextFieldPrice", ModifyOrderConfirmRules::isUnpricedType(type)
                               ? QStringLiteral("--")
                               : QString::fromStdString(o.order_price().value_or("")));
    if (type == ModifyOrderConfirmRules::kStopLossType) {
        layoutWithStopLoss(true);
        subview("labelStopLprice")->setHidden(false);
        auto* stop = subviewAs<NSLabel>("mStopLTextFieldPrice");
        stop->setHidden(false);
        stop->setTextColor(tradeConfirmSideColour(side));
        const Decimal price = Decimal::fromString(o.stopLoss_price().value_or(""));
        const int32_t market = TraderTools::getMarketSignToMarkettyid(o.market_code().value_or(""));
        stop->setText(price.isNaN()
                          ? QString()
                          : QString::fromStdString(ModifyOrderConfirmRules::priceText(
                                price, TraderTools::allocString_Short2FullCode(o.stock_code(), market))));
    }
    set("mTextFieldVolume", QString::number(integerOf(o.order_qty()) - integerOf(o.filled_qty())));
    set("mTextOrderId", QString::fromStdString(o.order_id().value_or("")));
    setPasswordRowState(*context.account, context.org);
}

void CancelOrderConfirmView::okPressed() {
    TradeConfirmOKClicked();
}

void CancelOrderConfirmView::TradeConfirmOKClicked() {
    if (m_handedOver || !m_data) return;
    const auto context = TradeConfirmSending::currentContext();
    if (!context.account || !context.proxy) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return;
    }
    if (!checkPassword(context)) return;
    const auto request = TradeConfirmSending::cancelOrderRequest(*m_data, *context.account, context.org,
                                                                 passwordForRequest(*context.account));
    finishHandover(TradeConfirmSending::sendCancelOrder(
        context.proxy, request, pendingFor(TradeConfirmSending::Kind::Cancel, context)));
}

}  // namespace kq
