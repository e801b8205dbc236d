#include "features/account/ui/JZVOutlinedField.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVPopUpButton.h"
#include "ui/controls/KQLineView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace kq {
namespace {

constexpr int kLeadingInset = 6;
constexpr int kSeparatorInset = 8;
constexpr int kTrailingInset = 6;
constexpr double kTextFontSize = 13;
constexpr double kCornerRadius = 3;

// What the leading element needs to show whole: a pop-up each of its titles (a choice never moves the
// input), a caption its text.
int neededLeadingWidth(const QWidget& leading) {
    if (const auto* popUp = dynamic_cast<const JZVPopUpButton*>(&leading)) {
        const QFontMetrics metrics(Fonts::labelFontOfSize(JZVPopUpButton::kTitleFontSize));
        int widest = 0;
        for (int i = 0; i < popUp->count(); ++i) {
            widest = std::max(widest, metrics.horizontalAdvance(popUp->itemText(i)));
        }
        return widest + JZVPopUpButton::kArrowRoom + 2;
    }
    return leading.sizeHint().width();
}

}  // namespace

JZVOutlinedField::JZVOutlinedField(Metrics metrics, QWidget* parent) : QWidget(parent), m_metrics(metrics) {}

void JZVOutlinedField::finishSetUp(QWidget* leading, QLineEdit* input, std::string_view placeholder) {
    m_leading = leading;
    m_leading->setParent(this);
    m_lineView = new KQLineView(this);
    m_textField = input;
    m_textField->setParent(this);
    m_textField->setFrame(false);
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_textField->setFont(Fonts::systemFontOfSize(kTextFontSize));
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    m_textField->setPalette(palette);
    setPlaceholdString(localizedText(placeholder));
    layoutSubViews();
}

void JZVOutlinedField::setStringValue(const std::optional<QString>& text) {
    if (text) m_textField->setText(*text);
}

void JZVOutlinedField::setPlaceholdString(const QString& text) {
    // The placeholder takes the field's font; the password field asks for a smaller one, which a line edit
    // cannot give its placeholder alone, so the whole field follows while it is empty.
    m_textField->setPlaceholderText(text);
    if (m_metrics.placeholderFontSize != kTextFontSize) {
        m_textField->setFont(Fonts::systemFontOfSize(m_metrics.placeholderFontSize));
    }
}

void JZVOutlinedField::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ThemeColors::colorWithName(m_metrics.outlineColorKey));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}

void JZVOutlinedField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

int JZVOutlinedField::leadingWidth() const {
    // The widths were drawn for the Chinese captions: a longer one (English) takes the room it needs.
    return std::max(m_metrics.leadingWidth, m_leading ? neededLeadingWidth(*m_leading) : 0);
}

int JZVOutlinedField::widthShowingWhole() const {
    const QFontMetrics metrics(m_textField->font());
    const QString longest =
        m_textField->text().isEmpty() ? m_textField->placeholderText() : m_textField->text();
    // A line edit keeps a few pixels of its own on either side of its text.
    constexpr int kInputMargins = 6;
    return kLeadingInset + leadingWidth() + m_metrics.leadingGap + 1 + m_metrics.inputGap +
           metrics.horizontalAdvance(longest) + kInputMargins + kTrailingInset;
}

void JZVOutlinedField::layoutSubViews() {
    if (!m_leading) return;
    const int h = height();
    const int leadingHeight = std::min(h, std::max(m_leading->sizeHint().height(), 20));
    m_leading->setGeometry(kLeadingInset, (h - leadingHeight) / 2, leadingWidth(), leadingHeight);
    const int lineX = kLeadingInset + leadingWidth() + m_metrics.leadingGap;
    m_lineView->setGeometry(lineX, kSeparatorInset, 1, std::max(0, h - 2 * kSeparatorInset));
    const int inputX = lineX + 1 + m_metrics.inputGap;
    const int inputHeight = std::min(h, m_textField->sizeHint().height());
    m_textField->setGeometry(inputX, (h - inputHeight) / 2, std::max(0, width() - kTrailingInset - inputX),
                             inputHeight);
}

}  // namespace kq
