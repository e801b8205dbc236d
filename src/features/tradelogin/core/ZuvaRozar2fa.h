#pragma once

#include "features/tradelogin/core/DoubleAuthentication.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class ReqLogin;
class TradeProxy;
class UserTradeAccountInfor;

// The ZuvaRozar two-factor panel's rules: the delivery channels and addresses the login reply lists, the code
// request over the chosen one, and the login sent again with the code and the code request's serial number.
// Texts come back localized.
class ZuvaRozar2fa {
public:
    // The code's countdown is always this long, whatever interval the back office names.
    static constexpr int kCountdown = 60;
    static constexpr int kChannelMobile = 0;
    static constexpr int kChannelEmail = 1;

    static constexpr std::string_view kTextNoSession = "未登录交易账户";
    static constexpr std::string_view kTextGetCodeFirst = "请获取验证码";

    struct Channels {
        std::vector<std::string> arrType;   // distinct channel names, in order of first appearance
        std::vector<std::string> arrPhone;  // mobile addresses, duplicates kept
        std::vector<std::string> arrEmail;  // e-mail addresses, duplicates kept
        int32_t EMcur = kChannelMobile;
    };

    static std::string mobileName();
    static std::string emailName();
    static bool isPhone(std::string_view text);
    static bool isEmail(std::string_view text);

    // The lists of the session's stored login reply. The reply's rows take the display names in place, so a
    // second panel on the same session sorts them the same way.
    static Channels channelsOf(const std::shared_ptr<TradeProxy>& session);
    // The addresses listed for the channel: mobile, e-mail, or none for any other.
    static const std::vector<std::string>& addressesOf(const Channels& channels, int32_t EMcur);

    // Asks for a code over the channel shown (`channelTitle`) to `address`. `done` runs on the main queue
    // with whether the back office sent it and, when not, its message. False when nothing could be sent (no
    // session; `done` is not called); a link already down answers at once with its text.
    using CodeCompletion = std::function<void(bool sent, std::string message)>;
    static bool requestCode(const std::shared_ptr<TradeProxy>& session,
                            const std::shared_ptr<UserTradeAccountInfor>& account,
                            const std::string& channelTitle, const std::string& address, CodeCompletion done);

    // The login to send again with the code (main thread), in the language of `setting` when the session
    // holds none back; null with the prompt when none can go: no code asked for on this session yet.
    struct Prepared {
        std::shared_ptr<ReqLogin> request;
        std::optional<std::string> prompt;
    };
    static Prepared prepareLogin(const std::shared_ptr<TradeProxy>& session,
                                 const std::shared_ptr<UserTradeAccountInfor>& account,
                                 const std::string& code, int32_t EMcur, const std::string& addressTitle,
                                 const AppSetting& setting);
    // Sends it; `done` runs on the main queue with the outcome.
    static void sendLogin(const std::shared_ptr<TradeProxy>& session,
                          const std::shared_ptr<ReqLogin>& request, DoubleAuthentication::OutcomeDone done);
};

}  // namespace kq
