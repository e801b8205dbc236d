#pragma once

#include "http/RequestBindBroker.h"
#include "http/ResponseBindBroker.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppUser;

// Binds each real broker trade account the user logs in to, once per run, to the passport user, so that the
// packages the broker grants become the passport user's; offers to move a binding another passport user
// holds. The sent binding keys ("<org>.<account>") live for the run only. Main thread only; the requests
// go out through `Actions::send`, which answers on the main queue.
class KQTradeAccountBinding {
public:
    static constexpr std::string_view kType = "trade";
    static constexpr std::string_view kMarket = "E";
    static constexpr std::string_view kQuestionKey = "Trade_Bind_has_bound_ever";
    static constexpr std::string_view kMovedKey = "重新绑定成功";
    static constexpr std::string_view kMoveFailedKey = "重新绑定失败";
    static constexpr int32_t kResultSuccess = 1;
    // Results of the market-data link's relation setting that leave the sent keys as they are.
    static constexpr int32_t kRelationRefused = 2;
    static constexpr int32_t kRelationNotNeeded = -4;

    using Reply = std::shared_ptr<ResponseBindBroker>;
    struct Actions {
        // Posts off the main thread; `done` runs on the main queue with the reply (never null).
        std::function<void(const RequestBindBroker& request, std::function<void(Reply)> done)> send;
        // Asks the question with its two buttons and waits; true for the first.
        std::function<bool(const std::string& text, const std::string& title, const std::string& first,
                           const std::string& second)>
            ask;
        std::function<void(const std::string& text)> showSuccess;
        std::function<void(const std::string& text)> showError;
        // Drops the market-data link so that its automatic re-login brings the new rights.
        std::function<void()> reconnectMarketData;
    };

    explicit KQTradeAccountBinding(Actions actions) : m_actions(std::move(actions)) {}

    // The key of the current trade account when the user may bind it: nothing for a missing value, a broker
    // account without a mobile number, the signed-in account itself or a broker's edition.
    static std::optional<std::string> bindingKeyFor(const AppUser& user);
    // The 32 lower-case hexadecimal digits of MD5("<org in lower case>.<account>").
    static std::string tokenFor(const std::string& org, const std::string& account);

    // Binds the user's current trade account unless it was bound in this run; true when a request went out.
    bool relationUAPIDAndTradeAccount(AppUser& user);
    void didBindSuccess(const ResponseBindBroker& reply, AppUser& user);
    // A relation-setting reply of the market-data link.
    void relationSettingReply(int32_t result, const AppUser& user);

    const std::vector<std::string>& bindBrokerArray() const { return m_bindBrokerArray; }

private:
    void bindFailed(const RequestBindBroker& request, const ResponseBindBroker& reply,
                    const std::string& uapid);
    void removeLastKey();

    Actions m_actions;
    std::vector<std::string> m_bindBrokerArray;
    // Replies queued for this object check it is still there.
    std::shared_ptr<KQTradeAccountBinding*> m_self = std::make_shared<KQTradeAccountBinding*>(this);
};

}  // namespace kq
