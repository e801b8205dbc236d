#include "features/stockdetail/ui/FoudDistributionListView.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kq {

namespace {

constexpr const char* kClassKeys[] = {"超大", "大单", "中单", "小单"};
// The width a name may take in its cell: a pixel clear on either side, as a label keeps.
constexpr int kClassRoom = 40 - 2;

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

bool FoudDistributionListView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QFontMetrics metrics(Fonts::systemFontOfSize(12));
    for (size_t k = 0; k < FundDistribution::kClassCount; ++k) {
        const QString name = localized(kClassKeys[k]);
        if (classRect(k).contains(help->pos()) && metrics.horizontalAdvance(name) > kClassRoom) {
            QToolTip::showText(help->globalPos(), name, this, classRect(k));
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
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
        p.drawText(classRect(k), Qt::AlignCenter,
                   p.fontMetrics().elidedText(localized(kClassKeys[k]), Qt::ElideRight, kClassRoom));
        // Amounts end 30 right of the centre and 10 from the right edge, whatever their length.
        p.setPen(ThemeColors::colorWithName("stocks-FoudDistribution-IN"));
        p.drawText(QRect(centre - 30, top, 60, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, m_in[k]);
        p.setPen(ThemeColors::colorWithName("stocks-FoudDistribution-OUT"));
        p.drawText(QRect(0, top, width() - 10, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, m_out[k]);
    }
}

}  // namespace kq
