#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"

#include "platform/ByteReader.h"

namespace kq {

namespace {

constexpr size_t kHeadSize = 6;
constexpr size_t kCodeSize = 11;

}  // namespace

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(
    ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_NIGHTTRADEResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kHeadSize);
    reply->setDate(reader.readInt32());
    reply->setTime(reader.readUInt16());
    reply->setItemCode(reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8));
    reply->setFPreClose(reader.readFloat());
    reply->setFOpen(reader.readFloat());
    reply->setFHigh(reader.readFloat());
    reply->setFLow(reader.readFloat());
    reply->setFOI(reader.readFloat());
    reply->setFTurnover(reader.readFloat());
    reply->setNTickCount(reader.readInt32());
    return reader.ok() ? reply : nullptr;
}

}  // namespace kq
