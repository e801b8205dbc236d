#include "features/stockdetail/core/TickListLayout.h"

#include "features/stockdetail/core/JZVTickModel.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cstdio>

namespace kq {

bool TickListRow::showsSameTick(const TickListRow& other) const {
    return timeText == other.timeText && price == other.price && priceText == other.priceText &&
           volumeText == other.volumeText && turnover == other.turnover && inOutFlag == other.inOutFlag;
}

int TickListLayout::maxRows(std::string_view code, bool delayedHK, bool isAnPan) {
    return ReportBase::isHK(code) && delayedHK && !isAnPan ? kDelayedRows : kMaxRows;
}

bool TickListLayout::showsSeconds(std::string_view code) {
    return !ReportBase::isHK(code);
}

double TickListLayout::volumeUnit(std::string_view code) {
    return ReportBase::isChinaMarket(code) && !ReportBase::isKeChuang(code) ? kHandShares : 1;
}

bool TickListLayout::showsSideMark(std::string_view securityType) {
    return !ReportBase::isIndex(securityType);
}

std::string TickListLayout::timeText(int32_t time, char type, bool seconds) {
    const int32_t t = ((time % 240000) + 240000) % 240000;
    const int hours = t / 10000;
    const int minutes = (t / 100) % 100;
    char text[16];
    if (seconds) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d%c", hours, minutes, t % 100, type);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d%c", hours, minutes, type);
    }
    // A trade type of 0 ends the text where it stands.
    return std::string(text);
}

int TickListLayout::flashValue(int16_t inOutFlag) {
    switch (inOutFlag) {
    case ItemTradeTick::kOuter:
        return 1;
    case ItemTradeTick::kInner:
        return -1;
    default:
        return inOutFlag;
    }
}

bool TickListLayout::anpanFlag(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '+' ||
                               text[i] == '-' || text[i] == '0')) {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::vector<TickListRow> TickListLayout::rows(const JZVTickModel& model, bool delayedHK) {
    const std::string& code = model.stockCode();
    const auto& ticks = model.ticksArray();
    const int limit = maxRows(code, delayedHK, model.isAnPan());
    const bool seconds = showsSeconds(code);
    const double unit = volumeUnit(code);
    std::vector<TickListRow> rows;
    rows.reserve(static_cast<size_t>(limit));
    int i = 0;
    for (auto it = ticks.rbegin(); it != ticks.rend() && i < limit; ++it) {
        if (!*it) {
            continue;
        }
        const ItemTradeTick& tick = **it;
        TickListRow row;
        row.column = i / kRowsPerColumn;
        row.line = i % kRowsPerColumn;
        row.newest = i == 0;
        row.timeText = timeText(tick.time(), tick.type(), seconds);
        row.price = tick.price();
        row.priceText = ReportBase::formatPrice(tick.price(), code);
        row.volumeText = ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.shares() / unit, 0);
        row.turnover = tick.shares() * static_cast<double>(tick.price());
        row.inOutFlag = tick.inOutFlag();
        rows.push_back(std::move(row));
        ++i;
    }
    return rows;
}

int TickListLayout::shiftOf(const std::vector<TickListRow>& before, const std::vector<TickListRow>& after) {
    if (before.empty()) {
        return 0;
    }
    for (size_t shift = 1; shift < static_cast<size_t>(kRowsPerColumn) && shift < after.size(); ++shift) {
        const size_t kept = std::min(before.size(), after.size() - shift);
        bool moved = true;
        for (size_t i = 0; i < kept && moved; ++i) {
            moved = after[i + shift].showsSameTick(before[i]);
        }
        if (moved) {
            return static_cast<int>(shift);
        }
    }
    return 0;
}

}  // namespace kq
