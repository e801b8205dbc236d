/*
 * Builds the login form's child widgets once, then places them by plain arithmetic from the
 * current size, again on each resize and mode change. showloadingView() and hidddenLoadingView()
 * open and close the overlay and switch three controls with it, while updateTips() changes only
 * the overlay's texts. Whether the overlay is hidden is the one record of a running login here,
 * and insertNewline() reads it through isLoadingShown(). Return travels from an event filter on
 * two fields to insertNewline(), which clicks the real button, so keyboard and mouse share one
 * path.
 */
#include "features/tradelogin/ui/jqw/JQWLoginView.h"

#include "features/tradelogin/ui/jqw/JQWInputs.h"
#include "features/tradelogin/ui/jqw/JQWServerPickUpView.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQWithLoadingButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include <cmath>

namespace kq {
namespace {

constexpr int kWarningSide = 15;

// The transparent background lets the fill of the parent show through. QColor::name() gives
// "#rrggbb", so an alpha value in the theme colour is dropped.
QLabel* makeLabel(QWidget* parent, const QFont& font, const char* colorKey) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ThemeColors::colorWithName(colorKey).name()));
    return label;
}

// Sizes a link to its current title plus a small margin. The result goes stale when the title
// changes, so a title change has to be followed by layoutSubViews().
QSize fitted(const QAbstractButton& button) {
    const QFontMetrics metrics(button.font());
    return {metrics.horizontalAdvance(button.text()) + 6, metrics.height() + 4};
}

}  // namespace

JQWLoginView::JQWLoginView(const AppUser& user, const AppSetting& setting, QWidget* parent)
    : QWidget(parent) {
    // A widget that is not visible gets its resize event only before it is shown. layoutSubViews()
    // therefore does not run here, where the child pointers are still null, and the constructor
    // calls it at its end instead.
    resize(kWidth, kHeight);
    // Back to front: the overlay is made last so that it covers the controls in its area.
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    // QIcon may return a smaller pixmap than asked for, and the centre alignment keeps such a logo
    // in the middle of its square.
    m_logo->setPixmap(QApplication::windowIcon().pixmap(kLogoSide, kLogoSide));
    m_phone = new JQWInputPhoneNumTextView(setting, this);
    m_account = new JQWInputVEZAccountTextView(this);
    m_account->hide();
    m_password = new JQWInputPasswordRow(this);
    m_picker = new JQWServerPickUpView(this);
    m_forget = adoptByParent(
        XQButton::buttonWithTitle(localizedText("忘记密码?"), ThemeColors::colorWithName("g-appColor"),
                                  Fonts::labelFontOfSize(12)),
        this);
    m_loginButton = adoptByParent(std::make_unique<XQWithLoadingButton>(XQButton::highlightButtonWithTitle(
                                      localizedText("登录"), ThemeColors::colorWithName("g-blue"),
                                      TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)})),
                                  this);
    m_warning = new QLabel(this);
    m_warning->setScaledContents(true);
    m_warning->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("login_waringTips")));
    m_warning->hide();
    const bool isPublic = user.isLedrinox();
    m_modeSwitch = adoptByParent(
        XQButton::buttonWithTitle(localizedText(isPublic ? "行情登录" : "独立行情"),
                                  ThemeColors::colorWithName("g-blue"), Fonts::boldSystemFontOfSize(12)),
        this);
    m_visitor = adoptByParent(
        XQButton::buttonWithTitle(localizedText("游客登录"), ThemeColors::colorWithName("g-blue"),
                                  Fonts::boldSystemFontOfSize(12)),
        this);
    m_visitor->hide();
    m_loading = new QWidget(this);
    // A plain child QWidget paints no background by default. Without the fill and the palette
    // colour below, the controls under the overlay would show through it.
    m_loading->setAutoFillBackground(true);
    QPalette palette = m_loading->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    m_loading->setPalette(palette);
    m_loadingTitle = makeLabel(m_loading, Fonts::boldSystemFontOfSize(13), "login-loadingTitle");
    m_loadingPrompt = makeLabel(m_loading, Fonts::labelFontOfSize(20), "g-appColor");
    m_loadingPrompt->setText(localizedText("正在登录中..."));
    m_loadingPercent = makeLabel(m_loading, Fonts::labelFontOfSize(38), "g-blue");
    m_loading->hide();
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(m_phone->textField()), static_cast<QLineEdit*>(m_password->textField())}) {
        field->installEventFilter(this);
    }
    // textEdited fires for the user's edits but not for setText(), so a phone number filled in by
    // code leaves the password alone. Emptying the number by hand clears the password with it.
    QObject::connect(m_phone->textField(), &QLineEdit::textEdited, this, [this] {
        if (m_phone->stringValue().isEmpty()) {
            m_password->setStringValue(QString());
        }
    });
    layoutSubViews();
}

JQWLoginView::~JQWLoginView() {
    // The fields are children, so QWidget's destructor deletes them after this class's own part is
    // gone. Taking the filters off first keeps their late events from reaching a half-destroyed
    // form.
    m_phone->textField()->removeEventFilter(this);
    m_password->textField()->removeEventFilter(this);
}

// Places everything from the top down, each top derived from the one before. At 360 × 470 the rows
// start at 50 + 84 + 30 = 164 and 164 + 40 + 12 = 216, and the links at 216 + 40 + 15 = 271.
// Changing one height or gap moves all that follows, except the warning mark, which hangs from the
// bottom edge, and the overlay, which has a fixed top.
void JQWLoginView::layoutSubViews() {
    const int w = width();
    m_logo->setGeometry((w - kLogoSide) / 2, kLogoTop, kLogoSide, kLogoSide);
    const int rowTop = kLogoTop + kLogoSide + 30;
    m_phone->setGeometry(kInset, rowTop, w - 2 * kInset, kRowHeight);
    // The account row shares the phone row's rectangle, so the two are alternatives and not meant
    // to be visible together.
    m_account->setGeometry(kInset, rowTop, w - 2 * kInset, kRowHeight);
    const int passwordTop = rowTop + kRowHeight + 12;
    m_password->setGeometry(kInset, passwordTop, w - 2 * kInset, kRowHeight);
    const int linkTop = passwordTop + kRowHeight + 15;
    const QSize forget = fitted(*m_forget);
    m_forget->setGeometry(kInset, linkTop, forget.width(), forget.height());
    const int pickerWidth = m_picker->preferredWidth();
    m_picker->setGeometry(w - kInset - pickerWidth, linkTop, pickerWidth, forget.height());
    const int loginTop = linkTop + forget.height() + 20;
    m_loginButton->setGeometry(kInset, loginTop, w - 2 * kInset, 34);
    const int modeTop = loginTop + 34 + 40;
    const QSize mode = fitted(*m_modeSwitch);
    m_modeSwitch->setGeometry(kInset, modeTop, mode.width(), mode.height());
    const QSize visitor = fitted(*m_visitor);
    m_visitor->setGeometry(w - kInset - visitor.width(), modeTop, visitor.width(), visitor.height());
    m_warning->setGeometry((w - kWarningSide) / 2, height() - 13 - kWarningSide, kWarningSide, kWarningSide);
    // The overlay starts at 160, just above the first row at 164, and leaves the logo, which ends
    // at 134, in view. The maximum keeps the height from going negative when the form is shorter
    // than 160.
    m_loading->setGeometry(0, kOverlayTop, w, std::max(0, height() - kOverlayTop));
    int top = 30;
    // The percentage comes last in the stack, so hiding it leaves no gap between the other two
    // labels.
    for (QLabel* label : {m_loadingTitle, m_loadingPrompt, m_loadingPercent}) {
        const int labelHeight = QFontMetrics(label->font()).height() + 2;
        label->setGeometry(0, top, w, labelHeight);
        top += labelHeight + 10;
    }
}

void JQWLoginView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void JQWLoginView::changeLoginAction(bool phoneMode) {
    m_modeSwitch->updateTitle(localizedText(phoneMode ? "独立行情" : "行情+交易"));
    m_password->setPlaceholdString(phoneMode ? localizedText("JQW_Password_Tips")
                                             : localizedText("请输入行情密码"));
    m_visitor->setVisible(!phoneMode);
    m_picker->setVisible(phoneMode);
    // The new title of the mode switch has another width, and its geometry is computed only in the
    // layout.
    layoutSubViews();
}

void JQWLoginView::showloadingView(const std::optional<QString>& title) {
    // A missing title and an empty one both fall back to the phone number as typed.
    m_loadingTitle->setText(title && !title->isEmpty() ? *title : m_phone->stringValue());
    m_loginButton->setEnabled(false);
    m_loading->show();
    m_loading->raise();
    m_forget->setEnabled(false);
    m_picker->setEnabled(false);
}

void JQWLoginView::hidddenLoadingView() {
    // All three controls are enabled whatever their state was before the overlay came up. An owner
    // that wants one to stay disabled has to disable it again after this call.
    m_loginButton->setEnabled(true);
    m_loading->hide();
    m_forget->setEnabled(true);
    m_picker->setEnabled(true);
}

bool JQWLoginView::isLoadingShown() const {
    // isHidden() reports the overlay's own flag. isVisible() would also be false while the form
    // itself is not on screen, and a running login would then look finished.
    return !m_loading->isHidden();
}

void JQWLoginView::updateTips(const std::optional<QString>& tip, float percent) {
    // No tip means no change at all: the percentage is ignored too.
    if (!tip) {
        return;
    }
    m_loadingPrompt->setText(*tip);
    // Zero, the default, stands for "no progress to show", so a call with text alone also removes
    // an earlier percentage.
    if (percent == 0) {
        m_loadingPercent->hide();
        return;
    }
    // The value is a fraction: 0.5 shows "50%", and 0.004 shows "0%" because it is rounded to
    // whole percents.
    m_loadingPercent->setText(QString::asprintf("%.0f%%", static_cast<double>(percent) * 100));
    m_loadingPercent->show();
}

void JQWLoginView::showErrorPrompt(const QString& message) {
    Tools::showAlertWithErrorMsg(message.toStdString(), LocalizedString("提示"), std::nullopt);
}

void JQWLoginView::insertNewline() {
    // The overlay takes the button's clicks, also after an owner has enabled the button under it.
    if (m_loginButton->isEnabled() && !isLoadingShown()) {
        m_loginButton->button()->click();
    }
}

bool JQWLoginView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == m_phone->textField() || watched == m_password->textField())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter. Returning true
        // consumes the key even when insertNewline() declines to click, so it goes no further to
        // the field or its parents.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertNewline();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
