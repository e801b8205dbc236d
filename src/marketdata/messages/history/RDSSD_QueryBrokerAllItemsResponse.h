#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"

namespace kq {

// Today's broker turnover ranking (reply 12111): an int16 count, then that many 20-byte records.
class RDSSD_QueryBrokerAllItemsResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryBrokerAllItemsResponse";
    static constexpr size_t kHeadSize = 8;

    using Items = std::vector<std::shared_ptr<RDSSD_QueryBrokerAllItems_Item>>;

    // Null under 8 bytes, for a count of 0 or less, and when the records after the count do not number
    // exactly the count (up to 19 spare bytes after the last one are allowed).
    static std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse> objectWithData(ByteView frame);

    const Items& items() const { return m_items; }
    void setItems(Items items) { m_items = std::move(items); }

    std::string description() const;

private:
    Items m_items;
};

}  // namespace kq
