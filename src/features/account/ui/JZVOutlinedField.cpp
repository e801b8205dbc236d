#include "features/account/ui/JZVOutlinedField.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QPainter>
#include <QPalette>

namespace kq {
namespace {

constexpr int kLeadingInset = 6;
constexpr int kSeparatorInset = 8;
constexpr int kTrailingInset = 6;
constexpr double kTextFontSize = 13;
constexpr double kCornerRadius = 3;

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

void JZVOutlinedField::layoutSubViews() {
    if (!m_leading) return;
    const int h = height();
    const int leadingHeight = std::min(h, std::max(m_leading->sizeHint().height(), 20));
    m_leading->setGeometry(kLeadingInset, (h - leadingHeight) / 2, m_metrics.leadingWidth, leadingHeight);
    const int lineX = kLeadingInset + m_metrics.leadingWidth + m_metrics.leadingGap;
    m_lineView->setGeometry(lineX, kSeparatorInset, 1, std::max(0, h - 2 * kSeparatorInset));
    const int inputX = lineX + 1 + m_metrics.inputGap;
    const int inputHeight = std::min(h, m_textField->sizeHint().height());
    m_textField->setGeometry(inputX, (h - inputHeight) / 2, std::max(0, width() - kTrailingInset - inputX),
                             inputHeight);
}

}  // namespace kq
