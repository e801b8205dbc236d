#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// One packed after-hours record, 40 bytes: date, time, code, status letter, price, volume, turnover, buy
// and sell volume. A time of 0 or below means the security has no after-hours data.
struct tagSnapshotAfterHourTradeInfo {
    static constexpr size_t kSize = 40;
    static constexpr size_t kItemCodeSize = 11;

    int32_t date = 0;
    int32_t time = 0;
    std::array<uint8_t, kItemCodeSize> itemCode{};  // UTF-8, zero-terminated unless it fills the field
    char status = 0;
    float price = 0;
    float share = 0;
    float turnover = 0;
    float buyVolume = 0;
    float sellVolume = 0;
};

// The after-hours snapshot of one security, as the 10095 reply and the 11073 push carry it.
class SnapshotAfterHourTradeInfo {
public:
    static constexpr char kStatusAuction = 'A';
    static constexpr char kStatusClosed = 'D';
    static constexpr char kStatusSuspended = 'F';
    static constexpr char kStatusTrading = 'H';
    static constexpr char kStatusPreOpen = 'I';

    explicit SnapshotAfterHourTradeInfo(const tagSnapshotAfterHourTradeInfo& item) : m_item(item) {}
    // The first 40 bytes of `record`; null when there are fewer.
    static std::shared_ptr<SnapshotAfterHourTradeInfo> objectWithData(ByteView record);

    const tagSnapshotAfterHourTradeInfo& getItem() const { return m_item; }
    // The code field up to its first zero; empty when it is not UTF-8.
    std::string stockCode() const;
    // The status letter as the auction panel shows it, localized; "--" for a letter it does not know.
    std::string statusText() const;
    static std::string statusText(char status);

private:
    tagSnapshotAfterHourTradeInfo m_item;
};

}  // namespace kq
