#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Base information of one security (31013, answered by 31014), 19 bytes: head, the code in char[11] (cut at
// 11 bytes without a terminator when longer), int16 lang.
class VEZItemBaseInfoRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 31013;
    static constexpr int16_t kResponseType = 31014;
    static constexpr size_t kFrameSize = 19;
    static constexpr size_t kItemCodeSize = 11;

    VEZItemBaseInfoRequest();

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

    Bytes toData() const override;

private:
    std::string m_itemCode;
};

}  // namespace kq
