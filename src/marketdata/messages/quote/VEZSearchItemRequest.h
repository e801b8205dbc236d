#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Item ticks (search type 0: 15069 answered by 15070), item search (1: 15004 by 15005) and extended item
// search (2: 15037 by 15038), as the developer console asks for them. The servers have agreed no body for
// these requests, so toData() packs nothing and writing one sends nothing. The search server does not take
// the log-in's session: a new request carries a fixed session id of its own, a setting.
class VEZSearchItemRequest : public VEZBaseRequest {
public:
    static constexpr std::string_view kDefaultFixedSessionID = "90817263";
    static constexpr int64_t kSearchTicks = 0;
    static constexpr int64_t kSearchBaseInfo = 1;
    static constexpr int64_t kSearchBaseInfoExt = 2;
    static constexpr int16_t kTypeSearchBaseInfoExt = 15037;

    VEZSearchItemRequest();

    // The session id new requests carry ("90817263" unless configured otherwise).
    static std::string fixedSessionID();
    static void setFixedSessionID(std::string sessionID);

    int64_t searchType() const { return m_searchType; }
    // Also sets the message and reply types for 0, 1 and 2; any other value leaves them as they were.
    void setSearchType(int64_t searchType);
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int16_t maxRet() const { return m_maxRet; }
    void setMaxRet(int16_t maxRet) { m_maxRet = maxRet; }
    const std::string& groups() const { return m_groups; }
    void setGroups(std::string groups) { m_groups = std::move(groups); }

    // Empty: no body is agreed.
    Bytes toData() const override;

private:
    int64_t m_searchType = kSearchTicks;
    std::string m_itemCode;
    int16_t m_maxRet = 0;
    std::string m_groups;
};

}  // namespace kq
