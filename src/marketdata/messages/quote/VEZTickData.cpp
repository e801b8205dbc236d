#include "marketdata/messages/quote/VEZTickData.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <array>

namespace kq {

std::shared_ptr<VEZTickData> VEZTickData::objectWithData(ByteView data) {
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(data.begin(), std::min(data.size(), record.size()), record.begin());
    ByteReader reader(record);
    auto tick = std::make_shared<VEZTickData>();
    tick->setTime(reader.readUInt32());
    tick->setType(reader.readUInt8());
    tick->setPrice(reader.readFloat());
    tick->setShare(reader.readFloat());
    tick->setTurnover(reader.readFloat());
    tick->setDir(reader.readUInt8());
    tick->setBrokerNo(reader.readInt16());
    return tick;
}

}  // namespace kq
