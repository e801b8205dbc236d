#include "trade/brokers/JWXBrokerDifferenceObj.h"

#include "platform/Bundle.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"

namespace kq {

int JWXBrokerDifferenceObj::show2FAPanel() {
    return KQBrokerDifferencePresenter::shared()->runTwoFactorPanel(
        KQBrokerDifferencePresenter::TwoFactorPanel::SecurityToken, LocalizedString(kTwoFactorTitle));
}

}  // namespace kq
