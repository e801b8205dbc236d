#include "features/stockdetail/ui/FoudDistributionListView.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

constexpr const char* kClassKeys[] = {"超大", "大单", "中单", "小单"};
constexpr int kClassWidth = 40;
// A pixel clear on either side of a name, as a label keeps.
constexpr int kClassMargin = 2;

QString amountText(float value) {
    const QString text = QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(value));
    // A zero amount that formats as "0.00" shows as an empty cell.
    return text == QStringLiteral("0.00") ? QString() : text;
}

QString localized(const char* key) {
    return QString::fromStdString(LocalizedString(key));
}

}  // namespace

FoudDistributionListView::FoudDistributionListView(QWidget* parent) : QWidget(parent) {}

int FoudDistributionListView::classWidth() {
    // The width was drawn for the two-character Chinese names; other languages' names get their own room.
    const QFontMetrics metrics(Fonts::systemFontOfSize(12));
    int width = kClassWidth;
    for (const char* key : kClassKeys) {
        width = std::max(width, metrics.horizontalAdvance(localized(key)) + kClassMargin);
    }
    return width;
}

void FoudDistributionListView::showListViewData(const std::optional<FundDistribution>& record) {
    if (!record) {
        return;
    }
    for (size_t k = 0; k < FundDistribution::kClassCount; ++k) {
        m_in[k] = amountText(record->inflow[k]);
        m_out[k] = amountText(record->outflow[k]);
    }
    update();
}

void FoudDistributionListView::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.setFont(Fonts::systemFontOfSize(12));
    const QColor main = ThemeColors::colorWithName("g-appColor");
    const int centre = width() / 2;
    // Header: the middle column 80 wide on the centre, the right column 50 wide ending 10 from the edge.
    p.setPen(main);
    p.drawText(QRect(centre - 40, rowTop(0), 80, kRowHeight), Qt::AlignCenter, localized("流入"));
    p.drawText(QRect(width() - 10 - 50, rowTop(0), 50, kRowHeight), Qt::AlignCenter, localized("流出"));
    for (int row = 1; row <= 4; ++row) {
        const size_t k = static_cast<size_t>(row - 1);
        const int top = rowTop(row);
        p.setPen(main);
        p.drawText(classRect(k), Qt::AlignCenter, localized(kClassKeys[k]));
        // Amounts end 30 right of the centre and 10 from the right edge, whatever their length.
        p.setPen(ThemeColors::colorWithName("stocks-FoudDistribution-IN"));
        p.drawText(QRect(centre - 30, top, 60, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, m_in[k]);
        p.setPen(ThemeColors::colorWithName("stocks-FoudDistribution-OUT"));
        p.drawText(QRect(0, top, width() - 10, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, m_out[k]);
    }
}

}  // namespace kq
