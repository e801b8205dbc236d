#include "foundation/AlertPresenter.h"

#include "platform/Immortal.h"

#include <mutex>
#include <utility>

namespace kq {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<AlertPresenter> presenter;  // guarded by mutex
};

Installed& installed() {
    // Never destroyed: prompts asked for from worker threads at exit must still find the slot.
    static Installed& slot = makeImmortal<Installed>();
    return slot;
}

}  // namespace

std::shared_ptr<AlertPresenter> AlertPresenter::shared() {
    auto& slot = installed();
    std::lock_guard lock(slot.mutex);
    return slot.presenter;
}

void AlertPresenter::setShared(std::shared_ptr<AlertPresenter> presenter) {
    std::shared_ptr<AlertPresenter> previous;
    {
        auto& slot = installed();
        std::lock_guard lock(slot.mutex);
        previous = std::exchange(slot.presenter, std::move(presenter));
    }
    // The old presenter may tear down windows: never under the lock.
    previous.reset();
}

}  // namespace kq
