#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kSnapShotFiveLevels = 5;
constexpr size_t kSnapShotTenLevels = 10;

VEZMobleStockSnapShot::Floats readSnapShotFloats(ByteReader& reader, size_t levels) {
    VEZMobleStockSnapShot::Floats values(levels);
    for (float& value : values) {
        value = reader.readFloat();
    }
    return values;
}

VEZMobleStockSnapShot::Counts readSnapShotCounts(ByteReader& reader, size_t levels) {
    VEZMobleStockSnapShot::Counts values(levels);
    for (int16_t& value : values) {
        value = reader.readInt16();
    }
    return values;
}

}  // namespace

std::shared_ptr<VEZMobleStockSnapShot> VEZMobleStockSnapShot::objectWithData(ByteView data, bool isIndex,
                                                                             bool isL10) {
    const size_t size = isIndex ? kIndexSize : (isL10 ? kTenLevelSize : kFiveLevelSize);
    const Bytes record = PackedRecord::zeroFilled(data, size);
    ByteReader reader(record);
    auto snapShot = std::make_shared<VEZMobleStockSnapShot>();
    snapShot->m_date = reader.readInt32();
    snapShot->m_time = reader.readInt32();
    snapShot->m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    snapShot->m_itemName = PackedRecord::fixedText(reader.readView(kItemNameSize), TextEncoding::UTF8);
    snapShot->m_precision = reader.readUInt8();
    snapShot->m_prvClose = reader.readFloat();
    snapShot->m_open = reader.readFloat();
    snapShot->m_high = reader.readFloat();
    snapShot->m_low = reader.readFloat();
    snapShot->m_nominal = reader.readFloat();
    snapShot->m_share = reader.readFloat();
    snapShot->m_turnover = reader.readFloat();
    if (isIndex) {
        snapShot->m_riseCount = reader.readInt32();
        snapShot->m_unchgCount = reader.readInt32();
        snapShot->m_downCount = reader.readInt32();
        snapShot->m_liangBi = reader.readFloat();
        return snapShot;
    }
    const size_t levels = isL10 ? kSnapShotTenLevels : kSnapShotFiveLevels;
    snapShot->m_buyPrice = readSnapShotFloats(reader, levels);
    snapShot->m_buyVolume = readSnapShotFloats(reader, levels);
    snapShot->m_sellPrice = readSnapShotFloats(reader, levels);
    snapShot->m_sellVolume = readSnapShotFloats(reader, levels);
    snapShot->m_neipan = reader.readInt32();
    snapShot->m_waipan = reader.readInt32();
    snapShot->m_buyBrokersSize = readSnapShotCounts(reader, levels);
    snapShot->m_sellBrokersSize = readSnapShotCounts(reader, levels);
    snapShot->m_tickCount = reader.readInt32();
    snapShot->m_itemType = PackedRecord::fixedText(reader.readView(kItemTypeSize), TextEncoding::UTF8);
    if (isL10) {
        snapShot->m_lotSize = reader.readInt32();
    }
    return snapShot;
}

}  // namespace kq
