/*
 * Decodes the reply to a watchlist upload from a zeroed, fixed-size copy of the head, so that a
 * short frame needs no bounds checks of its own.
 */
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"

#include "marketdata/messages/history/CustomBlkFrame.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <array>

namespace kq {

std::shared_ptr<VEZUploadCustomBlkResponse> VEZUploadCustomBlkResponse::objectWithData(ByteView frame) {
    if (frame.empty()) {
        return nullptr;
    }
    std::array<uint8_t, CustomBlkFrame::kHeadSize> head{};
    std::copy_n(frame.begin(), std::min(frame.size(), head.size()), head.begin());
    ByteReader reader(head);
    // Steps over the 4-byte length to the type at 4; the later skip of 4 moves from 6 to the
    // passport at 10.
    reader.skip(4);
    if (reader.readInt16() != kType) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZUploadCustomBlkResponse>(head);
    reader.skip(4);
    reply->m_usePassport = reader.readOptionalFixedText(CustomBlkFrame::kPassportWidth, TextEncoding::UTF8);
    return reply;
}

}  // namespace kq
