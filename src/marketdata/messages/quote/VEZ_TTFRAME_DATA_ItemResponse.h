#pragma once

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kq {

// The quote pushes that lead with the security they update: date int32 at 6, time int32 at 10, code
// char[11] at 14; each push's own fields follow from 25.
class VEZ_TTFRAME_DATA_ItemResponse : public VEZBaseResponse {
public:
    static constexpr size_t kCodeSize = 11;

    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }

    // "日期%i 时间%i 代码%@" of date, time and code.
    std::string description() const;

protected:
    // A T made through the base parse with date, time and code read into it; `readFields(T&, ByteReader&)`
    // then reads what follows the code. Null when a read runs past the frame; bytes past the fields are
    // ignored. Size and type are the caller's to test.
    template <class T, class ReadFields>
    static std::shared_ptr<T> objectWithItemData(ByteView frame, ReadFields readFields) {
        auto reply = VEZBaseResponse::objectWithData<T>(frame);
        if (!reply) {
            return nullptr;
        }
        ByteReader reader(frame.subspan(kFrameHeadSize));
        reply->readItem(reader);
        readFields(*reply, reader);
        if (!reader.ok()) {
            return nullptr;
        }
        return reply;
    }

    // False when the head's length field is negative or promises more than the frame holds.
    static bool holdsHeadLength(ByteView frame);

private:
    void readItem(ByteReader& reader);

    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
};

}  // namespace kq
