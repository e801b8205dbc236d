#include "features/stockdetail/ui/AuctionRowsPanel.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace kq {

AuctionRowsPanel::AuctionRowsPanel(std::vector<std::string> titleKeys, QWidget* parent)
    : QWidget(parent), m_valueColor(ThemeColors::colorWithName("g-appColor")) {
    for (const auto& key : titleKeys) {
        m_titles.push_back(QString::fromStdString(LocalizedString(key)));
    }
    m_values.resize(m_titles.size());
}

void AuctionRowsPanel::removData() {
    for (auto& value : m_values) {
        value.clear();
    }
    update();
}

void AuctionRowsPanel::setValue(size_t row, const std::optional<std::string>& text) {
    if (text && row < m_values.size()) {
        m_values[row] = QString::fromStdString(*text);
        update();
    }
}

void AuctionRowsPanel::setValueColor(QColor color) {
    m_valueColor = color;
    update();
}

void AuctionRowsPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // Opaque, so a panel laid over another in the same place hides it.
    p.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    p.setFont(Fonts::boldSystemFontOfSize(12));
    const QColor title = ThemeColors::colorWithName("g-appColor");
    for (size_t row = 0; row < m_titles.size(); ++row) {
        const int top = static_cast<int>(row) * kRowHeight;
        p.setPen(title);
        p.drawText(QRect(kInset, top, kFieldWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   m_titles[row]);
        p.setPen(m_valueColor);
        p.drawText(QRect(width() - kInset - kFieldWidth, top, kFieldWidth, kRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, m_values[row]);
    }
}

}  // namespace kq
