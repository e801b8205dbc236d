#include "features/stockdetail/ui/All_tickDataCellView.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <memory>

namespace kq {

All_tickDataCellView::All_tickDataCellView(QWidget* parent) : QWidget(parent) {
    const QColor flat = ThemeColors::colorWithName("g-appColor");
    const std::array<QColor, 4> colors{flat, QColor(Qt::red), QColor(Qt::blue), flat};
    for (size_t i = 0; i < m_labels.size(); ++i) {
        auto label = std::make_unique<NSLabel>();
        label->setFont(Fonts::systemFontOfSize(i == 0 ? 11 : 12));
        label->setTextAlignment(NSLabel::kAlignmentCenter);
        label->setTextColor(colors[i]);
        label->setBackgroundColor(QColor(Qt::transparent));
        label->setGeometry(kLefts[i], 0, kWidths[i], kHeight);
        m_labels[i] = adoptByParent(std::move(label), this);
    }
}

void All_tickDataCellView::showVal(const AllTickDataModel*, const std::string&, const std::string&) {}

}  // namespace kq
