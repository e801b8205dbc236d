/*
 * Shows one order and turns the edited price and quantity into a modify request. loadData stores
 * the order, fills the rows and creates the limits object, which reads the price field through a
 * callback and reports back through the caption under the quantity. Until that has succeeded
 * m_order and m_limits are null, and stepping, checking and OK return without effect. Step buttons
 * and arrow keys meet in stepPrice and stepQuantity. OK runs readyToSend, then checkPlaceOrder,
 * then builds the request from the fields and hands the result of sending to finishHandover.
 */
#include "features/trade/ui/ModifyOrderConfirmView.h"

#include "features/trade/core/ModifyOrderConfirmLimits.h"
#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "features/trade/core/ModifyOrderStopPrice.h"
#include "features/trade/ui/NSTradeTextField.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/port/MarketDataPort.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQTipsView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace kq {

using namespace ModifyOrderConfirmRules;

namespace {

constexpr double kCaptionFontSize = 11;
// Fallback for the limit caption, used when a caption arrives without a colour key of its own.
const QColor kSellCaptionColour{48, 143, 255};

// The note beside a stop-loss order's stop price, wrapped in the grid's width for it.
void setUpStopNote(NSLabel& note, int formWidth) {
    note.setFont(Fonts::systemFontOfSize(kCaptionFontSize));
    note.setTextColor(ThemeColors::colorWithName(TradeConfirmFormView::kCaptionKey));
    note.setBackgroundColor(QColor(Qt::transparent));
    note.setNumberOfLines(0);
    note.setPreferredMaxLayoutWidth(TradeConfirmGrid::modifyStopNoteWidth(formWidth));
    note.setText(localizedText(kTextStopNotModifiable));
}

}  // namespace

// Measures a temporary label prepared by the same setUpStopNote as the visible one, so font,
// wrapping width and text agree with what is shown. The height is rounded up: 26.2 becomes 27,
// where plain truncation would give 26 and could clip the last line.
int ModifyOrderConfirmView::stopNoteHeight(int formWidth) {
    NSLabel note;
    setUpStopNote(note, formWidth);
    return static_cast<int>(std::ceil(note.drawingRect().height()));
}

// The row texts set here are starting values; loadData later passes the real order to
// fillOrderRows. Subviews are registered by name, and relayout comes last so that they exist when
// the frames are applied.
ModifyOrderConfirmView::ModifyOrderConfirmView(bool simulated, std::shared_ptr<MarketDataPort> port,
                                               TradeInstancetype& sessions,
                                               TradeConfirmSending::Outlet outlet, QWidget* parent)
    : TradeConfirmFormView(sessions, std::move(outlet), parent),
      m_simulated(simulated),
      m_port(requirePort(std::move(port), "ModifyOrderConfirmView")) {
    m_notLoggedInKey = TradeConfirmSending::kTextLoginFirst;
    m_refuseLocked = true;
    caption("labelCompany", "券商名称");
    value("mTextCompany", QStringLiteral("券商"));
    caption("labelAccount", "交易账户");
    value("mTextAccount", QStringLiteral("000001"));
    caption("labelOrderIdName", "委托编号");
    value("mTextOrderId", QString());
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
    // Builds one stepper and wires its two actions. The event filter goes on the inner line edit,
    // not on the stepper around it, because the line edit holds the focus and receives the keys;
    // eventFilter and moveFocus compare against that same inner object.
    const auto stepper = [this](const std::string& name, std::function<void()> up,
                                std::function<void()> down) {
        auto* field = new NSTradeTextField(this);
        field->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
        // Starts from the line edit's present palette so that the transparent base set by
        // NSTradeTextField survives; a fresh palette would cover the stepper's fill.
        QPalette palette = field->textField()->palette();
        palette.setColor(QPalette::Text, ThemeColors::colorWithName(kValueKey));
        field->textField()->setPalette(palette);
        field->setStepUp(std::move(up));
        field->setStepDown(std::move(down));
        field->textField()->installEventFilter(this);
        addSubview(name, field);
        return field;
    };
    m_price = stepper(
        "mTextFieldPrice", [this] { setPriceUpspread(); }, [this] { setPriceDownspread(); });
    caption("labelStopL", "止损价", true)->setTextColor(ThemeColors::colorWithName("trade-title"));
    // Shown, never taken: a modify request has no place for a stop price, and the back office keeps the
    // order's own. The note under it says so.
    m_stop = stepper("stopLPriceTextField", {}, {});
    // Disables the line edit and both buttons together. The stepper stays hidden until loadData
    // meets a stop-loss order.
    m_stop->setEnabled(false);
    m_stop->setHidden(true);
    auto* note = new NSLabel(this);
    addSubview("stopLNoteLabel", note);
    note->setHidden(true);
    caption("labelqty", "数量");
    m_quantity = stepper(
        "mTextFieldVolume", [this] { setVolUpspread(); }, [this] { setVolDownspread(); });
    auto* limit = new NSLabel(this);
    limit->setFont(Fonts::systemFontOfSize(kCaptionFontSize));
    limit->setTextColor(kSellCaptionColour);
    limit->setBackgroundColor(QColor(Qt::transparent));
    limit->setLineBreakMode(NSLabel::kLineBreakByTruncatingTail);
    addSubview("maxSellLabel", limit);
    addPasswordRow("labelpassword", "labelremindPassword", false);
    // The password field joins the same key handling, so Return confirms and the arrows move on
    // from there too.
    passwordTextField()->installEventFilter(this);
    addButtons();
    // textEdited fires for the user's typing but not for setText. Filling the field in loadData
    // therefore asks for nothing here, and stepPrice has to call delayRequestMaxBuy itself.
    connect(m_price->textField(), &QLineEdit::textEdited, this, [this] {
        if (m_limits) m_limits->delayRequestMaxBuy();
    });
    relayout();
}

ModifyOrderConfirmView::~ModifyOrderConfirmView() = default;

void ModifyOrderConfirmView::resizeEvent(QResizeEvent*) {
    relayout();
}

// Recomputes the frames from the current size and the stop-loss state. The note's height is taken
// from m_stopNoteHeight, not measured here, and counts as 0 for an order without a stop price.
void ModifyOrderConfirmView::relayout() {
    const int captionHeight = QFontMetrics(Fonts::systemFontOfSize(kCaptionFontSize)).height();
    applyFrames(TradeConfirmGrid::modifyOrderFrames(
        {m_simulated, width(), height(), m_stopLoss, captionHeight, m_stopLoss ? m_stopNoteHeight : 0}));
}

// Sets both m_stopLoss and m_stopNoteHeight before relayout, which reads them. The note is wrapped
// for the width the form has at this moment. A simulated form reserves no height for it, matching
// loadData, which keeps the note hidden there.
void ModifyOrderConfirmView::layoutWithStopLoss(bool stopLoss) {
    m_stopLoss = stopLoss;
    auto* note = subviewAs<NSLabel>("stopLNoteLabel");
    setUpStopNote(*note, width());
    m_stopNoteHeight = m_simulated ? 0 : stopNoteHeight(width());
    relayout();
}

// Colours the whole text with `colour`, then recolours its first captionChars characters as the
// caption. With 12 characters and captionChars 5, positions 0 to 4 get the caption colour and 5 to
// 11 keep `colour`. A count beyond the end is cut to the text's length.
void ModifyOrderConfirmView::showCaption(const std::string& text, const QColor& colour, size_t captionChars) {
    const QString shown = QString::fromStdString(text);
    AttributedString caption(shown, TextAttributes{Fonts::systemFontOfSize(kCaptionFontSize), colour});
    caption.setAttributes(TextAttributes{std::nullopt, ThemeColors::colorWithName(kCaptionKey)}, 0,
                          std::min<qsizetype>(static_cast<qsizetype>(captionChars), shown.size()));
    subviewAs<NSLabel>("maxSellLabel")->setAttributedText(caption);
}

// Needs a current account, a proxy and an order. If one is missing it shows an error and changes
// no member, so a fresh form stays inert.
void ModifyOrderConfirmView::loadData(std::shared_ptr<TradeStuctData> order) {
    const auto context = TradeConfirmSending::currentContext(sessions());
    if (!context.account || !context.proxy || !order) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return;
    }
    m_order = std::move(order);
    const auto& o = *m_order;
    fillOrderRows(o, context, m_port->securities());
    const int type = static_cast<int>(integerOf(o.trade_type()));

    m_limits = ModifyOrderConfirmLimits::create(m_order, m_port, sessions());
    // Passes a reader instead of a value, so each call sees the text that is in the price field at
    // that moment, typed or stepped.
    m_limits->setPriceSource([this] { return m_price->textField()->text().toStdString(); });
    m_limits->setCaptionHandler([this](const Caption& caption) {
        const QColor colour =
            caption.colourKey.empty() ? kSellCaptionColour : ThemeColors::colorWithName(caption.colourKey);
        showCaption(caption.text, colour, caption.captionChars);
    });
    const std::string& code = m_limits->stockCode();
    const Decimal price = Decimal::fromString(o.order_price().value_or(""));
    // A price that parses is formatted for the stock; one that does not is shown exactly as the
    // order carries it, and a missing one leaves the field empty.
    m_price->textField()->setText(price.isNaN() ? QString::fromStdString(o.order_price().value_or(""))
                                                : QString::fromStdString(priceText(price, code)));
    m_quantity->textField()->setText(QString::fromStdString(o.order_qty().value_or("")));
    // Started once the price source, the caption handler and the field texts are in place, so that
    // anything it reads or reports finds them ready.
    m_limits->start();
    // This also stops the arrow keys and setPriceUpspread from changing the price, since stepPrice
    // tests whether the line edit is enabled.
    if (isUnpricedType(type)) m_price->setEnabled(false);
    if (type == kStopLossType) {
        layoutWithStopLoss(true);
        m_stop->setHidden(false);
        subview("labelStopL")->setHidden(false);
        subview("stopLNoteLabel")->setHidden(m_simulated);
        // The stop price comes from the order itself when it can be read there; otherwise it is
        // requested and filled in by the reply.
        if (const auto stop = ModifyOrderStopPrice::of(o)) {
            showStopLoss(*stop);
        } else {
            askStopLoss();
        }
    }
    // Kept as the order gave them, not as formatted for the fields, and passed to the rules as the
    // old values in checkPlaceOrder.
    m_oldPrice = o.order_price().value_or("");
    m_oldQuantity = integerOf(o.order_qty());
    setPasswordRowState(*context.account, context.org);
}

// Dereferences m_limits for the stock code, so it may run only after loadData has created it.
void ModifyOrderConfirmView::showStopLoss(const std::string& stop) {
    m_stop->textField()->setText(
        QString::fromStdString(priceText(Decimal::fromString(stop), m_limits->stockCode())));
}

// The reply may arrive after the form is destroyed; the QPointer is null by then and the callback
// returns without touching it. The flag is raised before the call, so a reply delivered during
// ask() still ends with it lowered. Set afterwards, it would stay true.
void ModifyOrderConfirmView::askStopLoss() {
    QPointer<ModifyOrderConfirmView> self(this);
    m_askingStopLoss = true;
    const bool asked =
        ModifyOrderStopPrice::ask(sessions(), *m_order, [self](std::optional<std::string> stop) {
            if (!self) return;
            self->m_askingStopLoss = false;
            if (stop) self->showStopLoss(*stop);
        });
    // The request was not made, so the flag is lowered here instead of by a reply.
    if (!asked) m_askingStopLoss = false;
}

// The steppers are children of this form, so their geometry is already in the coordinates of the
// view passed along.
void ModifyOrderConfirmView::showTip(QWidget* field, const QString& text) {
    XQTipsView::showRelativeToRect(QRectF(field->geometry()), this, 3, text, Fonts::systemFontOfSize(10));
}

// Shared by the buttons and the arrow keys. When steppedPrice gives no result, the text stays and
// no tip appears; otherwise `step` holds the increment that the tip names.
void ModifyOrderConfirmView::stepPrice(bool up) {
    if (!m_limits || !m_price->textField()->isEnabled()) return;
    Decimal step;
    const auto stepped =
        steppedPrice(m_price->textField()->text().toStdString(), m_limits->stockCode(), up, &step);
    if (!stepped) return;
    m_price->textField()->setText(QString::fromStdString(*stepped));
    showTip(m_price,
            localizedText(kTextPriceStep) + QString::fromStdString(priceText(step, m_limits->stockCode())));
    m_limits->delayRequestMaxBuy();
}

// Does nothing while the lot size is unknown. Unlike a price step, it does not request the maximum
// again.
void ModifyOrderConfirmView::stepQuantity(bool up) {
    if (!m_limits) return;
    const auto lot = m_limits->facts().lot;
    if (!lot) return;
    const auto stepped = steppedQuantity(m_quantity->textField()->text().toStdString(), *lot, up);
    if (!stepped) return;
    m_quantity->textField()->setText(QString::number(*stepped));
    showTip(m_quantity, localizedText(kTextLot) + QString::number(*lot));
}

void ModifyOrderConfirmView::setPriceUpspread() {
    stepPrice(true);
}
void ModifyOrderConfirmView::setPriceDownspread() {
    stepPrice(false);
}
void ModifyOrderConfirmView::setVolUpspread() {
    stepQuantity(true);
}
void ModifyOrderConfirmView::setVolDownspread() {
    stepQuantity(false);
}

// Gathers the trimmed field texts, the order's old values and the current limits, and leaves the
// decision to the rules. Having no side effect on the fields, it can be run again after a refusal.
bool ModifyOrderConfirmView::checkPlaceOrder() {
    if (!m_order || !m_limits) return false;
    CheckInput input;
    input.org = TradeConfirmSending::currentContext(sessions()).org;
    input.price = m_price->textField()->text().trimmed().toStdString();
    input.quantity = m_quantity->textField()->text().trimmed().toStdString();
    input.oldPrice = m_oldPrice;
    input.oldQuantity = m_oldQuantity;
    input.tradeType = m_limits->tradeType();
    input.side = m_order->order_side().value_or("");
    input.filled = integerOf(m_order->filled_qty());
    input.lot = m_limits->facts().lot;
    // The step is looked up for the price now typed, not for the order's old one.
    input.step = priceStep(m_limits->stockCode(), Decimal::fromString(input.price));
    input.maxBuy = m_limits->fmaxBuy();
    input.maxSell = m_limits->fmaxSell();
    // The namespace must be written out: inside this class the bare name finds the member function
    // and hides the one in the rules.
    const Check check = ModifyOrderConfirmRules::checkPlaceOrder(input);
    switch (check.verdict) {
    case Verdict::Go:
        return true;
    case Verdict::Unchanged:
        JZVConfirmView::runAlertWithTitle(localizedText("提示"), localizedText(check.key));
        return false;
    case Verdict::Refused:
    case Verdict::RefusedAboveMax:
        showError(check.key);
        return false;
    // The one verdict the user can overrule: OK in the modal question lets the order go on, and
    // another answer stops it.
    case Verdict::AskAboveMax:
        return JZVConfirmView::runModalWithTitle(localizedText("提示"), localizedText(check.key)) ==
               JZVConfirmView::kResponseOK;
    }
    return false;
}

void ModifyOrderConfirmView::okPressed() {
    TradeConfirmOKClicked();
}

// The order of the steps matters: readyToSend supplies the context used below, and checkPlaceOrder
// must pass before the fields are read for the request. Both reads trim the text, so what is sent
// is what was checked.
void ModifyOrderConfirmView::TradeConfirmOKClicked() {
    if (!m_order) return;
    const auto ready = readyToSend();
    if (!ready) return;
    const auto& context = *ready;
    if (!checkPlaceOrder()) return;
    // The checked values go out as exact decimals: the price's digits as typed, the quantity whole.
    const std::string typedPrice = m_price->textField()->text().trimmed().toStdString();
    const Decimal price = Decimal::fromString(typedPrice);
    // Text that does not parse as a number is sent as typed instead of as a converted NaN.
    const std::string sentPrice = price.isNaN() ? typedPrice : price.toString();
    const std::string quantity =
        std::to_string(integerOf(m_quantity->textField()->text().trimmed().toStdString()));
    const auto request = TradeConfirmSending::modifyOrderRequest(
        *m_order, *context.account, context.org, passwordForRequest(*context.account), sentPrice, quantity);
    finishHandover(TradeConfirmSending::sendModifyOrder(
        context.proxy, request, pendingFor(TradeConfirmSending::Kind::Modify, context)));
}

// Sees the keys of the price, quantity and password line edits before they do. Returning true
// swallows a key, so Left and Right step the value and do not move the text cursor. Shift+Tab
// arrives as Key_Backtab and takes the default path.
bool ModifyOrderConfirmView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TradeConfirmFormView::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool password = watched == passwordTextField();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Return confirms once, by its first press.
        if (!key->isAutoRepeat()) okPressed();
        return true;
    case Qt::Key_Up:
        moveFocus(watched, false);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Tab:
        moveFocus(watched, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool up = key->key() == Qt::Key_Right;
        // In the password field Left and Right are swallowed without effect.
        if (password) return true;
        if (watched == m_price->textField()) stepPrice(up);
        if (watched == m_quantity->textField()) stepQuantity(up);
        return true;
    }
    default:
        return TradeConfirmFormView::eventFilter(watched, event);
    }
}

// Walks a ring: price, quantity, password and back to price, or the reverse for up. With the
// password row hidden just two fields remain, so from the price both directions lead to the
// quantity. For another source object the target stays null and the focus does not move.
void ModifyOrderConfirmView::moveFocus(QObject* from, bool down) {
    QWidget* password = passwordTextField()->isHidden() ? nullptr : passwordTextField();
    QWidget* target = nullptr;
    if (from == m_price->textField()) {
        target = down ? m_quantity->textField() : (password ? password : m_quantity->textField());
    } else if (from == m_quantity->textField()) {
        target = down ? (password ? password : m_price->textField()) : m_price->textField();
    } else if (from == passwordTextField()) {
        target = down ? m_price->textField() : m_quantity->textField();
    }
    if (target) target->setFocus(Qt::TabFocusReason);
}

}  // namespace kq
