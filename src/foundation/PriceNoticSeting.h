#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <string>

namespace kq {

// One security's price alert: up to three thresholds (rise-to price, fall-to price, day change in percent),
// a switch for each, how often it may fire and, per threshold, the trading day (yyyyMMdd, 0 = never) on which
// it last fired. Kept in the per-user preferences under each field's own name. A value counts only while its
// switch is on.
class PriceNoticSeting : public KeyedCoding {
public:
    // `isOfferAction`: any non-zero value means only once.
    static constexpr int32_t kOnceADay = 0;
    static constexpr int32_t kOnlyOnce = 1;

    std::string stockCode;
    float upTOfloat = 0;
    float downTOfloat = 0;
    float dayED_TOfloat = 0;
    bool isupTOfloat = false;
    bool isdownTOfloat = false;
    bool isdayED_TOfloat = false;
    int32_t isOfferAction = kOnceADay;
    int32_t lastOfDayNotice_upTO = 0;
    int32_t lastOfDayNotice_downTO = 0;
    int32_t lastOfDayNotice_dayED = 0;

    bool isOnlyOnce() const { return isOfferAction != kOnceADay; }

    std::string classNameForCoder() const override { return "PriceNoticSeting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;
};

// One entry of the alert history: what fired, for which security, when ("MM-dd HH:mm", local time) and the
// quote at that moment. `m_prevclose` holds the quote's average price, as the archive always has.
class HistoryPriceNotic : public KeyedCoding {
public:
    std::string stockCode;
    std::string stockName;
    std::string historyTime;
    float nominalPrice = 0;
    float m_prevclose = 0;
    float chgPer = 0;
    std::string statusNotice;

    std::string classNameForCoder() const override { return "HistoryPriceNotic"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;
};

}  // namespace kq
