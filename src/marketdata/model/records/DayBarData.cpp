/*
 * Builds daily bars from two binary layouts, prints them, and writes and restores them through a
 * keyed coder. Both factories read strictly front to back, so the order of the setter calls is the
 * record layout. Encoding and decoding use the same key and the same width for each field, and
 * have to change together.
 */
#include "marketdata/model/records/DayBarData.h"

#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

std::shared_ptr<DayBarData> DayBarData::objectWithData(ByteView data) {
    // Padding comes first, so this factory yields a bar even from short data: with 20 bytes given,
    // volume and amount read as 0.
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto bar = std::make_shared<DayBarData>();
    bar->setDate(reader.readInt32());
    bar->setOpen(reader.readFloat());
    bar->setHigh(reader.readFloat());
    bar->setLow(reader.readFloat());
    bar->setClose(reader.readFloat());
    bar->setShare(reader.readFloat());
    bar->setTurnover(reader.readFloat());
    return bar;
}

std::shared_ptr<DayBarData> DayBarData::objectWithStruct(ByteView element) {
    if (element.size() < kMinuteElementSize) {
        return nullptr;
    }
    ByteReader reader(element);
    // Steps over the two time bytes; open starts at offset 2, and the six fields from there fill
    // the 26 bytes.
    reader.skip(2);
    auto bar = std::make_shared<DayBarData>();
    bar->setOpen(reader.readFloat());
    bar->setHigh(reader.readFloat());
    bar->setLow(reader.readFloat());
    bar->setClose(reader.readFloat());
    // An int32 here, where the daily record holds a float; the double member keeps it exactly.
    bar->setShare(reader.readInt32());
    bar->setTurnover(reader.readFloat());
    return bar;
}

std::string DayBarData::description() const {
    std::string text = std::to_string(m_date) + " ";
    const double values[] = {m_open, m_high, m_low, m_close, m_share, m_turnover};
    for (const double value : values) {
        text += FloatText::fixed(value, 2) + " ";
    }
    return text;
}

void DayBarData::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_date, kKeyDate);
    coder.encodeFloat(m_open, kKeyOpen);
    coder.encodeFloat(m_high, kKeyHigh);
    coder.encodeFloat(m_low, kKeyLow);
    coder.encodeFloat(m_close, kKeyClose);
    coder.encodeDouble(m_share, kKeyShare);
    coder.encodeDouble(m_turnover, kKeyTurnover);
}

bool DayBarData::initWithCoder(const KeyedUnarchiver& coder) {
    m_date = coder.decodeInt32(kKeyDate);
    m_open = coder.decodeFloat(kKeyOpen);
    m_high = coder.decodeFloat(kKeyHigh);
    m_low = coder.decodeFloat(kKeyLow);
    m_close = coder.decodeFloat(kKeyClose);
    m_share = coder.decodeDouble(kKeyShare);
    m_turnover = coder.decodeDouble(kKeyTurnover);
    return true;
}

}  // namespace kq
