/*
 * Decodes one packed price level by reading its fields strictly in wire order.
 */
#include "marketdata/model/records/ItemFJ_Rec.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<ItemFJ_Rec> ItemFJ_Rec::objectWithData(ByteView data) {
    // Padding keeps the reads below within bounds: a 12-byte input gives price, unknow and inside,
    // with outside and tick count 0.
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto level = std::make_shared<ItemFJ_Rec>();
    level->setPrice(reader.readFloat());
    level->setUnknow(reader.readFloat());
    level->setInside(reader.readFloat());
    level->setOutside(reader.readFloat());
    level->setTickCount(static_cast<float>(reader.readInt32()));
    return level;
}

}  // namespace kq
