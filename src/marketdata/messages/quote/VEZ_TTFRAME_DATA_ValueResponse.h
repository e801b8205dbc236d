#pragma once

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kq {

// One quote field of a security as a `Value`: the item head, then valType int16 at 25 and the value at 27.
// `Reply` names the push and its type (`Reply::kType`).
template <class Reply, class Value>
class VEZ_TTFRAME_DATA_ValueResponse : public VEZ_TTFRAME_DATA_ItemResponse {
public:
    static constexpr size_t kFrameSize = kFrameHeadSize + 2 * sizeof(int32_t) + kCodeSize + sizeof(int16_t) +
                                         sizeof(Value);

    // Null for a frame of another type than Reply::kType or one shorter than kFrameSize; bytes past the form
    // are ignored.
    static std::shared_ptr<Reply> objectWithData(ByteView frame) {
        if (frame.size() < kFrameSize) {
            return nullptr;
        }
        auto reply = objectWithItemData<Reply>(frame, [](Reply& value, ByteReader& reader) {
            value.setValType(reader.readInt16());
            value.setVal(reader.read<Value>());
        });
        if (!reply || reply->type() != Reply::kType) {
            return nullptr;
        }
        return reply;
    }

    // Which quote field the value updates (0 previous close … 10 volume ratio).
    int16_t valType() const { return m_valType; }
    void setValType(int16_t valType) { m_valType = valType; }
    Value val() const { return m_val; }
    void setVal(Value val) { m_val = val; }

private:
    int16_t m_valType = 0;
    Value m_val = 0;
};

}  // namespace kq
