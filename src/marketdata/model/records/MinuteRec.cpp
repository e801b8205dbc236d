/*
 * Decodes a one-minute bar from a packed record that has no date and a wider volume and turnover
 * than the fields that hold them.
 */
#include "marketdata/model/records/MinuteRec.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<MinuteRec> MinuteRec::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto bar = std::make_shared<MinuteRec>();
    bar->setTime(reader.readUInt16());
    bar->setOpen(reader.readFloat());
    bar->setHigh(reader.readFloat());
    bar->setLow(reader.readFloat());
    bar->setClose(reader.readFloat());
    // The shared bar fields are floats, so large values lose their last digits: 16777217 is stored
    // as 16777216. The read must still take all 8 bytes, or turnover would start at the wrong
    // offset.
    bar->setShare(static_cast<float>(reader.readDouble()));
    bar->setTurnover(static_cast<float>(reader.readDouble()));
    return bar;
}

}  // namespace kq
