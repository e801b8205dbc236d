/*
 * Makes chart bars from a 36-byte day record, a 26-byte minute element, a stored day bar or
 * another bar. The two binary factories check the length before reading and then rely on call
 * order, since each read moves on to the next field. What a source lacks is left at its default,
 * so the average price of a new bar is 0.
 */
#include "marketdata/model/records/DayBarDiao.h"

#include "marketdata/model/records/DayBarData.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<DayBarDiao> DayBarDiao::objectWithData(ByteView record) {
    if (record.size() < kRecordSize) {
        return nullptr;
    }
    ByteReader reader(record);
    auto object = std::make_shared<DayBarDiao>();
    object->setDate(reader.readInt32());
    object->setOpen(reader.readFloat());
    object->setHigh(reader.readFloat());
    object->setLow(reader.readFloat());
    object->setClose(reader.readFloat());
    // Doubles here, unlike the floats in DayBarData's 28-byte record: 4 + 4 x 4 + 2 x 8 gives the
    // 36 bytes.
    object->setShare(reader.readDouble());
    object->setTurnover(reader.readDouble());
    return object;
}

std::shared_ptr<DayBarDiao> DayBarDiao::objectWithBarData(const DayBarData& bar) {
    auto object = std::make_shared<DayBarDiao>();
    object->setDate(bar.date());
    object->setOpen(bar.open());
    object->setHigh(bar.high());
    object->setLow(bar.low());
    object->setClose(bar.close());
    object->setShare(bar.share());
    object->setTurnover(bar.turnover());
    return object;
}

std::shared_ptr<DayBarDiao> DayBarDiao::objectWithStruct(ByteView element) {
    if (element.size() < kMinuteElementSize) {
        return nullptr;
    }
    ByteReader reader(element);
    auto object = std::make_shared<DayBarDiao>();
    object->setTime(reader.readUInt16());
    object->setOpen(reader.readFloat());
    object->setHigh(reader.readFloat());
    object->setLow(reader.readFloat());
    object->setClose(reader.readFloat());
    object->setShare(reader.readInt32());
    object->setTurnover(reader.readFloat());
    return object;
}

std::shared_ptr<DayBarDiao> DayBarDiao::copy() const {
    auto object = std::make_shared<DayBarDiao>();
    object->setTime(time());
    object->setDate(date());
    // The virtual accessors are read, not the fields, so a derived bar is copied with the values
    // it answers, into a plain DayBarDiao.
    object->setOpen(open());
    object->setHigh(high());
    object->setLow(low());
    object->setClose(close());
    object->setShare(share());
    object->setTurnover(turnover());
    return object;
}

}  // namespace kq
