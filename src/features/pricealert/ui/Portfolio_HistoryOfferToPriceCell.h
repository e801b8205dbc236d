#pragma once

#include "foundation/PriceNoticSeting.h"

#include <QString>

class QPainter;
class QRect;

namespace kq {

// One row of the alert history, 60 points high: the display code, name and time of the alert; the price and
// day change then; the sentence of the threshold crossed. The list fills one cell and draws it for each row.
class Portfolio_HistoryOfferToPriceCell {
public:
    static constexpr int kRowHeight = 60;
    // The set and delete buttons sit under the time.
    static constexpr int kButtonsTop = 23;

    struct Texts {
        QString code;
        QString name;
        QString time;
        QString price;
        QString change;
        QString status;
    };

    void showDataCell(const HistoryPriceNotic& entry);
    const Texts& texts() const { return m_texts; }
    void draw(QPainter& painter, const QRect& rect) const;
    // Where the name and the threshold sentence are drawn in the row `rect`.
    QRect nameRect(const QRect& rect) const;
    QRect statusRect(const QRect& rect) const;
    // The whole name when the row shows it cut, else empty.
    QString nameTip(const QRect& rect) const;

private:
    Texts m_texts;
};

}  // namespace kq
