/*
 * Turns one decoded frame at a time into the strings its panel shows and keeps no state between
 * calls. The volatility, session and indicative-price builders test the frame's trigger first and
 * return unset values when it is zero, so the caller can tell an untouched row from a blank one.
 * The after-hours record has no such test and gives six texts on every call. Most prices are
 * formatted by the security's code, while quantities and turnover share one large-number format.
 */
#include "features/stockdetail/core/AuctionPanelTexts.h"

#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_SessionResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <cstdio>

namespace kq {

namespace {

// A frame without a code is formatted as if its code were the empty string.
std::string priceText(const std::optional<std::string>& code, float price) {
    return ReportBase::formatPrice(code.value_or(std::string()), static_cast<double>(price));
}

std::string pair(const std::string& left, const std::string& right) {
    return left + "/" + right;
}

}  // namespace

std::string AuctionPanelTexts::clockText(int64_t seconds) {
    const int64_t h = seconds / 3600;
    // For example, 3725 gives h = 1, m = 125 / 60 = 2 and s = 5, shown as 01:02:05; 90000 gives
    // 25:00:00.
    const int64_t m = (seconds - 3600 * h) / 60;
    const int64_t s = seconds % 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(h),
                  static_cast<long long>(m), static_cast<long long>(s));
    return text;
}

std::optional<std::array<std::string, 4>> AuctionPanelTexts::vcmRows(
    const RDSTTFRAME_DATA_VCMResponse& frame) {
    if (frame.cTrigger() == 0) {
        return std::nullopt;
    }
    char reference[64];
    // Fixed at three decimals, so 12.5 shows as 12.500, while the limits below follow the code's
    // own price format.
    std::snprintf(reference, sizeof reference, "%0.3f", static_cast<double>(frame.fRefPrice()));
    return std::array<std::string, 4>{reference, clockText(frame.lStartTime()), clockText(frame.lEndTime()),
                                      pair(priceText(frame.ItemCode(), frame.fLowerPrice()),
                                           priceText(frame.ItemCode(), frame.fUpperPrice()))};
}

std::array<std::optional<std::string>, 3> AuctionPanelTexts::sessionRows(
    const RDSTTFRAME_DATA_SessionResponse& frame) {
    std::array<std::optional<std::string>, 3> rows;
    if (frame.cTrigger() == 0) {
        return rows;
    }
    rows[0] = priceText(frame.ItemCode(), frame.fRefPrice());
    // Returning here leaves the limits and the imbalance row unset, not empty.
    if (frame.cFlag() == 0) {
        return rows;
    }
    rows[1] = pair(priceText(frame.ItemCode(), frame.fLowerPrice()),
                   priceText(frame.ItemCode(), frame.fUpperPrice()));
    std::string side = "-";
    std::string quantity = "-";
    // Side and size change together: any direction other than B or S leaves both dashes, so a
    // quantity never appears without its side.
    if (frame.cOIDirection() == 'B' || frame.cOIDirection() == 'S') {
        side = LocalizedString(frame.cOIDirection() == 'B' ? "买方" : "卖方");
        quantity = ReportBase::ZXG_alloc_bigFloatPrecision_2(frame.dOIQuantity());
    }
    rows[2] = pair(side, quantity);
    return rows;
}

std::optional<std::string> AuctionPanelTexts::iepText(const RDSTTFRAME_DATA_IEPVResponse& frame) {
    if (frame.cTrigger() == 0) {
        return std::nullopt;
    }
    return pair(priceText(frame.ItemCode(), frame.fIEP()),
                ReportBase::ZXG_alloc_bigFloatPrecision_2(frame.dIEV()));
}

std::array<std::string, 6> AuctionPanelTexts::afterHoursValues(const SnapshotAfterHourTradeInfo& record) {
    const auto& item = record.getItem();
    return {ReportBase::formatPrice(record.stockCode(), static_cast<double>(item.price)),
            SnapshotAfterHourTradeInfo::statusText(item.status),
            ReportBase::ZXG_alloc_bigFloatPrecision_2(item.buyVolume),
            ReportBase::ZXG_alloc_bigFloatPrecision_2(item.sellVolume),
            ReportBase::ZXG_alloc_bigFloatPrecision_2(item.share),
            ReportBase::ZXG_alloc_bigFloatPrecision_2(item.turnover)};
}

}  // namespace kq
