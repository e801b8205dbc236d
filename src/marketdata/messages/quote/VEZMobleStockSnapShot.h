#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/model/records/QuotePriceFields.h"
#include "platform/Bytes.h"

namespace kq {

// The quote snapshot of one security as the item-data reply carries it, in one of three packed layouts
// that share an 80-byte start (date, time, code, name, precision, prices, volume, turnover): an index's
// breadth and volume ratio (96 bytes), or a five-level (201 bytes) or ten-level (305 bytes) order book with
// broker counts, inner and outer volume, trade count, type text and, for ten levels, the lot size.
class VEZMobleStockSnapShot : public QuotePriceFields {
public:
    static constexpr size_t kIndexSize = 96;
    static constexpr size_t kFiveLevelSize = 201;
    static constexpr size_t kTenLevelSize = 305;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr size_t kItemNameSize = 32;
    static constexpr size_t kItemTypeSize = 9;

    using Floats = std::vector<float>;
    using Counts = std::vector<int16_t>;

    // Always a record: the index layout when `isIndex` (whatever `isL10` says), else ten levels when
    // `isL10`, else five. Bytes the data does not have read as 0.
    static std::shared_ptr<VEZMobleStockSnapShot> objectWithData(ByteView data, bool isIndex, bool isL10);

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    const std::optional<std::string>& itemName() const { return m_itemName; }
    void setItemName(std::optional<std::string> value) { m_itemName = std::move(value); }
    int32_t precision() const { return m_precision; }
    void setPrecision(int32_t value) { m_precision = value; }
    // Unset in the index layout; level 1 first otherwise.
    const std::optional<Floats>& buyPrice() const { return m_buyPrice; }
    void setBuyPrice(std::optional<Floats> value) { m_buyPrice = std::move(value); }
    const std::optional<Floats>& buyVolume() const { return m_buyVolume; }
    void setBuyVolume(std::optional<Floats> value) { m_buyVolume = std::move(value); }
    const std::optional<Floats>& sellPrice() const { return m_sellPrice; }
    void setSellPrice(std::optional<Floats> value) { m_sellPrice = std::move(value); }
    const std::optional<Floats>& sellVolume() const { return m_sellVolume; }
    void setSellVolume(std::optional<Floats> value) { m_sellVolume = std::move(value); }
    int32_t neipan() const { return m_neipan; }
    void setNeipan(int32_t value) { m_neipan = value; }
    int32_t waipan() const { return m_waipan; }
    void setWaipan(int32_t value) { m_waipan = value; }
    const std::optional<Counts>& buyBrokersSize() const { return m_buyBrokersSize; }
    void setBuyBrokersSize(std::optional<Counts> value) { m_buyBrokersSize = std::move(value); }
    const std::optional<Counts>& sellBrokersSize() const { return m_sellBrokersSize; }
    void setSellBrokersSize(std::optional<Counts> value) { m_sellBrokersSize = std::move(value); }
    int32_t tickCount() const { return m_tickCount; }
    void setTickCount(int32_t value) { m_tickCount = value; }
    const std::optional<std::string>& itemType() const { return m_itemType; }
    void setItemType(std::optional<std::string> value) { m_itemType = std::move(value); }
    int32_t riseCount() const { return m_riseCount; }
    void setRiseCount(int32_t value) { m_riseCount = value; }
    int32_t unchgCount() const { return m_unchgCount; }
    void setUnchgCount(int32_t value) { m_unchgCount = value; }
    int32_t downCount() const { return m_downCount; }
    void setDownCount(int32_t value) { m_downCount = value; }
    float liangBi() const { return m_liangBi; }
    void setLiangBi(float value) { m_liangBi = value; }
    int32_t lotSize() const { return m_lotSize; }
    void setLotSize(int32_t value) { m_lotSize = value; }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_itemName;
    int32_t m_precision = 0;
    std::optional<Floats> m_buyPrice;
    std::optional<Floats> m_buyVolume;
    std::optional<Floats> m_sellPrice;
    std::optional<Floats> m_sellVolume;
    int32_t m_neipan = 0;
    int32_t m_waipan = 0;
    std::optional<Counts> m_buyBrokersSize;
    std::optional<Counts> m_sellBrokersSize;
    int32_t m_tickCount = 0;
    std::optional<std::string> m_itemType;
    int32_t m_riseCount = 0;
    int32_t m_unchgCount = 0;
    int32_t m_downCount = 0;
    float m_liangBi = 0;
    int32_t m_lotSize = 0;
};

}  // namespace kq
