#pragma once

#include "foundation/PriceNoticSeting.h"

#include <QString>

class QPainter;
class QRect;

namespace kq {

class StockBaseInfroManager;

// One row of the user's alerts: the display code and name; the alert's mode; its switched-on thresholds with
// their values. The texts follow the interface language at every filling.
class Portfolio_MyOfferToPriceControllerCell {
public:
    static constexpr int kButtonsTop = 22;

    struct Texts {
        QString code;
        QString name;
        QString mode;
        QString thresholds;
    };

    // The name is `master`'s.
    void showDataCell(const PriceNoticSeting& alert, const StockBaseInfroManager& master);
    const Texts& texts() const { return m_texts; }
    void draw(QPainter& painter, const QRect& rect) const;
    // Where the name is drawn in the row `rect`, and the whole name when the row shows it cut (else empty).
    QRect nameRect(const QRect& rect) const;
    QString nameTip(const QRect& rect) const;

    // 60 points for none or one threshold switched on, 80 for two or three (the thresholds' line then wraps).
    static int heightOfRow(const PriceNoticSeting& alert);
    // The mode and threshold lines in the interface language of `lang` (AppSetting: 3 English).
    static QString modeText(const PriceNoticSeting& alert, uint64_t lang);
    static QString thresholdText(const PriceNoticSeting& alert, uint64_t lang);

private:
    Texts m_texts;
};

}  // namespace kq
