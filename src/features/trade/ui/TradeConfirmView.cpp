/*
 * Builds the rows of a place-order confirmation, fills them from an order and its fee estimate,
 * and on OK hands one request to the broker. The constructor creates the subviews under string
 * names, and loading and layout find them again by those names, so a rename has to be made in
 * every place. loadData must run before OK can do anything, because it stores the order and fee
 * that Tradeplaceorder builds the request from. The layout flags are kept as members, and relayout
 * passes them to the grid each time it places the subviews.
 */
#include "features/trade/ui/TradeConfirmView.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "features/trade/core/TradeRecentPlacements.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Decimal.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSLabel.h"

#include <QLineEdit>

namespace kq {

namespace {

constexpr std::string_view kJqw = "JQW";
// Least form width at which the fee and quantity texts have room for the financed part in
// brackets.
constexpr int kWideForm = 310;

// Fills a table text's "%@" slots in their order: QString::arg would number them all alike.
QString fillTextSlots(QString text, const QStringList& values) {
    // The search resumes behind the inserted value, so a "%@" inside a value is never taken for a
    // slot. With "%@(融资股数：%@)" and the values 500 and 200, the first slot at 0 becomes 500, the
    // search goes on from 3, and the result is "500(融资股数：200)". Surplus values are dropped, and
    // surplus slots stay in the text.
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%@"), from);
        if (at < 0) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// Formats a price by the rules for the security's code. Text that does not parse as a number is
// shown as it came, so a missing price that parses to NaN gives an empty label rather than a false
// figure.
QString priceOf(const std::optional<std::string>& text, const std::string& code) {
    const Decimal price = Decimal::fromString(text.value_or(""));
    if (price.isNaN()) return QString::fromStdString(text.value_or(""));
    return QString::fromStdString(ModifyOrderConfirmRules::priceText(price, code));
}

// The question asked before an order equal to another goes, if any: the other still out, its outcome
// unknown, or taken by the broker a moment ago.
std::optional<std::string_view> identicalOrderQuestion(const std::shared_ptr<TradeProxy>& proxy,
                                                       const ReqPlaceOrder& request, bool acceptedJustNow) {
    // The first match decides, so an order that fits several cases is asked about once: still
    // being sent comes before outcome unknown, and that before just accepted. An empty result lets
    // the order go without a question.
    if (TradeConfirmSending::sendsIdentical(proxy, request))
        return TradeConfirmSending::kTextSendingIdentical;
    if (TradeConfirmSending::doubtsIdentical(proxy, request))
        return TradeConfirmSending::kTextDoubtedIdentical;
    if (acceptedJustNow) return TradeConfirmView::kTextPlacedIdentical;
    return std::nullopt;
}

}  // namespace

TradeConfirmView::TradeConfirmView(bool simulated, TradeInstancetype& sessions,
                                   TradeConfirmSending::Outlet outlet,
                                   std::shared_ptr<TradeRecentPlacements> placements, QWidget* parent)
    : TradeConfirmFormView(sessions, std::move(outlet), parent),
      m_simulated(simulated),
      m_placements(std::move(placements)) {
    caption("labelCompany", "券商名称");
    value("mTextCompany", QStringLiteral("券商"));
    caption("labelAccount", "交易账户");
    value("mTextAccount", QStringLiteral("000001"));
    caption("labelMarket", "市        场");
    value("trademarketPopUp", QStringLiteral("美股"));
    caption("labePaitype", "盘        型");
    value("pricetypePopUp", QStringLiteral("竞价限价盘"));
    caption("labelTradeSide", "方        向");
    value("mTextTradeSide", QStringLiteral("买      入"));
    auto* code = caption("labelcode", "证券代码");
    if (AppSetting::defaultSetting().lang() == 3) code->setText(QStringLiteral("Stock Code"));
    value("mTextFieldCode", QStringLiteral("002344"));
    caption("labelstockName", "证券名称");
    value("mTextstockName", QStringLiteral("证券"));
    caption("labelprice", "价        格");
    value("mTextFieldPrice", QStringLiteral("0"));
    caption("labelqty", "数        量");
    value("mTextFieldVolume", QStringLiteral("0"));
    caption("labelStopLprice", "止  损  价", true);
    // The stop-loss pair starts hidden and is shown by loadData only for an order of the stop-loss
    // type.
    value("mStopLTextFieldPrice", QStringLiteral("0"))->setHidden(true);
    addSubview("lineView", new KQLineView(this));
    caption("labelCcass", "中央结算费");
    value("mTextCcass", QStringLiteral("0"));
    caption("labelCommission", "佣        金");
    value("mTextCommission", QStringLiteral("0"));
    caption("labelOtherFee", "交  易  费");
    value("mTextOtherFee", QStringLiteral("0"));
    caption("labelStampduty", "印  花  税");
    value("mTextStampduty", QStringLiteral("0"));
    caption("labelLevy", "交易征费");
    value("mTextLevy", QStringLiteral("0"));
    caption("labeltradeAllFee", "总  费  用");
    value("mTexttradeAllFee", QStringLiteral("0"));
    caption("labelTotalFee", "总  金  额");
    value("mTextTotalFee", QStringLiteral("0"));
    addPasswordRow("labelpassword", "remindlabelpassword", true);
    addButtons();
    // The first layout comes after every subview exists, since frames are applied to the subviews
    // by name.
    relayout();
}

void TradeConfirmView::resizeEvent(QResizeEvent*) {
    relayout();
}

void TradeConfirmView::relayout() {
    TradeConfirmGrid::PlaceOrderLayout layout;
    layout.simulated = m_simulated;
    layout.width = width();
    layout.height = height();
    layout.stopLoss = m_stopLoss;
    layout.detailFees = m_detailFees;
    layout.totalFees = m_totalFees;
    applyFrames(TradeConfirmGrid::placeOrderFrames(layout));
}

void TradeConfirmView::layoutWithStopLoss(bool stopLoss) {
    m_stopLoss = stopLoss;
    relayout();
}

void TradeConfirmView::setShowDetailsFees(bool show) {
    m_detailFees = show;
    for (const char* name :
         {"labelCcass", "mTextCcass", "labelCommission", "mTextCommission", "labelOtherFee", "mTextOtherFee",
          "labelStampduty", "mTextStampduty", "labelLevy", "mTextLevy"}) {
        // Hiding the ten subviews and telling the grid through m_detailFees belong together: the
        // flag lets the layout close the gap, the hidden state removes the widgets. The total-fee
        // pair is not touched here, it follows m_totalFees.
        subview(name)->setHidden(!show);
    }
    relayout();
}

void TradeConfirmView::loadData(const ReqOrderFee& order, std::shared_ptr<const ResQueryTradeFee> fee) {
    // Without a session and account there is nothing to confirm. The return comes before m_order
    // is set, so on a form that was never loaded OK stops at its first check.
    const auto context = TradeConfirmSending::currentContext(sessions());
    if (!context.proxy || !context.account) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return;
    }
    // The form keeps its own copy of the order, so what OK sends is what was loaded here, even if
    // the caller changes its record afterwards.
    m_order = std::make_shared<ReqOrderFee>(order);
    m_fee = std::move(fee);
    setPasswordRowState(*context.account, context.org);
    const std::string code = order.stock_code().value_or("");
    const int64_t type = ModifyOrderConfirmRules::integerOf(order.trade_type());
    const int64_t side = ModifyOrderConfirmRules::integerOf(order.order_side());
    if (type == ModifyOrderConfirmRules::kStopLossType) {
        layoutWithStopLoss(true);
        subview("labelStopLprice")->setHidden(false);
        auto* stop = subviewAs<NSLabel>("mStopLTextFieldPrice");
        stop->setHidden(false);
        stop->setTextColor(tradeConfirmSideColour(side));
        stop->setText(priceOf(order.stopLossPrice(), code));
    }
    setLabelText("mTextAccount", QString::fromStdString(order.user_id().value_or("")));
    setLabelText("mTextCompany", QString::fromStdString(TraderTools::brokerNameForOrg(context.org)));
    setLabelText(
        "trademarketPopUp",
        QString::fromStdString(TraderTools::getMarketcodeToMarketName(order.market_code().value_or(""))));
    setLabelText("pricetypePopUp", QString::fromStdString(order.order_pricetype().value_or("")));
    auto* sideLabel = subviewAs<NSLabel>("mTextTradeSide");
    sideLabel->setText(QString::fromStdString(TraderTools::GetOrderSideName(static_cast<int32_t>(side))));
    sideLabel->setTextColor(tradeConfirmSideColour(side));
    setLabelText("mTextFieldCode", QString::fromStdString(code));
    setLabelText("mTextstockName", QString::fromStdString(order.stock_name().value_or("")));
    setLabelText("mTextFieldPrice", priceOf(order.order_price(), code));
    // Decided from the width at the moment of loading, so the form should have its final size by
    // then; a later resize moves the labels but does not rewrite their texts.
    const bool wide = context.org == kJqw && width() >= kWideForm;
    QString quantity = QString::fromStdString(order.order_qty().value_or(""));
    if (wide) {
        quantity = fillTextSlots(
            localizedText("%@(融资股数：%@)"),
            {quantity, QString::fromStdString(order.marginAmountMarginQuantity().value_or(""))});
    }
    setLabelText("mTextFieldVolume", quantity);

    // The fees are this order's own estimate; without one nothing is shown as if it were known.
    const auto fees = {std::pair{"mTextCcass", &ResQueryTradeFee::ccass},
                       std::pair{"mTextCommission", &ResQueryTradeFee::commission},
                       std::pair{"mTextStampduty", &ResQueryTradeFee::stamp_duty},
                       std::pair{"mTextLevy", &ResQueryTradeFee::levy},
                       std::pair{"mTextOtherFee", &ResQueryTradeFee::tariff},
                       std::pair{"mTexttradeAllFee", &ResQueryTradeFee::total_fee}};
    for (const auto& [name, field] : fees) {
        setLabelText(
            name, m_fee ? QString::fromStdString(TradeConfirmSending::feeText(((*m_fee).*field)())) : "--");
    }
    // Both parts are needed here too: the pair is hidden, and the flag makes the grid lay out the
    // form without its row.
    if (!TraderTools::isShowTotalFees(context.org)) {
        subview("labeltradeAllFee")->setHidden(true);
        subview("mTexttradeAllFee")->setHidden(true);
        m_totalFees = false;
        relayout();
    }
    // The total has three sources: "--" without an estimate, the estimate's own trade value for a
    // simulated account (0 when it is no number), and otherwise the amount worked out from order
    // and fee, formatted for the market.
    QString total = QStringLiteral("--");
    if (m_fee && m_simulated) {
        const Decimal value = Decimal::fromString(m_fee->trade_value().value_or(""));
        total = QString::fromStdString(ReportBase::g_NumberFormatter(value.isNaN() ? 0.0 : value.toDouble()));
    } else if (m_fee) {
        total = QString::fromStdString(TradeConfirmSending::setTotalFee(
            TradeConfirmSending::totalAmount(order, *m_fee), order.market_code().value_or("")));
        if (wide) {
            const Decimal financed = Decimal::fromString(order.marginBalanceMarginQuantity().value_or(""));
            // The text mixes "%@" and "%.2f", so both are turned into numbered places and filled
            // by a single arg call, which leaves any "%1" or "%2" inside the values alone. With a
            // total of 12000.00 and 250 financed, "%@(融资金额：%.2f)" becomes "12000.00(融资金额：250.00)".
            total = localizedText("%@(融资金额：%.2f)")
                        .replace(QStringLiteral("%@"), QStringLiteral("%1"))
                        .replace(QStringLiteral("%.2f"), QStringLiteral("%2"))
                        .arg(total, QString::number(financed.isNaN() ? 0.0 : financed.toDouble(), 'f', 2));
        }
    }
    setLabelText("mTextTotalFee", total);
    // Has to stay last: it overwrites the price, fee and total texts set above, which mean nothing
    // for an order type without a price. Only the labels change; m_fee is kept and still goes into
    // the request.
    if (ModifyOrderConfirmRules::isUnpricedType(static_cast<int>(type))) {
        for (const char* name : {"mTextFieldPrice", "mTextCcass", "mTextCommission", "mTextStampduty",
                                 "mTextLevy", "mTextOtherFee", "mTexttradeAllFee", "mTextTotalFee"}) {
            setLabelText(name, QStringLiteral("--"));
        }
    }
}

void TradeConfirmView::okPressed() {
    Tradeplaceorder();
}

void TradeConfirmView::Tradeplaceorder() {
    // A Return or click that reaches the confirmation while its question shows is no second confirmation:
    // the question alone answers.
    if (!m_order || m_asking) return;
    const auto ready = readyToSend();
    if (!ready) return;
    const auto& context = *ready;
    // The value is copied out inside the callback, so the store is not used after readStore
    // returns. It stays empty when there is no login object.
    std::optional<std::string> bcan;
    context.proxy->readStore([&bcan](const TradeUserData& store) {
        if (const auto login = store.loginObj()) bcan = login->other_no();
    });
    // Built before the question, so the request compared with earlier orders is the very one sent.
    // It also has to precede the hand-over, which wipes the password field that passwordForRequest
    // may read.
    const auto request = TradeConfirmSending::placeOrderRequest(
        *m_order, *context.account, context.org, passwordForRequest(*context.account), m_fee.get(), bcan);
    // Taken from the finished request rather than from the form's order, so the comparison and the
    // later note describe what the broker receives. Missing fields count as empty text.
    const TradeRecentPlacements::Order placed{context.org,
                                              request->user_id().value_or(""),
                                              request->stock_code().value_or(""),
                                              request->order_side().value_or(""),
                                              request->order_price().value_or(""),
                                              request->order_qty().value_or("")};
    // One hesitation, one question: an order equal to one still out, to one whose outcome is still unknown,
    // or to one the broker took a moment ago, goes only when the user says so.
    if (const auto question =
            identicalOrderQuestion(context.proxy, *request, m_placements->acceptedJustNow(placed))) {
        // Set only while the question runs, since Return or a click can still arrive here
        // meanwhile. It is cleared before the answer is looked at, so after a no the form stays
        // open and OK works again.
        m_asking = true;
        const bool again = sameOrderAgainConfirmed(*question);
        m_asking = false;
        if (!again) return;
    }
    auto pending = pendingFor(TradeConfirmSending::Kind::Place, context);
    // The outcome can arrive after the dialog has closed, so the callback captures copies and a
    // weak pointer, never the form itself. If the placements are gone by then, the note is skipped
    // but the caller's completion still runs.
    pending.completion = [placed, placements = std::weak_ptr(m_placements), completion = m_completion](
                             bool accepted, const std::optional<std::string>& message) {
        // Noted only when accepted, and before the caller hears of it, so an equal order started
        // from that completion already meets the note.
        if (const auto kept = placements.lock(); kept && accepted) kept->noteAccepted(placed);
        if (completion) completion(accepted, message);
    };
    finishHandover(TradeConfirmSending::sendPlaceOrder(context.proxy, request, std::move(pending)));
}

bool TradeConfirmView::sameOrderAgainConfirmed(std::string_view question) {
    const auto alerts = AlertPresenter::shared();
    // With nobody to ask, the answer is no, and the repeated order is not sent.
    if (!alerts) return false;
    // A second order at the broker cannot be undone: a stray Return says no, only a click on 确定 says yes.
    return alerts->runCautiousAlertWithTitle(
               localizedText("提示").toStdString(), localizedText(question).toStdString(),
               localizedText("取消").toStdString(),
               localizedText("确定").toStdString()) == JZVConfirmView::kResponseOK;
}

}  // namespace kq
