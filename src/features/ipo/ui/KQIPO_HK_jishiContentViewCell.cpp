/*
 * Fills one row of three labels from the optional fields of a record and places the columns by
 * hand at every resize.
 */
#include "features/ipo/ui/KQIPO_HK_jishiContentViewCell.h"

#include "features/ipo/ui/DishRoadViewKit.h"
#include "ui/Fonts.h"

#include <algorithm>

namespace kq {
namespace {

QString jishiTextOf(const std::optional<std::string>& field) {
    return field && !field->empty() ? QString::fromStdString(*field) : QStringLiteral("--");
}

}  // namespace

KQIPO_HK_jishiContentViewCell::KQIPO_HK_jishiContentViewCell(QWidget* parent) : QWidget(parent) {
    const QFont font = Fonts::systemFontOfSize(12);
    m_keyLabel = dishroadkit::plainLabel(this, font, "g-appThirdColor");
    m_keyLabel->setWordWrap(true);
    m_volueLabel = dishroadkit::plainLabel(this, font, "g-appColor");
    m_chgLabel = dishroadkit::plainLabel(this, font, "g-appColor");
    for (QLabel* label : {m_keyLabel.data(), m_volueLabel.data(), m_chgLabel.data()})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The row and its labels take no mouse events; these go to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KQIPO_HK_jishiContentViewCell::showData(const ANewStockInstitutioninfoModel* row) {
    // A null row leaves the earlier texts in place.
    if (!row) return;
    m_keyLabel->setText(jishiTextOf(row->name));
    m_volueLabel->setText(jishiTextOf(row->value));
    m_chgLabel->setText(jishiTextOf(row->three));
}

void KQIPO_HK_jishiContentViewCell::resizeEvent(QResizeEvent*) {
    const int h = height();
    m_keyLabel->setGeometry(kInset, 0, kNameWidth, h);
    const int valueLeft = kInset + kNameWidth + 4;
    // The 50 equals kPercentWidth plus kInset. At width 300 the value runs from 160 to 250 and the
    // percentage from there to 294; at 210 or less the value has no width and the percentage stays
    // at 160.
    const int valueRight = std::max(valueLeft, width() - 50);
    m_volueLabel->setGeometry(valueLeft, 0, valueRight - valueLeft, h);
    m_chgLabel->setGeometry(valueRight, 0, kPercentWidth, h);
}

}  // namespace kq
