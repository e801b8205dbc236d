/*
 * Turns one packed quote record into a snapshot object. The input is first brought to the full
 * record size with zeros, so a short input leaves the missing tail fields at 0 or empty. One
 * reader then walks the record front to back, which makes the order of the setter calls the wire
 * layout: swapping two of them shifts values between fields.
 */
#include "marketdata/model/records/ReportSnapShot.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

// Moves the reader on by five floats, 20 bytes; the four calls use up bytes 79 to 159.
std::vector<float> readLevels(ByteReader& reader) {
    std::vector<float> levels(ReportSnapShot::kLevels);
    for (float& level : levels) {
        level = reader.readFloat();
    }
    return levels;
}

}  // namespace

std::shared_ptr<ReportSnapShot> ReportSnapShot::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto snapshot = std::make_shared<ReportSnapShot>();
    snapshot->setDate(reader.readInt32());
    snapshot->setTime(reader.readInt32());
    snapshot->setItemCode(PackedRecord::fixedText(reader.readView(kCodeSize), TextEncoding::UTF8));
    snapshot->setItemName(PackedRecord::fixedText(reader.readView(kNameSize), TextEncoding::UTF8));
    snapshot->setPrvClose(reader.readFloat());
    snapshot->setOpen(reader.readFloat());
    snapshot->setHigh(reader.readFloat());
    snapshot->setLow(reader.readFloat());
    snapshot->setNominal(reader.readFloat());
    snapshot->setShare(reader.readFloat());
    snapshot->setTurnover(reader.readFloat());
    snapshot->setBuyPrice(readLevels(reader));
    snapshot->setBuyVolume(readLevels(reader));
    snapshot->setSellPrice(readLevels(reader));
    snapshot->setSellVolume(readLevels(reader));
    return snapshot;
}

}  // namespace kq
