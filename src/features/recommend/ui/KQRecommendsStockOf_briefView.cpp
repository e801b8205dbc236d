/*
 * Lays out a caption, a wrapped description and a hidden time label, and offers the description as
 * a tooltip when it does not fit. Whether it fits depends on both text and size, so showData,
 * removeDataSource and resizeEvent each end with fitDescription.
 */
#include "features/recommend/ui/KQRecommendsStockOf_briefView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QFontMetrics>

namespace kq {

KQRecommendsStockOf_briefView::KQRecommendsStockOf_briefView(QWidget* parent) : QWidget(parent) {
    const QColor text = ThemeColors::colorWithName("g-appColor");
    m_caption = creatLabelWith(13, text);
    m_caption->setText(localizedText(kCaption));
    m_description = creatLabelWith(12, text);
    m_description->setNumberOfLines(0);
    m_time = creatLabelWith(12, text);
    m_time->setTextAlignment(NSLabel::kAlignmentRight);
    m_time->setHidden(true);
}

NSLabel* KQRecommendsStockOf_briefView::creatLabelWith(double fontSize, const QColor& color) {
    NSLabel* label = adoptByParent(std::make_unique<NSLabel>(), this);
    label->setFont(Fonts::systemFontOfSize(fontSize));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextColor(color);
    label->setTextAlignment(NSLabel::kAlignmentLeft);
    return label;
}

void KQRecommendsStockOf_briefView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_caption->setGeometry(20, 10, 80, 20);
    // Leaves 13 points above and 6 below: a band 100 high gives the text 81.
    m_description->setGeometry(100, 13, kDescriptionWidth, std::max(0, height() - 13 - 6));
    m_description->setPreferredMaxLayoutWidth(kDescriptionWidth);
    m_time->setGeometry(width() - 12 - 150, height() - 6 - 20, 150, 20);
    fitDescription();
}

void KQRecommendsStockOf_briefView::fitDescription() {
    const QString text = m_description->text().value_or(QString());
    const QRect place = m_description->geometry();
    // Measured in a box of the column's width but practically unlimited height, so the result is
    // the height the whole text needs.
    const QRect laid = QFontMetrics(m_description->font())
                           .boundingRect(QRect(0, 0, kDescriptionWidth, 1 << 20),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // Either edge can cut: in a band 500 wide, text 450 wide starting at 100 would end at 550.
    const bool cut =
        !text.isEmpty() && (place.left() + laid.width() > width() || laid.height() > place.height());
    m_description->setToolTip(cut ? plainToolTip(text) : QString());
}

void KQRecommendsStockOf_briefView::showData(const std::shared_ptr<SubjectInList>& subject) {
    // A null subject leaves the previous brief standing.
    if (!subject) return;
    // The cut counts UTF-16 units and also limits the tooltip, which is made from the label's
    // text.
    m_description->setText(
        QString::fromStdString(subject->m_desc().value_or(std::string())).left(kMaxDescriptionLength));
    m_time->setText(localizedText(kUpdatePrefix) +
                    QString::fromStdString(subject->m_ptime().value_or(std::string())));
    fitDescription();
}

void KQRecommendsStockOf_briefView::removeDataSource() {
    m_description->setText(QString());
    m_time->setText(QString());
    fitDescription();
}

}  // namespace kq
