/*
 * Turns one history entry into display texts and paints them as a row of three lines: code, name
 * and time, then price and change, then status. showDataCell has to run before draw, nameRect or
 * nameTip, since they measure or paint the texts it stores. Drawing and measuring share the same
 * fonts and width helpers, so changing a font in one place only would make the name's cut and its
 * tip disagree.
 */
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceCell.h"

#include "features/pricealert/ui/PriceAlertCellText.h"
#include "marketdata/model/records/ReportBase.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace kq {

void Portfolio_HistoryOfferToPriceCell::showDataCell(const HistoryPriceNotic& entry) {
    m_texts.code = PriceAlertCellText::displayCode(entry.stockCode);
    m_texts.name = PriceAlertCellText::orDashes(entry.stockName);
    m_texts.time = PriceAlertCellText::orDashes(entry.historyTime);
    m_texts.price = QString::fromStdString(ReportBase::formatPrice(entry.stockCode, entry.nominalPrice));
    m_texts.change = QString::fromStdString(ReportBase::formatStringWithFloatValue(entry.chgPer, true, true));
    m_texts.status = PriceAlertCellText::orDashes(entry.statusNotice);
}

namespace {

QFont rowFont() {
    return PriceAlertCellText::boldFont(12);
}

QFont timeFont() {
    return PriceAlertCellText::boldFont(10);
}

// At least 50 points: a display code with its market suffix is wider than that in some fonts.
int codeWidth(const QString& code) {
    // A code 40 wide gets the minimum of 50, one 60 wide gets 62.
    return std::max(50, PriceAlertCellText::width(code, rowFont()) + 2);
}

int timeWidth(const QString& time) {
    return PriceAlertCellText::width(time, timeFont()) + 2;
}

}  // namespace

QRect Portfolio_HistoryOfferToPriceCell::nameRect(const QRect& rect) const {
    // The name has the line up to the time: names from the server run long in English, and what does not fit
    // ends with an ellipsis and shows whole in the row's tip.
    const int left = rect.left() + 4 + codeWidth(m_texts.code);
    // QRect::right() is left + width - 1, so the 1 restores the true edge. In a row 300 wide at x
    // 0, with a code of 50 and a time of 80, the name runs from 54 to 208.
    const int right = rect.right() + 1 - 6 - timeWidth(m_texts.time) - 6;
    // A row too narrow for code and time gives the name a width of 0, not a negative one.
    return QRect(left, rect.top() + 4, std::max(0, right - left), 14);
}

// The third line: the lines start at 4, 22 and 40, so the row needs a height of at least 54.
QRect Portfolio_HistoryOfferToPriceCell::statusRect(const QRect& rect) const {
    return QRect(rect.left() + 2, rect.top() + 40, rect.width() - 4, 14);
}

// Measures the name against the room that draw cuts it to; an empty result means the name fits and
// needs no tip.
QString Portfolio_HistoryOfferToPriceCell::nameTip(const QRect& rect) const {
    const int room = nameRect(rect).width();
    return PriceAlertCellText::width(m_texts.name, rowFont()) > room ? m_texts.name : QString();
}

void Portfolio_HistoryOfferToPriceCell::draw(QPainter& painter, const QRect& rect) const {
    using Text = PriceAlertCellText;
    const QFont font = rowFont();
    const QFont small = timeFont();
    const int left = rect.left();
    const int top = rect.top();
    Text::draw(painter, QRect(left + 2, top + 4, codeWidth(m_texts.code), 14), m_texts.code, font,
               Text::color("g-appColor"));
    const QRect name = nameRect(rect);
    Text::draw(painter, name, Text::fitted(m_texts.name, font, name.width()), font,
               Text::color("stocks-stocks-TXT"));
    const int time = timeWidth(m_texts.time);
    Text::draw(painter, QRect(rect.right() + 1 - 6 - time, top + 4, time, 15), m_texts.time, small,
               Text::color("stocks-StockDetailOfNominalPriceView-reflsh"), Qt::AlignRight);
    const QColor figures = Text::color("stocks-StockDetailOfNominalPriceView-TextField");
    // The change starts 20 after the price, so it shifts with the price's width: a price 50 wide
    // puts it at left + 74. The cap of 200 keeps it from starting beyond left + 222.
    const int priceWidth = std::min(Text::width(m_texts.price, font) + 2, 200);
    Text::draw(painter, QRect(left + 2, top + 22, priceWidth, 14), m_texts.price, font, figures);
    Text::draw(painter, QRect(left + 2 + priceWidth + 20, top + 22, 200, 14), m_texts.change, font, figures);
    Text::draw(painter, statusRect(rect), m_texts.status, font, Text::color("stocks-stocks-TXT"));
}

}  // namespace kq
