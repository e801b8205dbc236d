#pragma once

#include "http/Response.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// The reply of RequestUserAllPower: the base result and message, and "data" → "list", one item per package
// or offer. The list goes to the caller as it came; nothing here interprets it.
class ResponseUserAllPower : public Response {
public:
    // One package or offer. Texts are "" when the key is absent, null or empty; numbers 0 when absent or
    // null.
    struct Item {
        std::string chinaUser;
        std::string activityTitle;
        std::string expiryDate;
        // The mainland-user text follows the code of package 30200.
        std::string packageCode;
        std::string packageName;
        std::string buttonName;
        std::string resourcetype;
        std::string jumpUrl;
        int32_t activityDays = 0;
        int32_t activityExpiryDays = 0;
        int32_t activityType = 0;
        std::string timeStart;
        std::string timeExpiry;
        std::string resourceUrl;
        std::string activityDate;
    };

    static constexpr std::string_view kChinaUserPackageCode = "30200";

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::vector<Item>& listArr() const { return m_listArr; }

private:
    static Item itemWithDic(const nlohmann::json& dic);

    std::vector<Item> m_listArr;
};

}  // namespace kq
