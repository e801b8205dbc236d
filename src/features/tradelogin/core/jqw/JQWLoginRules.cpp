#include "features/tradelogin/core/jqw/JQWLoginRules.h"

#include "platform/UserDefaults.h"

namespace kq {

JQWLoginRules::SavedPhone JQWLoginRules::parseSavedAccount(std::string_view text) {
    const size_t first = text.find('_');
    if (first == std::string_view::npos) {
        return {std::nullopt, std::string(text)};
    }
    // Region and number; a number never holds "_", so the last part is taken as the number.
    const size_t last = text.rfind('_');
    return {std::string(text.substr(0, first)), std::string(text.substr(last + 1))};
}

std::string JQWLoginRules::savedAccountText(std::string_view zoneCode, std::string_view number) {
    return std::string(zoneCode) + "_" + std::string(number);
}

std::string JQWLoginRules::marketAccountAsSent(std::string_view typed, std::string_view org,
                                               bool isLedrinox) {
    if (!typed.empty() && typed.front() == '.') {
        return std::string(typed.substr(1));
    }
    if (isLedrinox) {
        return std::string(typed);
    }
    return std::string(org) + "." + std::string(typed);
}

std::optional<JQWLoginRules::Field> JQWLoginRules::firstEmptyField(bool phoneMode, std::string_view phone,
                                                                   std::string_view marketAccount,
                                                                   std::string_view password) {
    if (phoneMode && phone.empty()) {
        return Field::Phone;
    }
    if (!phoneMode && marketAccount.empty()) {
        return Field::MarketAccount;
    }
    if (password.empty()) {
        return Field::Password;
    }
    return std::nullopt;
}

std::string JQWLoginRules::maskedPhone(std::string_view number) {
    std::string masked(number);
    constexpr size_t kShortest = 5;
    if (masked.size() < kShortest) {
        return std::string(masked.size(), '*');
    }
    const size_t keep = masked.size() >= 9 ? 3 : 2;
    for (size_t i = keep; i + keep < masked.size(); ++i) {
        masked[i] = '*';
    }
    return masked;
}

JQWLoginRules::Visitor JQWLoginRules::visitor() {
    const auto& defaults = UserDefaults::standardUserDefaults();
    const auto account = defaults.stringForKey(kVisitorAccountKey);
    const auto password = defaults.stringForKey(kVisitorPasswordKey);
    return {account && !account->empty() ? *account : std::string(kDefaultVisitorAccount),
            password && !password->empty() ? *password : std::string(kDefaultVisitorPassword)};
}

}  // namespace kq
