/*
 * Decodes one history bar by padding the input to a full record and reading its fields in
 * sequence; short or empty input gives zero fields, never null.
 */
#include "marketdata/model/records/MinuteBarData.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<MinuteBarData> MinuteBarData::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto bar = std::make_shared<MinuteBarData>();
    // Reordering these calls would shift every later field; two int32 and six floats use up the 32
    // bytes exactly.
    bar->setDate(reader.readInt32());
    bar->setTime(reader.readInt32());
    bar->setOpen(reader.readFloat());
    bar->setHigh(reader.readFloat());
    bar->setLow(reader.readFloat());
    bar->setClose(reader.readFloat());
    bar->setShare(reader.readFloat());
    bar->setTurnover(reader.readFloat());
    return bar;
}

}  // namespace kq
