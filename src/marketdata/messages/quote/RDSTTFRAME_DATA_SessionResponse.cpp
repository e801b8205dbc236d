#include "marketdata/messages/quote/RDSTTFRAME_DATA_SessionResponse.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

namespace {

constexpr size_t kHeadSize = 6;
constexpr size_t kCodeSize = 11;

}  // namespace

bool RDSTTFRAME_DATA_SessionResponse::readSession(ByteView frame) {
    ByteReader reader(frame.first(std::min(frame.size(), kFrameSize)));
    reader.skip(kHeadSize);
    setDate(reader.readInt32());
    setTime(reader.readUInt16());
    setItemCode(reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8));
    setCFlag(static_cast<char>(reader.readInt8()));
    setCTrigger(static_cast<char>(reader.readInt8()));
    setFRefPrice(reader.readFloat());
    setFLowerPrice(reader.readFloat());
    setFUpperPrice(reader.readFloat());
    setCOIDirection(static_cast<char>(reader.readInt8()));
    setDOIQuantity(reader.readDouble());
    return reader.ok();
}

}  // namespace kq
