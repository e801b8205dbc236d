#include "trade/brokers/KQBrokerDifferencePresenter.h"

#include "platform/Log.h"

#include <mutex>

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

std::mutex& presenterMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<KQBrokerDifferencePresenter>& installed() {
    static std::shared_ptr<KQBrokerDifferencePresenter> presenter;
    return presenter;
}

}  // namespace

std::shared_ptr<KQBrokerDifferencePresenter> KQBrokerDifferencePresenter::shared() {
    std::lock_guard lock(presenterMutex());
    if (!installed()) {
        installed() = std::make_shared<HeadlessPresenter>();
    }
    return installed();
}

void KQBrokerDifferencePresenter::setShared(std::shared_ptr<KQBrokerDifferencePresenter> presenter) {
    std::lock_guard lock(presenterMutex());
    installed() = std::move(presenter);
}

}  // namespace kq
