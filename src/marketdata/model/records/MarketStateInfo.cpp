/*
 * Builds market-state objects from either of two record layouts, each factory filling its own part
 * and leaving the rest at zero. They treat short input differently: the turnover factory returns
 * null, while the totals factory pads with zeros and always returns an object.
 */
#include "marketdata/model/records/MarketStateInfo.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<MarketStateInfo> MarketStateInfo::objectWithREC_TurnoverInfo(ByteView record) {
    const auto turnover = tagREC_TurnoverInfo::fromBytes(record);
    if (!turnover) {
        return nullptr;
    }
    auto info = std::make_shared<MarketStateInfo>();
    info->m_turnoverInfo = *turnover;
    return info;
}

std::shared_ptr<MarketStateInfo> MarketStateInfo::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto info = std::make_shared<MarketStateInfo>();
    // The reads consume the record in sequence, so their order is the layout: 4 + 4 * 8 + 3 * 4 =
    // 48 bytes, exactly the padded size.
    info->setDate(reader.readInt32());
    info->setTotal(reader.readDouble());
    info->setTotalStock(reader.readDouble());
    info->setTotalWarrant(reader.readDouble());
    info->setTotalCBBC(reader.readDouble());
    // Unchanged comes before falling in the record.
    info->setRiseCount(reader.readInt32());
    info->setUnchgCount(reader.readInt32());
    info->setDownCount(reader.readInt32());
    return info;
}

}  // namespace kq
