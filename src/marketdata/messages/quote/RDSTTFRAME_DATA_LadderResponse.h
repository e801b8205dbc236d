#pragma once

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <memory>

namespace kq {

// An order-book push whose body is one packed `Ladder` record, kept whole so the quote model copies it as
// one block. The record opens with the item lead (date, time, code), which the accessors give decoded.
// `Reply` names the push.
template <class Reply, class Ladder>
class RDSTTFRAME_DATA_LadderResponse : public VEZ_TTFRAME_DATA_ItemResponse {
public:
    static constexpr size_t kFrameSize = kFrameHeadSize + Ladder::kSize;

    // Null for a frame shorter than kFrameSize; the type is not tested. Bytes past the form are ignored.
    static std::shared_ptr<Reply> objectWithData(ByteView frame) {
        if (frame.size() < kFrameSize) {
            return nullptr;
        }
        auto reply = VEZBaseResponse::objectWithData<Reply>(frame);
        if (!reply) {
            return nullptr;
        }
        ByteReader reader(frame.subspan(kFrameHeadSize));
        Ladder::readInto(reader, reply->m_item);
        if (!reader.ok()) {
            return nullptr;
        }
        reply->setDate(reply->m_item.date);
        reply->setTime(reply->m_item.time);
        ByteReader code(reply->m_item.ItemCode);
        reply->setItemCode(code.readOptionalFixedText(Ladder::kCodeSize, TextEncoding::UTF8));
        return reply;
    }

    // The packed body as received; lives as long as the object.
    const Ladder& getItem() const { return m_item; }

private:
    Ladder m_item;
};

}  // namespace kq
