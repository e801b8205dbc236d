/*
 * Hands out the one presenter that shows the password panels, guarded by a mutex, and falls back
 * to one that answers 0 so that a login without screens still comes to an end.
 */
#include "features/tradelogin/core/KQTradeLoginPresenter.h"

#include <mutex>

namespace kq {
namespace {

// Without screens: every panel counts as closed.
class HeadlessPresenter : public KQTradeLoginPresenter {
public:
    int runModifyPasswordPanel(const std::string&, const std::string&) override { return 0; }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return 0; }
};

// Function-local statics are built on first use, so the presenter can be installed even while
// other globals are still being initialised.
std::mutex& presenterMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<KQTradeLoginPresenter>& installed() {
    static std::shared_ptr<KQTradeLoginPresenter> presenter;
    return presenter;
}

}  // namespace

std::shared_ptr<KQTradeLoginPresenter> KQTradeLoginPresenter::shared() {
    std::lock_guard guard(presenterMutex());
    if (!installed()) {
        installed() = std::make_shared<HeadlessPresenter>();
    }
    return installed();
}

void KQTradeLoginPresenter::setShared(std::shared_ptr<KQTradeLoginPresenter> presenter) {
    std::lock_guard guard(presenterMutex());
    installed() = std::move(presenter);
}

}  // namespace kq
