/*
 * Derives display text and session times from a security's row. The venue texts depend on the
 * market of the full code first, and on the venue number only for US codes.
 */
#include "marketdata/reference/StockBaseInfor.h"

#include "foundation/Tools.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>

namespace kq {

namespace {

constexpr int16_t kVenueNasdaq = 1;
constexpr int16_t kVenueNYSE = 2;
constexpr int16_t kVenueAMEX = 3;

}  // namespace

std::string StockBaseInfor::spreadTableCode() const {
    // A code filling all four bytes has no zero; the search then returns the end and all four are
    // kept.
    const auto end = std::find(m_szSpreadTableCode.begin(), m_szSpreadTableCode.end(), '\0');
    return std::string(m_szSpreadTableCode.begin(), end);
}

void StockBaseInfor::setMinuteTimeWithSession(const std::vector<Session>& sessions) {
    // Builds a new list instead of changing the old one, which copies of this row may share.
    auto list = std::make_shared<std::vector<VQMinutesTime>>();
    for (size_t i = 0; i < sessions.size() && i < kMaxSessions; ++i) {
        const auto [begin, end] = sessions[i];
        // Ends the list rather than skipping the pair, so later sessions are dropped even if
        // filled.
        if (begin == 0 || end == 0) {
            break;
        }
        list->emplace_back(Tools::TTFrameTime2HHmmss(begin), Tools::TTFrameTime2HHmmss(end));
    }
    minuteTime = std::move(list);
}

std::string StockBaseInfor::strMarketType() const {
    if (!ReportBase::isUS(stockCode)) {
        return {};
    }
    switch (sMarketType) {
    case kVenueNasdaq: return "Nasdaq";
    case kVenueNYSE: return "NYSE";
    case kVenueAMEX: return "AMEX";
    default: return "US";
    }
}

std::string StockBaseInfor::strMarketTypeToolTips() const {
    std::string_view text;
    if (ReportBase::isUS(stockCode)) {
        text = sMarketType == kVenueNasdaq ? "纳斯达克"
               : sMarketType == kVenueNYSE ? "纽交所"
               : sMarketType == kVenueAMEX ? "美交所"
                                           : "美国市场";
    } else if (ReportBase::isHK(stockCode)) {
        text = "港交所";
    } else if (ReportBase::isSH(stockCode)) {
        text = "上交所";
    } else if (ReportBase::isSZ(stockCode)) {
        text = "深交所";
    } else if (ReportBase::isTW(stockCode)) {
        text = "台交所";
    }
    // Unknown markets return before the string table is asked.
    return text.empty() ? std::string() : Bundle::localizedString(text);
}

}  // namespace kq
