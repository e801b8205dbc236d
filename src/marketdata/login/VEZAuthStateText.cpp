/*
 * Maps numeric market-data codes to Chinese texts that LocalizedString looks up, with a general
 * text for codes outside the known ones.
 */
#include "marketdata/login/VEZAuthStateText.h"

#include "platform/Bundle.h"

#include <string_view>

namespace kq {

std::string VEZAuthStateText(int32_t code) {
    static constexpr std::string_view kTexts[] = {
        "行情认证通过",
        "错误的行情协议版本",
        "错误的行情用户类型",
        "用户没有开通点击报价服务",
        "行情账户或行情密码错误",
        "行情认证服务器不可用",
        "不能连接行情服务器",
        "行情账户已到期",
        "行情数据库错误",
        "没有订阅相关行情服务",
        "行情限定为 大陆ip使用, 不是大陆ip.",
        "行情账户登录被拒绝",
    };
    // This must precede the indexing: it keeps -code within 0 to 11, the table's range. Code -4,
    // for example, picks the fifth entry.
    if (code > 0 || code < -11) {
        return LocalizedString("未知的行情错误类型");
    }
    return LocalizedString(kTexts[-code]);
}

std::string VEZLogoutReasonText(int32_t code) {
    switch (code) {
    case 0:
        return LocalizedString("该行情用户在别的地方登录");
    case 1:
        return LocalizedString("行情用户服务到期或欠费");
    default:
        return LocalizedString("行情用户未知的原因");
    }
}

}  // namespace kq
