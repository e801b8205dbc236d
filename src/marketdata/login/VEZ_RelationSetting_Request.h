#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Relates or unrelates a trade account and a user id, 30084, answered by 30085. Record, 84 bytes: int32
// length, int16 type, int32 the session id's number, int16 operate, int16 relative type, relative id (30,
// UTF-8), user id (30, UTF-8), the terminal kind "MAC" (10).
class VEZ_RelationSetting_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 30084;
    static constexpr int16_t kResponseType = 30085;
    static constexpr size_t kRecordSize = 84;

    VEZ_RelationSetting_Request();
    static std::shared_ptr<VEZ_RelationSetting_Request>
    requestWithOperate(int16_t operate, std::string relativeID, std::string userID);

    int16_t operate() const { return m_operate; }
    void setOperate(int16_t value) { m_operate = value; }
    int16_t relativeType() const { return m_relativeType; }
    void setRelativeType(int16_t value) { m_relativeType = value; }
    const std::string& relativeID() const { return m_relativeID; }
    void setRelativeID(std::string value) { m_relativeID = std::move(value); }
    const std::string& userID() const { return m_userID; }
    void setUserID(std::string value) { m_userID = std::move(value); }

    Bytes toData() const override;

private:
    int16_t m_operate = 0;
    int16_t m_relativeType = 0;
    std::string m_relativeID;
    std::string m_userID;
};

}  // namespace kq
