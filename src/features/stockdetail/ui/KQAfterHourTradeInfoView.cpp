/*
 * Paints a fixed grid of six name/value pairs. The names are set once at construction, while
 * showData and removData replace the values and ask for a repaint. One index ties a name to its
 * value and to its cell, so the order of the keys must match the order of the values passed in.
 */
#include "features/stockdetail/ui/KQAfterHourTradeInfoView.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>

namespace kq {

KQAfterHourTradeInfoView::KQAfterHourTradeInfoView(QWidget* parent) : QWidget(parent) {
    const char* keys[] = {"盘后价", "状    态", "申买量", "申卖量", "成交量", "成交额"};
    for (size_t i = 0; i < m_names.size(); ++i) {
        m_names[i] = QString::fromStdString(LocalizedString(keys[i]));
    }
}

void KQAfterHourTradeInfoView::showData(const std::array<std::string, 6>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        m_values[i] = QString::fromStdString(values[i]);
    }
    update();
}

void KQAfterHourTradeInfoView::removData() {
    // Until this or showData first runs, the values are empty strings and the names are drawn
    // alone.
    m_values.fill(QStringLiteral("--"));
    update();
}

void KQAfterHourTradeInfoView::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    const QFont font = Fonts::boldSystemFontOfSize(12);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // Row tops follow the font: at a height of 15 they fall at 6, 27 and 48.
    const int rowHeight = metrics.height();
    const QColor name = ThemeColors::colorWithName("g-appSecondColor");
    const QColor value = ThemeColors::colorWithName("g-appColor");
    for (int row = 0; row < 3; ++row) {
        const int top = kGap + row * (rowHeight + kGap);
        for (int column = 0; column < 2; ++column) {
            // Cells fill row by row, so index 3 is the right-hand pair of the second row.
            const size_t i = static_cast<size_t>(row * 2 + column);
            const int left = column == 0 ? kGap : width() / 2 + kGap;
            const int nameWidth = metrics.horizontalAdvance(m_names[i]);
            p.setPen(name);
            p.drawText(QRect(left, top, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, m_names[i]);
            p.setPen(value);
            // The value starts one gap after its own name, and the extra pixel gives slack because
            // drawText clips to its rectangle.
            p.drawText(
                QRect(left + nameWidth + kGap, top, metrics.horizontalAdvance(m_values[i]) + 1, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter, m_values[i]);
        }
    }
}

}  // namespace kq
