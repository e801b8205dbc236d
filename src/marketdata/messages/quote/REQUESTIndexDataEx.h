#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Extended data of one index, 17 bytes: head and the code in 11 bytes. Kind 0 (index data) goes as 13001
// and is answered by 13002; kind 1 (member counts) as 13004, answered by 13005.
class REQUESTIndexDataEx : public VEZBaseRequest {
public:
    static constexpr int32_t kIndexTypeIndexData = 0;
    static constexpr int32_t kIndexTypeElementData = 1;
    static constexpr int16_t kIndexDataType = 13001;
    static constexpr int16_t kIndexDataResponseType = 13002;
    static constexpr int16_t kElementDataType = 13004;
    static constexpr int16_t kElementDataResponseType = 13005;
    static constexpr size_t kSize = 17;
    static constexpr size_t kItemCodeSize = 11;

    explicit REQUESTIndexDataEx(int32_t indexType = kIndexTypeIndexData);
    // A request of kind `indexType` for `itemCode` (the transport's shortcut for an index's report).
    static std::shared_ptr<REQUESTIndexDataEx> requestWithIndexType(int32_t indexType, std::string itemCode);

    int32_t indexType() const { return m_indexType; }
    // 0 and 1 also set the message and reply types; any other kind leaves them as they are.
    void setIndexType(int32_t indexType);
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

    Bytes toData() const override;

private:
    int32_t m_indexType = kIndexTypeIndexData;
    std::string m_itemCode;
};

}  // namespace kq
