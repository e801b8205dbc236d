#include "marketdata/messages/history/TickVerify.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace kq {

TickVerify TickVerify::read(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kSize);
    ByteReader reader(record);
    TickVerify verify;
    verify.date = reader.readInt32();
    verify.ver = reader.readUInt8();
    verify.startID = reader.readInt32();
    verify.endID = reader.readInt32();
    verify.tickSize = reader.readInt32();
    verify.firstTickTime = reader.readUInt16();
    verify.firstTickPrice = reader.readFloat();
    verify.lastTickTime = reader.readUInt16();
    verify.lastTickPrice = reader.readFloat();
    return verify;
}

void TickVerify::write(ByteWriter& writer) const {
    writer.writeInt32(date);
    writer.writeUInt8(ver);
    writer.writeInt32(startID);
    writer.writeInt32(endID);
    writer.writeInt32(tickSize);
    writer.writeUInt16(firstTickTime);
    writer.writeFloat(firstTickPrice);
    writer.writeUInt16(lastTickTime);
    writer.writeFloat(lastTickPrice);
}

}  // namespace kq
