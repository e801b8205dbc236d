#include "features/stockdetail/ui/BuySellTitles.h"

#include "platform/Bundle.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <utility>

namespace kq {

void drawBuySellTitles(QPainter& painter, int width, int titleHeight, int textInset) {
    const int half = width / 2;
    const QRect buyTitle(-1, 0, half + 2, titleHeight);
    const QRect sellTitle(buyTitle.right(), 0, half + 2, titleHeight);
    const QColor border = ThemeColors::colorWithName("g-seperator");
    for (const auto& [title, text] : {std::pair{buyTitle, "买盘"}, std::pair{sellTitle, "卖盘"}}) {
        painter.fillRect(title, ThemeColors::colorWithName("g-background3"));
        painter.setPen(border);
        painter.drawRect(title.adjusted(0, 0, -1, -1));
        painter.setPen(ThemeColors::colorWithName("stocks-StockDetailOfBuySellView-TXT"));
        painter.drawText(title.adjusted(textInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(LocalizedString(text)));
    }
}

}  // namespace kq
