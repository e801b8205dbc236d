#include "features/trade/lock/ui/NSTradeLockView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kq {

namespace {
constexpr int kLogoSide = 100;
constexpr int kCornerRadius = 5;

QLabel* plainLabel(QWidget* parent, const QColor& color, const QFont& font) {
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

NSLabel* boldLabel(QWidget* parent, const QString& text) {
    auto* label = new NSLabel(parent);
    label->setTextColor(ThemeColors::colorWithName("g-appColor"));
    label->setFont(Fonts::boldSystemFontOfSize(16));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    label->setText(text);
    return label;
}
}  // namespace

NSTradeLockView::NSTradeLockView(QWidget* parent) : QWidget(parent) {
    m_logoImageView = new QLabel(this);
    m_logoImageView->setAlignment(Qt::AlignCenter);
    // The broker's name is filled each time the screen appears but has no place in the layout: kept unseen.
    m_labelCompanyName = boldLabel(this, QString());
    m_labelCompanyName->resize(0, 0);
    m_labeltips = boldLabel(this, localizedText("交易界面已锁定，请输入登录密码解锁"));

    m_passwordTextField = new NSloginSecureTextField(this);
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    m_passwordTextField->setFont(Fonts::systemFontOfSize(12));
    m_passwordTextField->setPlaceholderText(localizedText("请输入登录密码"));
    QPalette fieldPalette = m_passwordTextField->palette();
    fieldPalette.setColor(QPalette::Text, QColor(51, 51, 51));
    fieldPalette.setColor(QPalette::PlaceholderText, QColor(153, 153, 153));
    m_passwordTextField->setPalette(fieldPalette);
    // Return in the field unlocks and goes no further: passed on, it would reach this view as a second press.
    m_passwordTextField->installEventFilter(this);

    m_passwordLabel = plainLabel(this, QColor(102, 102, 102), Fonts::labelFontOfSize(12));
    m_passwordLabel->setText(localizedText("登录密码"));

    m_tradeOKButton =
        XQButton::highlightButtonWithTitle(localizedText("解锁"), QColor(42, 126, 225),
                                           TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::white)})
            .release();
    m_tradeOKButton->setParent(this);

    for (auto& caption : m_captions) {
        caption = plainLabel(this, ThemeColors::colorWithName("trade-title"), Fonts::labelFontOfSize(12));
    }
    // The values are texts (phone numbers, addresses, "--"): shown as they come, not through a number format.
    for (auto& value : m_values) {
        value = plainLabel(this, ThemeColors::colorWithName("g-appColor"), Fonts::labelFontOfSize(12));
    }
    resize(300, 100);
}

NSTradeLockView::~NSTradeLockView() = default;

void NSTradeLockView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void NSTradeLockView::setContactPair(size_t pair, const QString& caption, const QString& value) {
    m_captions.at(pair)->setText(caption);
    m_values.at(pair)->setText(value);
    layoutSubviews();
}

void NSTradeLockView::insertNewline() {
    m_tradeOKButton->click();
}

void NSTradeLockView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void NSTradeLockView::paintEvent(QPaintEvent*) {
    if (!m_background.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(path, m_background);
}

namespace {
bool isReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

void NSTradeLockView::keyPressEvent(QKeyEvent* event) {
    if (isReturn(event)) {
        insertNewline();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool NSTradeLockView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_passwordTextField && isReturn(event)) {
        insertNewline();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NSTradeLockView::layoutSubviews() {
    const int logoLeft = width() / 2 - 30 - kLogoSide / 2;
    m_logoImageView->setGeometry(logoLeft, 150, kLogoSide, kLogoSide);
    const int tipsTop = m_logoImageView->geometry().bottom() + 1 + 10;
    // 450 points hold the Chinese line; the English one needs some 490 in its bold 16-point font, and was cut
    // at "to …": the line takes its text's width, starting further left where the view would cut it.
    const int tipsWidth = std::max(450, m_labeltips->sizeHint().width());
    m_labeltips->setGeometry(std::max(0, std::min(logoLeft - 100, width() - tipsWidth)), tipsTop, tipsWidth,
                             25);
    const int tipsBottom = tipsTop + 25;
    m_passwordLabel->adjustSize();
    m_passwordLabel->setGeometry(logoLeft - 77, tipsBottom + 36, m_passwordLabel->width(), 25);
    const int fieldLeft = m_passwordLabel->geometry().right() + 1 + 10;
    m_passwordTextField->setGeometry(fieldLeft, tipsBottom + 33, 120, 25);
    m_tradeOKButton->setGeometry(fieldLeft + 20, m_passwordTextField->geometry().bottom() + 1 + 20, 70, 22);

    int left = 12;
    for (size_t i = 0; i < m_captions.size(); ++i) {
        for (QLabel* label : {m_captions[i], m_values[i]}) {
            label->adjustSize();
            const int labelWidth = label->text().isEmpty() ? 0 : label->width();
            label->setGeometry(left, height() - 15 - label->height(), labelWidth, label->height());
            left += labelWidth;
        }
        left += 15;
    }
}

}  // namespace kq
