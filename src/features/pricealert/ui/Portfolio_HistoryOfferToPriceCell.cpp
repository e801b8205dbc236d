#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceCell.h"

#include "features/pricealert/ui/PriceAlertCellText.h"
#include "marketdata/model/records/ReportBase.h"

#include <QPainter>
#include <QRect>

namespace kq {

void Portfolio_HistoryOfferToPriceCell::showDataCell(const HistoryPriceNotic& entry) {
    m_texts.code = PriceAlertCellText::displayCode(entry.stockCode);
    m_texts.name = PriceAlertCellText::orDashes(entry.stockName);
    m_texts.time = PriceAlertCellText::orDashes(entry.historyTime);
    m_texts.price = QString::fromStdString(ReportBase::formatPrice(entry.stockCode, entry.nominalPrice));
    m_texts.change = QString::fromStdString(ReportBase::formatStringWithFloatValue(entry.chgPer, true, true));
    m_texts.status = PriceAlertCellText::orDashes(entry.statusNotice);
}

void Portfolio_HistoryOfferToPriceCell::draw(QPainter& painter, const QRect& rect) const {
    using Text = PriceAlertCellText;
    const QFont font = Text::boldFont(12);
    const QFont small = Text::boldFont(10);
    const int left = rect.left();
    const int top = rect.top();
    // At least 50 points: a display code with its market suffix is wider than that in some fonts.
    const int codeWidth = std::max(50, Text::width(m_texts.code, font) + 2);
    Text::draw(painter, QRect(left + 2, top + 4, codeWidth, 14), m_texts.code, font,
               Text::color("g-appColor"));
    Text::draw(painter, QRect(left + 4 + codeWidth, top + 4, 50, 14), m_texts.name, font,
               Text::color("stocks-stocks-TXT"));
    const int timeWidth = Text::width(m_texts.time, small) + 2;
    Text::draw(painter, QRect(rect.right() + 1 - 6 - timeWidth, top + 4, timeWidth, 15), m_texts.time, small,
               Text::color("stocks-StockDetailOfNominalPriceView-reflsh"), Qt::AlignRight);
    const QColor figures = Text::color("stocks-StockDetailOfNominalPriceView-TextField");
    const int priceWidth = std::min(Text::width(m_texts.price, font) + 2, 200);
    Text::draw(painter, QRect(left + 2, top + 22, priceWidth, 14), m_texts.price, font, figures);
    Text::draw(painter, QRect(left + 2 + priceWidth + 20, top + 22, 200, 14), m_texts.change, font, figures);
    Text::draw(painter, QRect(left + 2, top + 40, rect.width() - 4, 14), m_texts.status, font,
               Text::color("stocks-stocks-TXT"));
}

}  // namespace kq
