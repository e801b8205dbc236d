/*
 * Decodes the extended index frame shared by index-data and member-count messages, copying the
 * values in wire order into a base-built reply.
 */
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"

#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kIndexCodeOffset = 6;
constexpr size_t kIndexCodeSize = 11;

}  // namespace

std::shared_ptr<RESPONSEIndexDataExt> RESPONSEIndexDataExt::objectWithData(ByteView frame) {
    if (frame.size() < kSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RESPONSEIndexDataExt>(frame);
    if (!reply) {
        return nullptr;
    }
    // Limiting the view to 65 bytes keeps the reads off any trailing data: 6 + 11 + 7 × 4 + 5 × 4
    // = 65.
    ByteReader reader(frame.first(kSize));
    reader.skip(kIndexCodeOffset);
    // Undecodable text becomes an empty code, so a caller matching replies by code must expect
    // one.
    reply->setItemCode(reader.readOptionalFixedText(kIndexCodeSize, TextEncoding::UTF8).value_or(""));
    reply->setFshiying(reader.readFloat());
    reply->setFliangbi(reader.readFloat());
    reply->setFhuanshou(reader.readFloat());
    reply->setFshiziall(reader.readFloat());
    reply->setFshijinglv(reader.readFloat());
    reply->setFWeibi(reader.readFloat());
    reply->setFweicha(reader.readFloat());
    reply->setNzongbi(reader.readInt32());
    reply->setNmembernum(reader.readInt32());
    reply->setNShangzhang(reader.readInt32());
    reply->setNPingPan(reader.readInt32());
    reply->setNXiadie(reader.readInt32());
    // A failed read discards the partly filled reply.
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
