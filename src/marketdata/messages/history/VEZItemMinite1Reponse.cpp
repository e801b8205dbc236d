#include "marketdata/messages/history/VEZItemMinite1Reponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/MinuteRec.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

VEZItemMinite1Reponse::VEZItemMinite1Reponse() = default;
VEZItemMinite1Reponse::~VEZItemMinite1Reponse() = default;

std::shared_ptr<VEZItemMinite1Reponse> VEZItemMinite1Reponse::objectWithData(ByteView frame) {
    const Bytes header = PackedRecord::zeroFilled(frame, kHeaderSize);
    ByteReader reader(header);
    reader.skip(4);
    if (reader.readInt16() != kReplyType) {
        return nullptr;
    }
    reader.skip(kStateOffset - reader.position());
    const int32_t state = reader.readInt32();
    reader.skip(kCountOffset - reader.position());
    const int32_t count = reader.readInt32();
    if (!HistoryWire::holds(frame, kHeaderSize, count, MinuteRec::kRecordSize)) {
        return nullptr;
    }
    MinuteRecs recs;
    if (count > 0) {
        recs.reserve(static_cast<size_t>(count));
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            recs.push_back(MinuteRec::objectWithData(
                frame.subspan(kHeaderSize + i * MinuteRec::kRecordSize, MinuteRec::kRecordSize)));
        }
    }
    auto reply = std::make_shared<VEZItemMinite1Reponse>();
    reply->m_responseState = state;
    reply->m_minute_recs = std::move(recs);
    return reply;
}

}  // namespace kq
