#pragma once

#include "http/Response.h"

#include <string>
#include <vector>

namespace kq {

// One broker notification of the cloud API's list.
struct BrokerNotification {
    std::string notiID;
    std::string title;
    std::string brokerOrg;
    // Comma-separated, such as "Android,IOS,PC,WEB,MAC".
    std::string device;
    // "yyyy-MM-dd HH:mm:ss".
    std::string validateDateStart;
    std::string validateDateEnd;
    bool state = false;
    std::string content;

    // Fills the fields from the entries of the same JSON keys; an id arrives as text or as a number.
    static BrokerNotification fromJson(const nlohmann::json& dic);
};

// The broker-notification list of the cloud API: "data" is the list, in the server's order.
class ResponseBrokerNotifications : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::vector<BrokerNotification>& data() const { return m_data; }

private:
    std::vector<BrokerNotification> m_data;
};

}  // namespace kq
