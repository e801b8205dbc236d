#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/IndexContribution.h"

namespace kq {

// The members of one index with their contributions (12123): head, char[11] UTF-8 index code, int16
// member count N, then N 19-byte IndexContribution records.
class VEZ_QueryIndexContribution_Ext_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_QueryIndexContribution_Ext_Response";
    static constexpr int16_t kType = 12123;
    static constexpr size_t kFixedSize = 19;

    // Null for another type, a frame without its count, or one too short for the members it counts.
    static std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response> objectWithData(ByteView frame);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // The members in frame order.
    const std::vector<std::shared_ptr<IndexContribution>>& contributions() const { return m_contributions; }
    void setContributions(std::vector<std::shared_ptr<IndexContribution>> contributions) {
        m_contributions = std::move(contributions);
    }

private:
    std::optional<std::string> m_itemCode;
    std::vector<std::shared_ptr<IndexContribution>> m_contributions;
};

}  // namespace kq
