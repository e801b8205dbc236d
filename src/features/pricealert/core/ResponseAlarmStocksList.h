#pragma once

#include "http/Response.h"

#include <string>

namespace kq {

// The reply to the list of the user's server alerts: the user, the check code to send back next time and the
// list as received (the client does not read its elements).
class ResponseAlarmStocksList : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& m_uid() const { return m_uidValue; }
    const std::string& m_chk_code() const { return m_chkCodeValue; }
    // An array, empty unless "list" was one.
    const nlohmann::json& m_items() const { return m_itemsValue; }

    // A text member of "data": a missing member, null or any other kind than text is the empty text.
    static std::string textOf(const nlohmann::json& data, const char* key);

private:
    std::string m_uidValue;
    std::string m_chkCodeValue;
    nlohmann::json m_itemsValue = nlohmann::json::array();
};

}  // namespace kq
