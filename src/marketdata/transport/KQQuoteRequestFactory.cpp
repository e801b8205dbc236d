#include "marketdata/transport/KQQuoteRequestFactory.h"

#include <mutex>

namespace kq {

namespace {

std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

KQQuoteRequestFactory& factory() {  // guarded by factoryMutex()
    // Never destroyed: a thread may still read it while static destructors run (platform/Immortal.h).
    static KQQuoteRequestFactory& installed = *new KQQuoteRequestFactory();
    return installed;
}

}  // namespace

KQQuoteRequestFactory KQQuoteRequestFactory::installed() {
    std::lock_guard lock(factoryMutex());
    return factory();
}

void KQQuoteRequestFactory::install(KQQuoteRequestFactory made) {
    std::lock_guard lock(factoryMutex());
    factory() = std::move(made);
}

}  // namespace kq
