/*
 * Lays out one broker row by hand, as each part starts where the previous one ends. showDataWith
 * turns the model into texts, a bar length and colours, then calls loadView, which measures the
 * labels and places the whole chain again; a resize repeats only the placing.
 */
#include "features/ipo/ui/KQIPO_HK_MaZaiShowBlokerViewCell.h"

#include "features/ipo/core/MarginDisplayRows.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <cmath>

namespace kq {
namespace {

QLabel* marginCellLabel(QWidget* parent, std::string_view colorKey) {
    auto* label = new QLabel(parent);
    label->setFont(Fonts::systemFontOfSize(11));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(colorKey));
    label->setPalette(palette);
    return label;
}

void setMarginLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

KQIPO_HK_MaZaiShowBlokerViewCell::KQIPO_HK_MaZaiShowBlokerViewCell(QWidget* parent) : BaseDrawView(parent) {
    m_keyLabel = marginCellLabel(this, "g-appColor");
    m_volueLabel = marginCellLabel(this, "g-appColor");
    m_rateLabel = marginCellLabel(this, "g-appThirdColor");
    m_view = new QWidget(this);
    m_view->setAutoFillBackground(true);
    m_changeLabel = marginCellLabel(this, "g-appColor");
    m_arrowLabel = marginCellLabel(this, "g-appColor");
    loadView();
}

void KQIPO_HK_MaZaiShowBlokerViewCell::loadView() {
    const int h = height();
    // Centres a view vertically and returns its right edge, from which the next part is placed. In
    // a row 18 high the bar of height 6 starts at 6.
    const auto place = [h](QWidget* view, int left, int width, int height) {
        view->setGeometry(left, (h - height) / 2, width, height);
        return left + width;
    };
    const auto placeLabel = [&place, h](QLabel* label, int left) {
        // An empty label takes no width, but the gap before it stays, so the parts after it move
        // left by the text width only.
        const int width = label->text().isEmpty() ? 0 : label->sizeHint().width();
        // Capped at the row height, otherwise a tall font would give a negative top.
        return place(label, left, width, std::min(h, label->sizeHint().height()));
    };
    // With a name 40 wide and a bar of 20, the name spans 30 to 70, the bar 76 to 96, and the
    // margin text starts at 101.
    int x = placeLabel(m_keyLabel, kKeyLeft);
    x = place(m_view, x + 6, m_barLength, kBarHeight);
    x = placeLabel(m_volueLabel, x + 5);
    x = placeLabel(m_rateLabel, x + 6);
    x = placeLabel(m_changeLabel, x + 6);
    placeLabel(m_arrowLabel, x + 6);
}

void KQIPO_HK_MaZaiShowBlokerViewCell::resizeEvent(QResizeEvent* event) {
    BaseDrawView::resizeEvent(event);
    loadView();
}

void KQIPO_HK_MaZaiShowBlokerViewCell::showDataWith(const KQ_MaZaiShowBlokerModel* row) {
    if (!row) return;
    // Rounded to whole pixels here and only stored; the bar gets its width in loadView.
    m_barLength = static_cast<int>(std::lround(MarginDisplayRows::barLength(row->perFloat)));
    m_keyLabel->setText(QString::fromStdString(row->name.value_or(std::string())));
    m_volueLabel->setText(QString::fromStdString(MarginDisplayRows::marginText(row->latedmargin)));
    m_rateLabel->setText(QString::fromStdString(MarginDisplayRows::rateText(row->rate)));
    if (row->color) {
        m_barColor = ThemeColors::colorWithName(*row->color);
        ViewHelpers::setBackgroundColor(m_view, m_barColor);
    }
    const auto change = MarginDisplayRows::changeOf(row->ChangeMargin);
    m_changeLabel->setText(QString::fromStdString(change.text));
    // No change means no arrow. The text has to be cleared because a reused cell may still carry
    // the arrow of its former row; its colour can stay, as nothing is drawn with it.
    if (change.direction == 0) {
        m_arrowLabel->setText(QString());
    } else {
        m_arrowLabel->setText(change.direction > 0 ? QStringLiteral("↑") : QStringLiteral("↓"));
        setMarginLabelColor(m_arrowLabel, ThemeColors::colorWithValue(static_cast<float>(change.direction)));
    }
    // Must come after all texts and the bar length are set. New texts change the label widths
    // without resizing the cell, so no resize event would place them again.
    loadView();
}

}  // namespace kq
