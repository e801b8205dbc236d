// The candlestick item's marks under the pointer: the tip bubble of an ex-rights mark or of the latest
// trading signal's disc, and the ex-rights table a click on a mark opens. The host view shows what is decided
// here.
#include "features/chart/core/KlineItemKline.h"

#include "foundation/DateUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace kq {

namespace {

// The platform's point-in-rectangle test: the left and top edges belong to the rectangle, the right and
// bottom ones do not.
bool pointInRect(const ChartPoint& p, const ChartRect& r) {
    return p.x >= r.x && p.x < r.maxX() && p.y >= r.y && p.y < r.maxY();
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

void KlineItemKline::mouseMove(const ChartPoint& at) {
    for (size_t k = 0; k < m_fuquanFrameArray.size(); ++k) {
        const auto& mark = m_fuquanFrameArray[k];
        if (pointInRect(at, mark.frameValue())) {
            m_index = static_cast<int64_t>(k);
            if (m_markHost) {
                m_markHost->setPointingCursor(true);
            }
            delayShowTips(mark);
            m_mouseInsideMark = true;
            return;
        }
        if (m_index == static_cast<int64_t>(k)) {
            // The pointer has just left the mark it rested on.
            m_index = kNoIndex;
            m_mouseInsideMark = false;
            if (m_markHost) {
                m_markHost->setPointingCursor(false);
            }
            removeShowTips();
        }
    }
    if (pointInRect(at, m_turnoverSignRect)) {
        delayShowTrend(m_trendDic && m_trendDic->lastDate ? m_trendDic->signalOfDate(*m_trendDic->lastDate)
                                                          : nullptr);
        m_mouseInsideMark = true;
        return;
    }
    m_mouseInsideMark = false;
    removeShowTips();
}

bool KlineItemKline::mouseDown(const ChartPoint& at) {
    for (const auto& mark : m_fuquanFrameArray) {
        if (pointInRect(at, mark.frameValue())) {
            powerDataClicked(mark, at);
            return true;
        }
    }
    return false;
}

void KlineItemKline::delayShowTips(const FuquanIconFrameObject& mark) {
    // Shown once per entry into a mark, not on every move over it.
    if (m_mouseInsideMark || !m_markHost) {
        return;
    }
    const std::string text = mark.showTips();
    if (!text.empty()) {
        m_markHost->showTipsView(mark.frameValue(), text, m_x(), m_maxX());
    }
}

void KlineItemKline::delayShowTrend(const TradingSignalInList* signal) {
    if (m_mouseInsideMark || !m_markHost || !signal) {
        return;
    }
    m_markHost->showTipsView(m_turnoverSignRect, getTrendShowTips(*signal), m_x(), m_maxX());
}

void KlineItemKline::removeShowTips() {
    if (m_markHost) {
        m_markHost->removeTipsView();
    }
}

void KlineItemKline::powerDataClicked(const FuquanIconFrameObject& mark, const ChartPoint& location) {
    if (m_markHost) {
        // The whole list of the security, not only the marks in view: the mark's index is its place there.
        m_markHost->showPowerDataTable(mark.stockCode(), ReportBase::isHK(stockCode()), mark.index(),
                                       location);
    }
}

std::string KlineItemKline::getTrendShowTips(const TradingSignalInList& signal) const {
    const bool typedShort = signal.m_type == "S";
    std::string upper = signal.m_type;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const double entry = std::strtod(signal.m_price.c_str(), nullptr);
    std::string yield = std::string(DateUtils::kUnreadable);
    const std::optional<double> last = m_lastPrice ? m_lastPrice(stockCode()) : std::nullopt;
    if (entry == 0) {
        yield = format("%.2f%%", 0);
    } else if (last && *last > 0) {
        const double change = upper == "S" ? entry - *last : *last - entry;
        yield = format("%.2f%%", change / entry * 100);
    }
    const std::string date = DateUtils::convertDateToStringWithIntValue(static_cast<int32_t>(signal.m_date),
                                                                        "yyyyMMdd", "yyyy.MM.dd");
    // Ideographic spaces: three after the two-character labels, two after the three-character ones, so
    // the values stand in one column.
    const std::string wide = "\u3000\u3000\u3000";
    const std::string narrow = "\u3000\u3000";
    return LocalizedString("趋势") + wide + LocalizedString(typedShort ? "转空" : "转多") + "\n" +
           LocalizedString("日期") + wide + date + "\n" + LocalizedString("入场价") + narrow +
           ReportBase::formatPrice(stockCode(), entry) + "\n" + LocalizedString("天数") + wide +
           std::to_string(signal.m_num) + "\n" + LocalizedString("收益率") + narrow + yield;
}

}  // namespace kq
