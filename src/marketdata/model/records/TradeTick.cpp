/*
 * Decodes one trade tick from its packed bytes, field by field in record order.
 */
#include "marketdata/model/records/TradeTick.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<TradeTick> TradeTick::objectWithData(ByteView data) {
    // Missing tail bytes read as 0 instead of refusing the tick: 17 bytes still give the turnover,
    // with id, side and broker 0.
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto tick = std::make_shared<TradeTick>();
    tick->setByType(static_cast<char>(reader.readInt8()));
    tick->setTickTime(reader.readUInt16());
    tick->setKey(reader.readUInt16());
    tick->setPrice(reader.readFloat());
    tick->setShares(reader.readFloat());
    tick->setTurnover(reader.readFloat());
    tick->setTickID(reader.readUInt16());
    tick->setInoutFlag(reader.readInt8());
    tick->setBrokerNo(reader.readUInt16());
    return tick;
}

}  // namespace kq
