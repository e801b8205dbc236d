#include "trade/brokers/JQWBrokerDifferenceObj.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"

namespace kq {

std::optional<std::string> JQWBrokerDifferenceObj::LV2Url() {
    std::optional<std::string> url = KQCommBrokerDifferenceObj::LV2Url();
    if (!url || url->empty()) {
        return url;
    }
    const auto account = AppUser::defaultUser().findTradeUser(AppUser::defaultUser().org().value_or(std::string()));
    if (account && account->userToken() && !account->userToken()->empty()) {
        *url += *account->userToken();
    }
    return url;
}

}  // namespace kq
