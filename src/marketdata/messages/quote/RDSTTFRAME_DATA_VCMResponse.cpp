#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"

#include "platform/ByteReader.h"

namespace kq {

namespace {

constexpr size_t kHeadSize = 6;
constexpr size_t kCodeSize = 11;

}  // namespace

std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> RDSTTFRAME_DATA_VCMResponse::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_VCMResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kHeadSize);
    reply->setDate(reader.readInt32());
    reply->setTime(reader.readUInt16());
    reply->setItemCode(reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8));
    reply->setCFlag(static_cast<char>(reader.readInt8()));
    reply->setCTrigger(static_cast<char>(reader.readInt8()));
    reply->setLStartTime(reader.readInt32());
    reply->setLEndTime(reader.readInt32());
    reply->setFRefPrice(reader.readFloat());
    reply->setFLowerPrice(reader.readFloat());
    reply->setFUpperPrice(reader.readFloat());
    return reader.ok() ? reply : nullptr;
}

}  // namespace kq
