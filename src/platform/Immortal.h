#pragma once

#include <memory>
#include <utility>

namespace kq {

// Builds a process-wide object that is never destroyed. Worker, timer and reader threads may still
// post work while static destructors run at exit; an object that outlives them all cannot be
// reached after its death.
template <typename T, typename... Args>
T& makeImmortal(Args&&... args) {
    return *std::make_unique<T>(std::forward<Args>(args)...).release();
}

}  // namespace kq
