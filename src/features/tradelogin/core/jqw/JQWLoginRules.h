#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The small rules of broker JQW's phone logins, free of any screen: saved phone accounts, the market-data
// account as sent, the order of the input checks, the site picker's index rule and the visitor's setting.
class JQWLoginRules {
public:
    static constexpr std::string_view kOrg = "JQW";
    // KQAppAccount types: phone accounts (region and number) and market-data accounts.
    static constexpr int kTypePhone = 1;
    static constexpr int kTypeMarket = 0;

    // A saved phone account: "<region>_<number>"; text without "_" is a bare number.
    struct SavedPhone {
        std::optional<std::string> zoneCode;
        std::string number;
    };
    static SavedPhone parseSavedAccount(std::string_view text);
    static std::string savedAccountText(std::string_view zoneCode, std::string_view number);

    // The market-data account as sent: a leading "." is dropped and the rest sent as typed; any other account
    // is sent as "<org>.<account>" in a broker's edition and as typed in the public edition.
    static std::string marketAccountAsSent(std::string_view typed, std::string_view org, bool isLedrinox);

    // The input that the login button finds empty first, in the order of the checks; none when all are
    // filled. `phoneMode` is the phone login (trading and market data), else the market-data login.
    enum class Field { Phone, MarketAccount, Password };
    static std::optional<Field> firstEmptyField(bool phoneMode, std::string_view phone,
                                                std::string_view marketAccount, std::string_view password);

    // Whether a site index names one of `count` sites.
    static bool isSiteIndex(int64_t index, size_t count) {
        return index >= 0 && static_cast<uint64_t>(index) < count;
    }

    // A phone number for the log: the middle digits masked, the first and last three kept (fewer for short
    // numbers, all masked below five digits).
    static std::string maskedPhone(std::string_view number);

    // The visitor's market-data account and password: settings whose defaults are the broker's own values.
    struct Visitor {
        std::string account;
        std::string password;
    };
    static constexpr std::string_view kVisitorAccountKey = "JQWVisitorAccount";
    static constexpr std::string_view kVisitorPasswordKey = "JQWVisitorPassword";
    static constexpr std::string_view kDefaultVisitorAccount = "varo_visitor";
    static constexpr std::string_view kDefaultVisitorPassword = "135790";
    static Visitor visitor();
};

}  // namespace kq
