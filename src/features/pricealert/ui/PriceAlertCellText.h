#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QPainter;
class QRect;

namespace kq {

class StockBaseInfroManager;

// What the price-alert cells share: their fonts, colours, missing-text rule and one-line drawing.
struct PriceAlertCellText {
    // "--" for an empty text.
    static QString orDashes(const std::string& text);
    static QFont boldFont(int size);
    static QColor color(std::string_view key);
    // `text` in the rectangle, vertically centred, clipped to it.
    static void draw(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                     const QColor& color, Qt::Alignment alignment = Qt::AlignLeft);
    static int width(const QString& text, const QFont& font);
    // `text` as it shows in `width`: whole, or cut with an ellipsis at its end.
    static QString fitted(const QString& text, const QFont& font, int width);
    // `master`'s name of `code`, or "--".
    static QString stockName(const StockBaseInfroManager& master, const std::string& code);
    // The display code of `code` (exchange code and market suffix), or "--".
    static QString displayCode(const std::string& code);
};

}  // namespace kq
