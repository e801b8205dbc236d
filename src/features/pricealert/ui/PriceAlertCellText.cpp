/*
 * Stateless helpers that turn a stock code or raw text into what a price-alert cell shows, and
 * paint it. Names and codes both pass through orDashes, so a missing value shows as dashes instead
 * of a blank cell.
 */
#include "features/pricealert/ui/PriceAlertCellText.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>

namespace kq {

QString PriceAlertCellText::orDashes(const std::string& text) {
    return text.empty() ? QStringLiteral("--") : QString::fromStdString(text);
}

QFont PriceAlertCellText::boldFont(int size) {
    return Fonts::boldSystemFontOfSize(size);
}

QColor PriceAlertCellText::color(std::string_view key) {
    return ThemeColors::colorWithName(key);
}

void PriceAlertCellText::draw(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                              const QColor& color, Qt::Alignment alignment) {
    // Font, pen and clip are set between save and restore, so whatever is drawn next with this
    // painter does not inherit them.
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setClipRect(rect);
    painter.drawText(rect, static_cast<int>(alignment | Qt::AlignTop | Qt::TextWordWrap), text);
    painter.restore();
}

int PriceAlertCellText::width(const QString& text, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(text);
}

QString PriceAlertCellText::fitted(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QString PriceAlertCellText::stockName(const StockBaseInfroManager& master, const std::string& code) {
    // A code the search does not find and a row with an empty name both come out as "--".
    const auto row = master.searchStockByCode(code);
    return orDashes(row ? row->stockName : std::string());
}

QString PriceAlertCellText::displayCode(const std::string& code) {
    // An empty code is answered here and does not reach the ReportBase call.
    return orDashes(code.empty() ? std::string() : ReportBase::getStockTypeWithCode(code));
}

}  // namespace kq
