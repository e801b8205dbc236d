#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The depth panel's side of the click-quote allowance, which the broker's click-quote server keeps per
// broker account ("org.account"): when to ask for the remaining count, one request at a time, what the
// click-to-quote button's tool tip says after a reply, and what a click quote's answer leads to. The count
// always comes from the server; nothing here counts down. Main thread.
class ClickQuoteAllowance {
public:
    static constexpr std::string_view kRemainingKey = "Trade_shengyu";

    // "org.account", the name the click-quote server knows the account by.
    static std::string accountKey(std::string_view org, std::string_view account);
    // Whether `key` names an account of `org`: its organisation part, before the first point, is `org`
    // itself (a code that merely occurs in the key is another broker's).
    static bool keyBelongsToOrg(std::string_view key, std::string_view org);
    // The tool tip for a remaining count: the localized "Trade_shengyu", the count and "次".
    static std::string remainingText(int32_t count);

    struct Context {
        int64_t hkAuthority = 2;
        std::optional<std::string> tradeAccount;
        std::optional<std::string> tradeOrg;
        // The organisation's trade account is known and logged in.
        bool tradeLoggedIn = false;
    };
    // The key to ask about, or nothing: a real-time Hong Kong user has no allowance, and there is nothing to
    // ask without a current broker account that is logged in.
    static std::optional<std::string> remainKeyFor(const Context& context);

    // False while a request is outstanding: the caller sends nothing.
    bool beginRemainRequest();
    bool isRequesting() const { return m_requesting; }

    struct Tooltip {
        enum class Kind { Count, Error, Clear };
        Kind kind = Kind::Clear;
        std::string text;
    };
    // The reply (the count, or nothing with the service's error text) for `key`; a reply for a broker that is
    // no longer current clears the tool tip.
    Tooltip finishRemainRequest(std::string_view key, const std::optional<std::string>& currentOrg,
                                std::optional<int32_t> count, const std::string& error);

    // What a click quote's answer leads to. The quote is shown whenever it came; the count left is shown with
    // it (also 0: that quote was the last one paid for); the broker's alert is raised when the server had
    // nothing left to give; without a count the error prompt names the cause.
    struct ClickOutcome {
        bool showReport = false;
        std::optional<int32_t> remaining;
        bool alert = false;
        std::optional<std::string> error;
    };
    ClickOutcome finishClick(bool hasReport, std::optional<int32_t> count, const std::string& error);

    int32_t numberOfClickOn() const { return m_numberOfClickOn; }

private:
    bool m_requesting = false;
    int32_t m_numberOfClickOn = 0;
};

}  // namespace kq
