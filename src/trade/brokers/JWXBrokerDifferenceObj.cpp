#include "trade/brokers/JWXBrokerDifferenceObj.h"

#include "platform/Bundle.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"

namespace kq {

int JWXBrokerDifferenceObj::show2FAPanel() {
    return presenter().runTwoFactorPanel(KQBrokerDifferencePresenter::TwoFactorPanel::SecurityToken,
                                         LocalizedString(kTwoFactorTitle));
}

}  // namespace kq
