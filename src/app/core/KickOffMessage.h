#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The text of the warning shown when the market-data server throws the user out because the same account
// logged in elsewhere. The kick-off record travels as the notification's "info": the 380 bytes of the
// server's record (binary, or an array of byte values), two guest records after an int and a short; the
// first guest's 20-byte terminal type names where the account logged in.
class KickOffMessage {
public:
    static constexpr std::string_view kInfoKey = "info";
    static constexpr size_t kRecordSize = 380;
    // int, short, then the first guest: texts of 30 and 64 bytes and a short before the terminal type.
    static constexpr size_t kTerminalTypeOffset = 4 + 2 + 30 + 64 + 2;
    static constexpr size_t kTerminalTypeSize = 20;

    static constexpr std::string_view kEnglishMessageKey =
        "行情服务器连接中断！原因是：该行情用户在别的地方登录";
    static constexpr std::string_view kMessageFormatKey = "行情服务器连接中断！原因是：该行情用户在%@端登录";
    static constexpr std::string_view kOtherTerminalKey = "其他终";

    // The terminal type of the notification's user info: UTF-8 up to the first zero byte or the field's end;
    // nothing without a record, or when the text is not UTF-8.
    static std::optional<std::string> terminalType(const nlohmann::json& userInfo);
    // The terminal's name in the message (localized where it is a word).
    static std::string terminalName(const std::optional<std::string>& type);
    // The whole message in the interface language `lang` (AppSetting's numbering: 3 is English).
    static std::string message(const nlohmann::json& userInfo, uint64_t lang);
};

}  // namespace kq
