#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Group data of one market group (10003), 11 bytes: head, the group letter, int32 data kind. Request type 0
// asks for the group's code and date (data kind 0, answered by 10004), request type 1 for a snapshot of every
// security of the group (data kind 2, answered by 10000).
class VEZGroupDataRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10003;
    static constexpr int16_t kPlainResponseType = 10004;
    static constexpr int16_t kSnapShotResponseType = 10000;
    static constexpr int64_t kRequestPlain = 0;
    static constexpr int64_t kRequestSnapShot = 1;
    static constexpr int32_t kPlainDataType = 0;
    static constexpr int32_t kSnapShotDataType = 2;
    static constexpr size_t kFrameSize = 11;

    VEZGroupDataRequest();

    int64_t requestType() const { return m_requestType; }
    // Also sets the message type, reply type and data kind for 0 and 1; other values change nothing else.
    void setRequestType(int64_t requestType);
    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string groupCode) { m_groupCode = std::move(groupCode); }
    int32_t dataType() const { return m_dataType; }
    void setDataType(int32_t dataType) { m_dataType = dataType; }

    Bytes toData() const override;

private:
    int64_t m_requestType = kRequestPlain;
    std::string m_groupCode;
    int32_t m_dataType = kPlainDataType;
};

}  // namespace kq
