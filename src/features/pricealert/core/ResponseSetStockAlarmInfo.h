#pragma once

#include "http/Response.h"

#include <string>

namespace kq {

// The reply to an alert update: the server's new check code.
class ResponseSetStockAlarmInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& m_chkCode() const { return m_chkCodeValue; }

private:
    std::string m_chkCodeValue;
};

}  // namespace kq
