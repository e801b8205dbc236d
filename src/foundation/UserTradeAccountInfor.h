#pragma once

#include <string>

namespace kq {

// One broker account logged in for trading. The user record only keeps these per organisation code; the
// trade messages give them their fields.
class UserTradeAccountInfor {
public:
    // Logged in to the broker's trade server.
    bool isTradeLogin() const { return m_BTradeLogin; }
    void setBTradeLogin(bool value) { m_BTradeLogin = value; }
    // The broker's session token for its own web pages; never logged.
    const std::string& userToken() const { return m_userToken; }
    void setUserToken(std::string value) { m_userToken = std::move(value); }

private:
    bool m_BTradeLogin = false;
    std::string m_userToken;
};

}  // namespace kq
