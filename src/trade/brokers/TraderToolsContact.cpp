// The broker's contact text under the login forms, broker names of a list, and the trade-login state the
// trading window's screens open with.
#include "trade/brokers/TraderTools.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"

namespace kq {

namespace {

// Lengths count UTF-16 code units, as the layout rule was written for them.
size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

constexpr size_t kLongFirstValue = 20;
constexpr size_t kLongSecondValue = 16;
constexpr std::string_view kPairGap = "\u3000\u3000";

// A line feed when the two values would not fit one line side by side.
std::string_view separator(std::string_view first, std::string_view second) {
    const size_t a = utf16Length(first);
    const bool wrap = a > kLongFirstValue || (a < kLongFirstValue && utf16Length(second) > kLongSecondValue);
    return wrap ? std::string_view("\n") : kPairGap;
}

}  // namespace

std::string TraderTools::loadBrokerInfoForOrg(std::string_view org) {
    const auto lines = companyInfoForOrg(org);
    std::string text;
    if (!lines) {
        return text;
    }
    const std::vector<std::string>& items = *lines;
    const size_t n = items.size();
    if (n >= 2) {
        text += items[0] + items[1];
    }
    if (n >= 4) {
        text += std::string(separator(items[1], items[3])) + items[2] + items[3];
    }
    if (n >= 6) {
        text += "\n" + items[4] + items[5];
    }
    if (n >= 8) {
        text += std::string(separator(items[5], items[7])) + items[6] + items[7];
    }
    return text;
}

std::vector<std::string> TraderTools::getArraychangeArrayName(const std::vector<std::string>& orgs) {
    std::vector<std::string> names;
    names.reserve(orgs.size());
    for (const std::string& org : orgs) {
        names.push_back(brokerNameForOrg(org));
    }
    return names;
}

bool TraderTools::isPrivateFirstLoginForOrg(std::string_view org) {
    AppUser& user = AppUser::defaultUser();
    if (!user.isLedrinox() || user.loginType() == AppUser::kLoginBroker) {
        return true;
    }
    const auto account = user.findTradeUser(org);
    return account && account->isTradeLogin();
}

}  // namespace kq
