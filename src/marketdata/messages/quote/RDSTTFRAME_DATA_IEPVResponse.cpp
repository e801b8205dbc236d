#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"

#include "platform/ByteReader.h"

namespace kq {

namespace {

constexpr size_t kHeadSize = 6;
constexpr size_t kCodeSize = 11;

}  // namespace

std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> RDSTTFRAME_DATA_IEPVResponse::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_IEPVResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kHeadSize);
    reply->setDate(reader.readInt32());
    reply->setTime(reader.readUInt16());
    reply->setItemCode(reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8));
    reply->setCTrigger(static_cast<char>(reader.readInt8()));
    reply->setFIEP(reader.readFloat());
    reply->setDIEV(reader.readDouble());
    return reader.ok() ? reply : nullptr;
}

}  // namespace kq
