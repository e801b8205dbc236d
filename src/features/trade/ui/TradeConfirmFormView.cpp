/*
 * Supplies what order confirmation forms have in common: child views registered by name, the
 * password row, the buttons, and the steps around sending. applyFrames() places the views by those
 * names, then fitCaptions() adjusts captions to their text. For sending, readyToSend() yields a
 * checked context, pendingFor() packs it with the typed password, and finishHandover() clears the
 * field and closes the form or shows an error. addPasswordRow() must have run before the password
 * methods, which use its widgets directly.
 */
#include "features/trade/ui/TradeConfirmFormView.h"

#include "features/trade/ui/NSTradeTextField.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Crypto.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/messages/TradeStuctData.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace kq {

namespace {

// The password field as the broker rules see it.
class FieldOfForm final : public TraderTools::PasswordField {
public:
    // Keeps a plain pointer, so the adapter must not outlive the field; checkPassword() makes one
    // for a single check.
    explicit FieldOfForm(QLineEdit* field) : m_field(field) {}
    std::string text() const override { return m_field->text().toStdString(); }
    bool isHidden() const override { return m_field->isHidden(); }
    void focus() override { m_field->setFocus(Qt::OtherFocusReason); }
    void clear() override { m_field->clear(); }

private:
    QLineEdit* m_field;
};

}  // namespace

// Turns the market sign into a market number, builds the full code from it and looks that up. An
// empty full code skips the search, and a code that is not found gives an empty name.
QString tradeConfirmStockName(const TradeStuctData& order, const StockBaseInfroManager& master) {
    const int32_t market = TraderTools::getMarketSignToMarkettyid(order.market_code().value_or(""));
    const std::string full = TraderTools::allocString_Short2FullCode(order.stock_code(), market);
    const auto row = full.empty() ? nullptr : master.searchStockByCode(full);
    return row ? QString::fromStdString(row->stockName) : QString();
}

// Numbers above 1 get blue; 1 and everything below it, 0 and negatives included, get red.
QColor tradeConfirmSideColour(int64_t side) {
    return side > 1 ? QColor(48, 143, 255) : QColor(237, 78, 70);
}

TradeConfirmFormView::TradeConfirmFormView(TradeInstancetype& sessions, TradeConfirmSending::Outlet outlet,
                                           QWidget* parent)
    : QWidget(parent), m_sessions(sessions), m_outlet(std::move(outlet)) {}

// Does nothing when the name has no label, so a form may leave out rows that are set through here.
void TradeConfirmFormView::setLabelText(const std::string& name, const QString& text) {
    if (auto* label = subviewAs<NSLabel>(name)) {
        label->setText(text);
        tipIfCut(*label);
    }
}

// Compares against the label's current width, so the result holds for the present geometry.
// fitCaptions() runs it again after the views are placed.
void TradeConfirmFormView::tipIfCut(NSLabel& label) {
    // A value the grid's place cuts (a long English name) shows whole in its tooltip.
    const QString text = label.text().value_or(QString());
    // Text exactly as wide as the label counts as fitting.
    const bool cut = QFontMetrics(label.font()).horizontalAdvance(text) > label.width();
    // The empty string removes a tooltip left from an earlier, longer text.
    label.setToolTip(cut ? plainToolTip(text) : QString());
}

// context.account must not be null: it is read without a check.
void TradeConfirmFormView::fillOrderRows(const TradeStuctData& o, const TradeConfirmSending::Context& context,
                                         const StockBaseInfroManager& master) {
    using ModifyOrderConfirmRules::integerOf;
    setLabelText("mTextAccount", QString::fromStdString(context.account->Tradeaccount().value_or("")));
    setLabelText("mTextCompany", QString::fromStdString(TraderTools::brokerNameForOrg(context.org)));
    setLabelText(
        "trademarketPopUp",
        QString::fromStdString(TraderTools::getMarketcodeToMarketName(o.market_code().value_or(""))));
    const int type = static_cast<int>(integerOf(o.trade_type()));
    setLabelText("pricetypePopUp", QString::fromStdString(TraderTools::getEnturstTypeTex(type)));
    const int64_t side = integerOf(o.order_side());
    // This label is used directly, so a form that calls fillOrderRows() must have registered it,
    // unlike the rows set through setLabelText().
    auto* sideLabel = subviewAs<NSLabel>("mTextTradeSide");
    sideLabel->setText(QString::fromStdString(TraderTools::GetOrderSideName(static_cast<int32_t>(side))));
    sideLabel->setTextColor(tradeConfirmSideColour(side));
    setLabelText("mTextFieldCode", QString::fromStdString(o.stock_code().value_or("")));
    setLabelText("mTextstockName", tradeConfirmStockName(o, master));
    setLabelText("mTextOrderId", QString::fromStdString(o.order_id().value_or("")));
}

// Returns nothing in silence once the form has been handed over, which stops a second press of OK
// from sending again. The account is tested before the password, because checkPassword() reads it.
std::optional<TradeConfirmSending::Context> TradeConfirmFormView::readyToSend() {
    if (m_handedOver) return std::nullopt;
    auto context = TradeConfirmSending::currentContext(sessions());
    if (!context.account || !context.proxy) {
        showError(TradeConfirmSending::kTextNotLoggedIn);
        return std::nullopt;
    }
    if (!checkPassword(context)) return std::nullopt;
    return context;
}

QWidget* TradeConfirmFormView::subview(const std::string& name) const {
    const auto found = m_subviews.find(name);
    return found == m_subviews.end() ? nullptr : found->second;
}

// The name is both the object name and the key that frames are matched by, so it must be unique
// within the form. A second view under the same name would take over the entry, and the first
// would no longer be placed.
void TradeConfirmFormView::addSubview(const std::string& name, QWidget* view) {
    view->setObjectName(QString::fromStdString(name));
    m_subviews[name] = view;
}

// Recorded in m_captions as well, which lets fitCaptions() widen the label. Labels from value()
// are not recorded and get a tooltip instead.
NSLabel* TradeConfirmFormView::caption(const std::string& name, std::string_view key, bool hidden) {
    auto* label = new NSLabel(this);
    label->setFont(Fonts::boldSystemFontOfSize(12));
    label->setTextColor(ThemeColors::colorWithName(kCaptionKey));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setText(localizedText(key));
    label->setHidden(hidden);
    addSubview(name, label);
    m_captions.push_back(name);
    return label;
}

// The sample is the text shown until the form sets the real value.
NSLabel* TradeConfirmFormView::value(const std::string& name, const QString& sample) {
    auto* label = new NSLabel(this);
    label->setFont(Fonts::boldSystemFontOfSize(12));
    label->setTextColor(ThemeColors::colorWithName(kValueKey));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setText(sample);
    addSubview(name, label);
    return label;
}

void TradeConfirmFormView::addPasswordRow(const std::string& captionName,
                                          const std::string& optionCaptionName, bool optionSelected) {
    // The names are remembered so that setPasswordRowState() and toggleRemind() can find the
    // captions again, whatever the form calls them.
    m_captionName = captionName;
    m_optionCaptionName = optionCaptionName;
    caption(captionName, "交易密码", true);
    auto* field = new NSloginSecureTextField(this);
    field->setFont(Fonts::systemFontOfSize(12));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, kPasswordTextColor);
    palette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    field->setPalette(palette);
    field->setPlaceholderText(localizedText("请输入交易密码"));
    // The field and its caption start hidden; the option button and its caption do not.
    field->setHidden(true);
    m_password = field;
    addSubview("passwordTextField", field);
    // release() gives up the smart pointer's ownership, and setParent() passes it to the form. The
    // two must stay together, or nothing would delete the button.
    m_remind = XQButton::selectedButtonWithNormalImage(ImageUtils::imageNamed("remind_password_normal"),
                                                       ImageUtils::imageNamed("remind_password_selected"))
                   .release();
    m_remind->setParent(this);
    m_remind->setSelected(optionSelected);
    // Clicking the button leaves the keyboard focus where it was, for instance in the password
    // field.
    m_remind->setFocusPolicy(Qt::NoFocus);
    connect(m_remind, &QAbstractButton::clicked, this, [this] { remindClicked(); });
    addSubview("remindPasswordButton", m_remind);
    caption(optionCaptionName, "每次输入密码");
}

void TradeConfirmFormView::addButtons() {
    auto ok = XQButton::highlightButtonWithTitle(
        localizedText("确定"), kOKColor, TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::white)});
    // Ownership moves from the smart pointer to the form through setParent(), for the cancel
    // button below too.
    auto* okButton = ok.release();
    okButton->setParent(this);
    okButton->setFocusPolicy(Qt::NoFocus);
    connect(okButton, &QAbstractButton::clicked, this, [this] { okPressed(); });
    addSubview("tradeOKButton", okButton);
    auto cancel = XQButton::highlightButtonWithTitle(
        localizedText("取消"), ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
        TextAttributes{Fonts::systemFontOfSize(12), ThemeColors::colorWithName(kValueKey)});
    auto* cancelButton = cancel.release();
    cancelButton->setParent(this);
    cancelButton->setFocusPolicy(Qt::NoFocus);
    connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancelPressed(); });
    addSubview("tradeCancleButton", cancelButton);
}

void TradeConfirmFormView::applyFrames(const TradeConfirmGrid::Frames& frames) {
    for (const auto& [name, view] : m_subviews) {
        const auto found = frames.find(name);
        if (found == frames.end()) {
            // A view without a frame gets an empty rectangle, which takes it off the form without
            // touching its hidden flag. fitCaptions() passes over empty rectangles.
            view->setGeometry(QRect());
            continue;
        }
        const auto& f = found->second;
        view->setGeometry(f.x, f.y, f.width, f.height);
        // A stepper of a form not yet shown gets no resize event.
        if (auto* stepper = dynamic_cast<NSTradeTextField*>(view)) stepper->relayout();
    }
    // Must come after the loop, since it measures the geometry just set.
    fitCaptions();
}

void TradeConfirmFormView::fitCaptions() {
    // The grids were drawn for Chinese captions. A caption longer than its place takes the room up to its
    // value, and the caption column then starts nearer the edge, all its captions together; what still
    // does not fit is elided and shows whole in its tooltip.
    constexpr int kColumnLimit = 60;  // the caption column starts left of this
    constexpr int kColumnLeft = 12;
    constexpr int kValueGap = 4;
    const auto textWidth = [](const NSLabel* label) {
        return QFontMetrics(label->font()).horizontalAdvance(label->text().value_or(QString()));
    };
    // The room to the right of a caption: up to the nearest view beginning beside it on its row.
    const auto rightBound = [this](const QRect& caption) {
        // Hidden views count too, as just their geometry is looked at. With a value starting at x
        // 90 on the caption's row, the bound is 90 - 4 = 86.
        int bound = width() - kValueGap;
        for (const auto& [name, view] : m_subviews) {
            const QRect other = view->geometry();
            // The left edge test also leaves out the caption itself, which is among the views.
            if (other.isEmpty() || other.left() <= caption.left() || other.top() > caption.bottom() ||
                other.bottom() < caption.top()) {
                continue;
            }
            bound = std::min(bound, other.left() - kValueGap);
        }
        return bound;
    };
    // A first pass finds out whether any caption of the column is cut, because the second moves
    // all of them or none. Moving them one by one would leave the column ragged.
    bool columnCut = false;
    for (const std::string& name : m_captions) {
        const auto* label = subviewAs<NSLabel>(name);
        const QRect frame = label->geometry();
        if (!frame.isEmpty() && frame.left() < kColumnLimit && textWidth(label) > frame.width())
            columnCut = true;
    }
    // Example: a caption covers x 30 to 79 (width 50), its text needs 70 and its value starts at
    // 90. The left edge moves to 12 and the right one to 86, so the width becomes 75 and the text
    // fits without a tooltip.
    for (const std::string& name : m_captions) {
        auto* label = subviewAs<NSLabel>(name);
        QRect frame = label->geometry();
        if (frame.isEmpty()) continue;
        const bool inColumn = frame.left() < kColumnLimit;
        // A caption outside the column is judged by its own text alone.
        if (inColumn ? columnCut : textWidth(label) > frame.width()) {
            // Taken before the left edge moves: measured from the new edge, a view starting
            // between the two edges would count as a neighbour.
            const int right = rightBound(frame);
            if (inColumn) frame.setLeft(std::min(frame.left(), kColumnLeft));
            // The larger value wins, so a close neighbour does not make a caption narrower on the
            // right than its grid place.
            frame.setRight(std::max(frame.right(), right));
            label->setGeometry(frame);
        }
        label->setToolTip(textWidth(label) > frame.width() ? plainToolTip(label->text().value_or(QString()))
                                                           : QString());
    }
    // The other labels keep their grid places and get a tooltip when cut.
    for (const auto& [name, view] : m_subviews) {
        auto* label = dynamic_cast<NSLabel*>(view);
        if (label && std::find(m_captions.begin(), m_captions.end(), name) == m_captions.end())
            tipIfCut(*label);
    }
}

void TradeConfirmFormView::cancelPressed() {
    // Without a closer set, cancelling does nothing.
    if (m_closer) m_closer();
}

// The option button shows the reverse of isRemindPassword(): selected means the password is asked
// for every time, which is how pendingFor() reads it.
void TradeConfirmFormView::setPasswordRowState(const UserTradeAccountInfor& account, const std::string& org) {
    QWidget* label = subview(m_captionName);
    QWidget* optionCaption = subview(m_optionCaptionName);
    if (account.isRemindPassword()) {
        label->setHidden(true);
        m_password->setHidden(true);
        m_remind->setSelected(false);
    } else {
        m_remind->setSelected(true);
        label->setHidden(false);
        m_password->setHidden(false);
    }
    // Comes last because it overrides the account's setting: where orders need no password, the
    // whole row is hidden. passwordForRequest() then takes the account's stored password, since
    // the field is hidden.
    if (!TraderTools::needPasswordInOrder(org)) {
        label->setHidden(true);
        m_password->setHidden(true);
        m_remind->setHidden(true);
        optionCaption->setHidden(true);
        m_remind->setSelected(false);
    }
}

void TradeConfirmFormView::remindClicked() {
    toggleRemind(m_notLoggedInKey, m_refuseLocked);
}

// Both refusals return before the button changes, so it keeps its state. The context is fetched on
// each click and so reflects the login at that moment.
void TradeConfirmFormView::toggleRemind(std::string_view notLoggedInKey, bool refuseLocked) {
    const auto context = TradeConfirmSending::currentContext(sessions());
    if (!context.account || !context.account->isTradeLogin()) {
        showError(notLoggedInKey);
        return;
    }
    if (refuseLocked && context.account->isTradeLock()) {
        showError(TradeConfirmSending::kTextLocked);
        return;
    }
    m_remind->setSelected(!m_remind->isSelected());
    // Selecting reveals the field. Deselecting leaves it as it stands, and a field still visible
    // goes on supplying the password for the request.
    if (m_remind->isSelected()) {
        subview(m_captionName)->setHidden(false);
        m_password->setHidden(false);
    }
}

// Needs a context whose account is not null, as readyToSend() ensures. A result of -1 asks for a
// password, 0 reports a wrong one, and every other value passes.
bool TradeConfirmFormView::checkPassword(const TradeConfirmSending::Context& context) {
    FieldOfForm field(m_password);
    const int16_t result = TradeConfirmSending::checkPassword(context.org, context.simulated, field,
                                                              context.account->Tradepassword());
    if (result == -1) {
        showError(TradeConfirmSending::kTextEnterPassword);
        return false;
    }
    if (result == 0) {
        showError(TradeConfirmSending::kTextWrongPassword);
        return false;
    }
    return true;
}

// The field's hidden flag decides the source: hidden means the account's stored password, or an
// empty string if it has none; otherwise the typed text is used, even when empty.
std::string TradeConfirmFormView::passwordForRequest(const UserTradeAccountInfor& account) const {
    if (m_password->isHidden()) return account.Tradepassword().value_or("");
    return m_password->text().toStdString();
}

// Must run before finishHandover(), which clears the field that typed is copied from. The form
// goes in as a plain pointer.
TradeConfirmSending::Pending TradeConfirmFormView::pendingFor(TradeConfirmSending::Kind kind,
                                                              const TradeConfirmSending::Context& context) {
    TradeConfirmSending::Pending pending;
    pending.kind = kind;
    pending.org = context.org;
    pending.account = context.account;
    pending.typed = m_password->text().toStdString();
    pending.askEveryTime = m_remind->isSelected();
    pending.form = this;
    pending.outlet = m_outlet;
    return pending;
}

void TradeConfirmFormView::finishHandover(TradeConfirmSending::Handover handover) {
    // The typed password leaves the field as the request leaves the dialog.
    m_password->clear();
    // Both failures leave m_handedOver unset and the form open, so the user can try again after
    // typing the password anew.
    if (handover == TradeConfirmSending::Handover::NotSent) {
        showError(TradeConfirmSending::kTextNotSent);
        return;
    }
    if (handover == TradeConfirmSending::Handover::Held) {
        showError(TradeConfirmSending::kTextHeldIdentical);
        return;
    }
    // Set before the closer runs, so another OK during closing gets nothing from readyToSend(). No
    // member is used after m_closer() returns.
    m_handedOver = true;
    if (m_closer) m_closer();
}

void TradeConfirmFormView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const auto ledger = m_sessions.orderLedger();
    // The warning is for a ledger that exists but cannot be written; with no ledger the form opens
    // without a message.
    if (!ledger || ledger->writable()) return;
    // Once the panel stands where it shows: the message centres on its window.
    QTimer::singleShot(0, this, [this] { showError(TradeConfirmSending::kTextFateNotKept); });
}

// Takes a text key and translates it.
void TradeConfirmFormView::showError(std::string_view key) {
    XQPromptView::showError(localizedText(key), this);
}

// For text that is already worded; it is shown as given, without a lookup.
void TradeConfirmFormView::showErrorText(const std::string& text) {
    XQPromptView::showError(QString::fromStdString(text), this);
}

}  // namespace kq
