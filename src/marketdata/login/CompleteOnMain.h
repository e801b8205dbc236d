#pragma once

#include "platform/MainQueue.h"

namespace kq {

// Calls `completion` with copies of `args` on the main queue; an empty completion is skipped.
template <class Completion, class... Args>
void completeOnMain(const Completion& completion, Args... args) {
    if (completion) {
        MainQueue::shared().async([completion, args...] { completion(args...); });
    }
}

}  // namespace kq
