#include "trade/brokers/KQBrokerDifferencePresenter.h"

#include "platform/Log.h"

namespace kq {

namespace {

// Without screens (the core alone, its tests): nothing opens, every panel counts as closed.
class HeadlessPresenter : public KQBrokerDifferencePresenter {
public:
    bool openUrl(const std::string&) override {
        KQ_LOG_WARN("broker differences: no browser to open a page in");
        return false;
    }
    int runTwoFactorPanel(TwoFactorPanel, const std::string&) override { return 0; }
    int runResetPasswordForm(const std::string&, const std::shared_ptr<ServerHost>&, const std::string&) override {
        return 0;
    }
};

}  // namespace

std::shared_ptr<KQBrokerDifferencePresenter> KQBrokerDifferencePresenter::makeHeadless() {
    return std::make_shared<HeadlessPresenter>();
}

}  // namespace kq
