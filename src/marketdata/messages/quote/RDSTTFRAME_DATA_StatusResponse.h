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

// The lead the trading-status pushes share: date int32 at 6, time uint16 at 10, ItemCode char[11] at 12;
// each push's own fields follow from 23. They are also the items-data replies of their data types, so
// the head's type is never tested: the callers pick the class by it.
class RDSTTFRAME_DATA_StatusResponse : public VEZBaseResponse {
public:
    static constexpr size_t kCodeSize = 11;

    int32_t date() const { return m_date; }
    void setDate(int32_t value) { m_date = value; }
    // The 16-bit wire time as sent; nothing interprets its unit.
    int32_t time() const { return m_time; }
    void setTime(int32_t value) { m_time = value; }
    const std::optional<std::string>& ItemCode() const { return m_ItemCode; }
    void setItemCode(std::optional<std::string> value) { m_ItemCode = std::move(value); }

protected:
    // A T made through the base parse with the lead read into it; `readFields(T&, ByteReader&)` then reads
    // what follows the code. Null for a frame under `frameSize` bytes; bytes past it are not read.
    template <class T, class ReadFields>
    static std::shared_ptr<T> objectWithStatusData(ByteView frame, size_t frameSize, ReadFields readFields) {
        if (frame.size() < frameSize) {
            return nullptr;
        }
        auto reply = VEZBaseResponse::objectWithData<T>(frame);
        if (!reply) {
            return nullptr;
        }
        ByteReader reader(frame.first(frameSize));
        reader.skip(kFrameHeadSize);
        reply->readLead(reader);
        readFields(*reply, reader);
        return reader.ok() ? reply : nullptr;
    }

private:
    void readLead(ByteReader& reader);

    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_ItemCode;
};

}  // namespace kq
