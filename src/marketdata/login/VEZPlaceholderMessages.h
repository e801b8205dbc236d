#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The older log-in, terminal-report, user-action, version and password messages of the market-data protocol.
// The servers were never given a layout for them, so they stay off the wire: a request packs nothing (message
// type 1, no reply type) and a reply parses nothing. The developer console's per-message operations name
// them, and every answer they get therefore reaches their failure path. Kept together here because they
// differ only in name.
class VEZPlaceholderRequest : public VEZBaseRequest {
public:
    VEZPlaceholderRequest() { setType(1); }
    Bytes toData() const override { return {}; }
};

class VEZPlaceholderResponse : public VEZBaseResponse {
public:
    // Nothing, whatever the data.
    static std::shared_ptr<VEZBaseResponse> objectWithData(ByteView) { return nullptr; }
    std::string description() const { return {}; }
};

class VEZTerminalRequestLogInRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogInResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogInResponse";
};
class VEZTerminalRequestLogIn_PassRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogIn_PassResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogIn_PassResponse";
};
class VEZTerminalRequestLogIn_UAPRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogIn_UAPResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogIn_UAPResponse";
};
class VEZTerminalRequestLogIn_TradingRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogIn_TradingResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogIn_TradingResponse";
};
class VEZTerminalRequestLogIn_BMPRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogIn_BMPResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogIn_BMPResponse";
};
class VEZTerminalRequestLogInExt_ProxyRequest final : public VEZPlaceholderRequest {};
class VEZTerminalRequestLogInExt_ProxyResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZTerminalRequestLogInExt_ProxyResponse";
};
class VEZRequestLogInExt_BUARequest final : public VEZPlaceholderRequest {};
class VEZRequestLogInExt_BUAResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZRequestLogInExt_BUAResponse";
};
class VEZThirdPartyLoginRequest final : public VEZPlaceholderRequest {};
class VEZThirdPartyLoginResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZThirdPartyLoginResponse";
};
class VEZUserActionRequest final : public VEZPlaceholderRequest {};
class VEZUserActionResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZUserActionResponse";
};
class VEZAppLastVersionInfoRequest final : public VEZPlaceholderRequest {};
class VEZAppLastVersionInfoResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZAppLastVersionInfoResponse";
};
class VEZChgPasswordRequest final : public VEZPlaceholderRequest {};
class VEZChgPasswordResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZChgPasswordResponse";
};
// The terminal report has no members at all: message and reply type stay -1 and it packs to nothing.
class VEZReportTerminalInfosRequest final : public VEZBaseRequest {};
class VEZReportTerminalInfosResponse final : public VEZPlaceholderResponse {
public:
    static constexpr std::string_view kClassName = "VEZReportTerminalInfosResponse";
};

// A terminal log-in as a record; nothing creates it.
class VEZTerminalLogin final : public VEZBaseRequest {
public:
    const std::string& userName() const { return m_userName; }
    void setUserName(std::string value) { m_userName = std::move(value); }
    // Never logged.
    const std::string& userPass() const { return m_userPass; }
    void setUserPass(std::string value) { m_userPass = std::move(value); }
    const std::string& userType() const { return m_userType; }
    void setUserType(std::string value) { m_userType = std::move(value); }
    const std::string& terminal_ip() const { return m_terminal_ip; }
    void setTerminal_ip(std::string value) { m_terminal_ip = std::move(value); }
    double protocolVer() const { return m_protocolVer; }
    void setProtocolVer(double value) { m_protocolVer = value; }

private:
    std::string m_userName;
    std::string m_userPass;
    std::string m_userType;
    std::string m_terminal_ip;
    double m_protocolVer = 0;
};

}  // namespace kq
