#include "marketdata/messages/quote/VEZTickData.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZTickData> VEZTickData::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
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
