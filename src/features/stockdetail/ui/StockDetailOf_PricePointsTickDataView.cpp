/*
 * Paints the volume traded at each price as rows of text with a three-part bar, and answers tool
 * tips over them. showitemTradeTick turns the raw rows into ready texts and ratios once, so
 * paintEvent only lays them out and colours them. The widget's minimum height follows the row
 * count, and hit testing relies on the same fixed row height as painting.
 */
#include "features/stockdetail/ui/StockDetailOf_PricePointsTickDataView.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQPercent_qualifiedWidth_View.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kq {

StockDetailOf_PricePointsTickDataView::StockDetailOf_PricePointsTickDataView(QWidget* parent)
    : QWidget(parent) {}

void StockDetailOf_PricePointsTickDataView::showitemTradeTick(const PricePointRows::Rows& rows,
                                                              const std::string& code, float preClose) {
    m_preClose = preClose;
    // The largest volume has to be known before the loop, since rowOf measures each row against
    // it. The row pointers are dereferenced untested, so none may be null.
    m_bigVol = PricePointRows::calculateAbsMax(rows);
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const auto& row : rows) {
        m_rows.push_back(PricePointRows::rowOf(*row, code, m_bigVol));
    }
    // This height is what makes an enclosing scroll area scroll: 37 rows ask for 37 * 20 = 740
    // pixels.
    setMinimumHeight(static_cast<int>(m_rows.size()) * kRowHeight);
    update();
}

void StockDetailOf_PricePointsTickDataView::removeDataSource() {
    m_rows.clear();
    setMinimumHeight(0);
    update();
}

bool StockDetailOf_PricePointsTickDataView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = help->pos().y() / kRowHeight;
        // At a width of 300 tips answer from x = 60 on, which is left of the bar's start at 120.
        // The row is y / 20, so y = 45 falls in row 2.
        const bool onBar = help->pos().x() >= width() * 2 / 10;
        if (onBar && index >= 0 && index < static_cast<int>(m_rows.size()) &&
            !m_rows[static_cast<size_t>(index)].tooltip.empty()) {
            QToolTip::showText(
                help->globalPos(),
                plainToolTip(QString::fromStdString(m_rows[static_cast<size_t>(index)].tooltip)), this);
        } else {
            // Hides a tip left from another row when this spot has none; the event counts as
            // handled either way.
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

void StockDetailOf_PricePointsTickDataView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    const auto alternating = ThemeColors::controlAlternatingRowBackgroundColors();
    QFont label = font();
    label.setPixelSize(12);
    painter.setFont(label);
    const QColor flat = ThemeColors::colorWithName("g-appColor");
    const int w = width();
    // Text takes the first 40% of the width, the bar up to the next 40% and the percentage the
    // rest: at 300 pixels the bar runs from 120 to at most 240 and the percentage ends at 294.
    const int barX = w * 4 / 10;
    const int barWidth = w * 4 / 10;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const PricePointRow& row = m_rows[i];
        const int y = static_cast<int>(i) * kRowHeight;
        painter.fillRect(QRect(0, y, w, kRowHeight), alternating[i % 2]);
        painter.setPen(
            ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(row.price, m_preClose)));
        painter.drawText(QRect(12, y, barX - 12, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(row.priceText));
        painter.setPen(flat);
        painter.drawText(QRect(0, y, barX - 6, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(row.volumeText));
        // The bar: outer, inner, then the neutral rest, together as long as the row's share of the largest.
        const double length = row.length * barWidth;
        const int barY = y + 2;
        const int barHeight = kRowHeight - 4;
        // The ratios split the row's own bar, not the full column: with length 0.5 of 120 pixels,
        // outer 0.5 and inner 0.3 give 30 and 18, and neutral takes the remaining 12.
        const double outer = length * row.outer;
        const double inner = length * row.inner;
        painter.fillRect(QRectF(barX, barY, outer, barHeight),
                         ThemeColors::colorWithName(KQPercent_qualifiedWidth_View::kBuyColorKey));
        painter.fillRect(QRectF(barX + outer, barY, inner, barHeight),
                         KQPercent_qualifiedWidth_View::kSellColor);
        painter.fillRect(QRectF(barX + outer + inner, barY, length - outer - inner, barHeight),
                         KQPercent_qualifiedWidth_View::kNeutralColor);
        painter.drawText(QRect(barX + barWidth, y, w - 6 - barX - barWidth, kRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.percentText));
    }
    // Drawn last, or the row backgrounds would cover the line at the right edge.
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    painter.drawLine(w - 1, 0, w - 1, height());
}

}  // namespace kq
