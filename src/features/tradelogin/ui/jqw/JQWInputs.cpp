#include "features/tradelogin/ui/jqw/JQWInputs.h"

#include "features/tradelogin/ui/jqw/JQWPopUpButton.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"
#include "ui/controls/NSDigitNumberFormatter.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace kq {
namespace {

constexpr int kFieldGap = 4;
constexpr int kRightInset = 6;

// The get-code button of the JQW forms: a text link rather than a filled button.
class JQWVeriyfCodeButtonView : public JZVVerifyCodeButtonView {
public:
    using JZVVerifyCodeButtonView::JZVVerifyCodeButtonView;

protected:
    std::unique_ptr<QAbstractButton> createButton() override {
        return XQButton::buttonWithTitle(localizedText("获取验证码"), ThemeColors::colorWithName("g-blue"),
                                         Fonts::labelFontOfSize(13));
    }
};

void styleJQWField(QLineEdit& field) {
    field.setFont(Fonts::systemFontOfSize(14));
    field.setFrame(false);
    field.setAttribute(Qt::WA_MacShowFocusRect, false);
    field.setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }")
                            .arg(ThemeColors::colorWithName("g-appColor").name()));
}

}  // namespace

JQWInputRow::JQWInputRow(const QString& title, const QString& placeholder, bool digitsOnly, QWidget* parent)
    : QWidget(parent) {
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setFont(Fonts::labelFontOfSize(13));
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(ThemeColors::colorWithName("g-appColor").name()));
    m_textField = new NSLoginTextField(this);
    styleJQWField(*m_textField);
    setPlaceholdString(placeholder);
    if (digitsOnly) {
        m_textField->setValidator(new NSDigitNumberFormatter(m_textField));
    }
    m_textField->installEventFilter(this);
}

QString JQWInputRow::stringValue() const {
    return m_textField->text();
}

void JQWInputRow::setStringValue(const std::optional<QString>& value) {
    if (value) {
        m_textField->setText(*value);
    }
}

void JQWInputRow::setPlaceholdString(const QString& placeholder) {
    m_textField->setPlaceholderText(placeholder);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    m_textField->setPalette(palette);
}

void JQWInputRow::setTitle(const std::optional<QString>& title) {
    if (title) {
        m_titleLabel->setText(*title);
    }
}

void JQWInputRow::layoutSubViews() {
    const int fieldHeight = m_textField->sizeHint().height();
    m_titleLabel->setGeometry(0, 0, kTitleWidth, height());
    const int left = kTitleWidth + kFieldGap;
    m_textField->setGeometry(left, (height() - fieldHeight) / 2, std::max(0, width() - kRightInset - left),
                             fieldHeight);
}

void JQWInputRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void JQWInputRow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     m_firstResponder ? QColor(Qt::gray) : ThemeColors::colorWithName("g-seperator"));
}

bool JQWInputRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_textField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_firstResponder = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

JQWInputView::JQWInputView(QWidget* parent)
    : JQWInputRow(localizedText("验证码"), localizedText("请输入短信验证码"), true, parent) {}

JQWInputPasswordRow::JQWInputPasswordRow(QWidget* parent)
    : JQWInputRow(localizedText("登录密码"), localizedText("JQW_Password_Tips"), false, parent) {
    m_textField->setEchoMode(QLineEdit::Password);
}

JQWInputVEZAccountTextView::JQWInputVEZAccountTextView(QWidget* parent)
    : JQWInputRow(localizedText("行情账号"), localizedText("请输入行情账号"), false, parent) {}

JQWInputPhoneNumTextView::JQWInputPhoneNumTextView(const AppSetting& setting, QWidget* parent)
    : JQWInputRow(QString(), localizedText("手机号码"), true, parent) {
    m_titleLabel->hide();
    m_popUpButton = new JQWPopUpButton(setting, this);
    m_verifyCodeButton = new JQWVeriyfCodeButtonView(this);
    m_verifyCodeButton->button();
}

void JQWInputPhoneNumTextView::layoutSubViews() {
    const int pickerHeight = m_popUpButton->titleButton()->sizeHint().height();
    m_popUpButton->setGeometry(-1, (height() - pickerHeight) / 2, kPickerWidth, pickerHeight);
    const int buttonLeft = width() - kRightInset - kButtonWidth;
    m_verifyCodeButton->setGeometry(buttonLeft, (height() - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    const int fieldHeight = m_textField->sizeHint().height();
    m_textField->setGeometry(kFieldLeft, (height() - fieldHeight) / 2,
                             std::max(0, buttonLeft - 8 - kFieldLeft), fieldHeight);
}

const JQWContentTableViewModel* JQWInputPhoneNumTextView::currentRegionModel() const {
    const auto& items = m_popUpButton->items();
    const int64_t index = m_popUpButton->selectedIndex();
    // An index outside the list answers none rather than reading past it.
    if (index < 0 || index >= static_cast<int64_t>(items.size())) {
        return nullptr;
    }
    return &items[static_cast<size_t>(index)];
}

std::optional<std::string> JQWInputPhoneNumTextView::currentRegionCode() const {
    const auto* model = currentRegionModel();
    return model ? model->rString : std::nullopt;
}

}  // namespace kq
