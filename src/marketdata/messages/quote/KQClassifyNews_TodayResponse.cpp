/*
 * Turns frames into a list of headlines along two paths that share KQMSG's record reader. The
 * static reader builds a new reply from a single pushed record, while appendData adds one packet's
 * records to a reply that already exists and passes the packet's finished byte on through
 * setFinished.
 */
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"

#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<KQClassifyNews_TodayResponse> KQClassifyNews_TodayResponse::objectWithData(ByteView frame) {
    if (frame.size() < kPushRecordOffset) {
        return nullptr;
    }
    ByteReader reader(frame);
    const int32_t length = reader.readInt32();
    const int16_t type = reader.readInt16();
    if (type != kType || length < 0 || static_cast<size_t>(length) != frame.size()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<KQClassifyNews_TodayResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    size_t offset = kPushRecordOffset;
    if (auto record = KQMSG::objectWithData(frame, &offset)) {
        reply->m_msgs.push_back(std::move(record));
    }
    return reply;
}

bool KQClassifyNews_TodayResponse::appendData(ByteView frame) {
    if (frame.size() < kPacketHeadSize) {
        return false;
    }
    ByteReader reader(frame);
    reader.skip(4);
    if (reader.readInt16() != kPackagedType) {
        return false;
    }
    // The length and type leave the reader at 6, so this skips 4 bytes to the count at 10.
    reader.skip(kPacketCountOffset - reader.position());
    const int32_t count = reader.readInt32();
    setFinished(reader.readUInt8() != 0);
    size_t offset = kPacketHeadSize;
    for (int32_t i = 0; i < count; ++i) {
        KQMSG::Outcome outcome;
        auto record = KQMSG::objectWithData(frame, &offset, &outcome);
        if (outcome == KQMSG::Outcome::Malformed) {
            break;
        }
        // A skipped record is null but has moved the offset, so the loop goes on with the next
        // one.
        if (record) {
            m_msgs.push_back(std::move(record));
        }
    }
    return true;
}

}  // namespace kq
