#pragma once

#include "marketdata/model/records/QuotePriceFields.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// One quote snapshot of the group-data reply (read by the developer test client): code, name, prices, volume,
// turnover and five levels of bid and ask.
class ReportSnapShot : public QuotePriceFields {
public:
    // REPORT_SNAPSHOT: date int32 at 0, time int32 at 4, code char[11] at 8, name char[32] at 19 (both UTF-8,
    // zero-padded), then floats previous close 51, open 55, high 59, low 63, last 67, volume 71, turnover 75,
    // and float[5] bid prices 79, bid volumes 99, ask prices 119, ask volumes 139, best level first.
    static constexpr size_t kRecordSize = 159;
    static constexpr size_t kCodeSize = 11;
    static constexpr size_t kNameSize = 32;
    static constexpr size_t kLevels = 5;

    ReportSnapShot() = default;

    // Up to 159 bytes read into a zeroed record. Code and name end at their first zero byte or their field's
    // end, and are nothing when they are not UTF-8.
    static std::shared_ptr<ReportSnapShot> objectWithData(ByteView data);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    const std::optional<std::string>& itemName() const { return m_itemName; }
    void setItemName(std::optional<std::string> value) { m_itemName = std::move(value); }
    // Five levels each, level 1 first, once filled; empty before.
    const std::vector<float>& buyPrice() const { return m_buyPrice; }
    void setBuyPrice(std::vector<float> value) { m_buyPrice = std::move(value); }
    const std::vector<float>& buyVolume() const { return m_buyVolume; }
    void setBuyVolume(std::vector<float> value) { m_buyVolume = std::move(value); }
    const std::vector<float>& sellPrice() const { return m_sellPrice; }
    void setSellPrice(std::vector<float> value) { m_sellPrice = std::move(value); }
    const std::vector<float>& sellVolume() const { return m_sellVolume; }
    void setSellVolume(std::vector<float> value) { m_sellVolume = std::move(value); }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_itemName;
    std::vector<float> m_buyPrice;
    std::vector<float> m_buyVolume;
    std::vector<float> m_sellPrice;
    std::vector<float> m_sellVolume;
};

}  // namespace kq
