/*
 * Turns one alert into four texts and paints them in a row: code and name on the first line, the
 * mode on the second, the thresholds below. showDataCell must run before nameRect, nameTip and
 * draw, which all work from the stored texts. Drawing and tip share nameRect, so they agree on the
 * room the name has. heightOfRow needs only the alert, so a list can ask for heights without
 * filling the cell.
 */
#include "features/pricealert/ui/Portfolio_MyOfferToPriceControllerCell.h"

#include "features/pricealert/ui/PriceAlertCellText.h"
#include "foundation/AppSetting.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdio>

namespace kq {

namespace {

// `format` must hold exactly one floating-point conversion. With "%0.3f", 12.5 becomes "12.500".
// snprintf stops at the buffer's size, so a longer text would be cut and still be terminated.
QString formatted(const char* format, float value) {
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return QString::fromUtf8(text);
}

}  // namespace

int Portfolio_MyOfferToPriceControllerCell::heightOfRow(const PriceNoticSeting& alert) {
    // Counts the switched-on thresholds. A rise and a day change make 2 and give 80; a rise alone
    // gives 60.
    const int on = int{alert.isupTOfloat} + int{alert.isdownTOfloat} + int{alert.isdayED_TOfloat};
    return on >= 2 ? 80 : 60;
}

QString Portfolio_MyOfferToPriceControllerCell::modeText(const PriceNoticSeting& alert, uint64_t lang) {
    const bool english = lang == AppSetting::kLangEnglish;
    switch (alert.isOfferAction) {
    case PriceNoticSeting::kOnceADay:
        return english ? QStringLiteral("Alert Setting(Once a day)") : QStringLiteral("提醒设置（每日一次）");
    case PriceNoticSeting::kOnlyOnce:
        return english ? QStringLiteral("Alert Setting(Only once)")
                       : QStringLiteral("提醒设置（仅提醒一次）");
    default:
        // Any other mode leaves the second line blank.
        return {};
    }
}

// Lists the switched-on thresholds in fixed order, rise, fall, day change, joined by a space; with
// none on, the text is empty. In English a rise of 12.5 and a day change of 5 give "Price >=
// 12.500 Day Chg% >= 5.000".
QString Portfolio_MyOfferToPriceControllerCell::thresholdText(const PriceNoticSeting& alert, uint64_t lang) {
    const bool english = lang == AppSetting::kLangEnglish;
    QStringList parts;
    if (alert.isupTOfloat) {
        parts << formatted(english ? "Price >= %0.3f" : "股价涨到：%0.3f", alert.upTOfloat);
    }
    if (alert.isdownTOfloat) {
        parts << formatted(english ? "price <= %0.3f" : "股价跌到：%0.3f", alert.downTOfloat);
    }
    if (alert.isdayED_TOfloat) {
        // The doubled percent sign is printed as a single one by snprintf.
        parts << formatted(english ? "Day Chg%% >= %0.3f" : "日涨跌幅超(%%)：%0.3f", alert.dayED_TOfloat);
    }
    return parts.join(QLatin1Char(' '));
}

void Portfolio_MyOfferToPriceControllerCell::showDataCell(const PriceNoticSeting& alert,
                                                          const StockBaseInfroManager& master) {
    // Read once, so the mode and the thresholds of one filling are in the same language.
    const uint64_t lang = AppSetting::defaultSetting().lang();
    m_texts.code = PriceAlertCellText::displayCode(alert.stockCode);
    // Without a code the master is not asked and the name shows as dashes.
    m_texts.name = alert.stockCode.empty() ? QStringLiteral("--")
                                           : PriceAlertCellText::stockName(master, alert.stockCode);
    m_texts.mode = modeText(alert, lang);
    m_texts.thresholds = thresholdText(alert, lang);
}

QRect Portfolio_MyOfferToPriceControllerCell::nameRect(const QRect& rect) const {
    // The buttons sit below the first line, so the name has the line to the right edge: names from the
    // server run long in English, and what does not fit ends with an ellipsis and shows whole in the tip.
    const int left =
        rect.left() + 6 + PriceAlertCellText::width(m_texts.code, PriceAlertCellText::boldFont(12)) + 4;
    // QRect::right() is the last point inside, hence the + 1. In a row from 0, 300 wide, a code 40
    // wide puts the name at 50 with a width of 244, ending 6 before the edge. A code too long for
    // the row leaves width 0.
    return QRect(left, rect.top() + 4, std::max(0, rect.right() + 1 - 6 - left), 14);
}

QString Portfolio_MyOfferToPriceControllerCell::nameTip(const QRect& rect) const {
    // Measured in the same font and room as in draw. A name exactly as wide as the room gives no
    // tip.
    const int room = nameRect(rect).width();
    return PriceAlertCellText::width(m_texts.name, PriceAlertCellText::boldFont(12)) > room ? m_texts.name
                                                                                            : QString();
}

void Portfolio_MyOfferToPriceControllerCell::draw(QPainter& painter, const QRect& rect) const {
    using Text = PriceAlertCellText;
    const QFont font = Text::boldFont(12);
    const QColor text = Text::color("stocks-stocks-TXT");
    const int left = rect.left();
    const int top = rect.top();
    // The 2 extra points stay clear of the name, which starts 4 after the code's measured end.
    const int codeWidth = Text::width(m_texts.code, font) + 2;
    Text::draw(painter, QRect(left + 6, top + 4, codeWidth, 14), m_texts.code, font,
               Text::color("g-appColor"));
    const QRect name = nameRect(rect);
    Text::draw(painter, name, Text::fitted(m_texts.name, font, name.width()), font, text);
    Text::draw(painter, QRect(left + 6, top + 22, rect.width() - 4, 14), m_texts.mode, font, text);
    // 34 points: one line shows in a row of 60, two in a row of 80.
    const int height = std::min(34, rect.bottom() + 1 - (top + 42));
    // In a row of 60 the room below 42 is 18 points, so the height is 18; in a row of 80 it is 38
    // and the limit of 34 applies.
    Text::draw(painter, QRect(left + 2, top + 42, rect.width() - 4, height), m_texts.thresholds, font, text);
}

}  // namespace kq
