#include "marketdata/messages/history/KQReferenceNames.h"

#include <mutex>
#include <utility>

namespace kq {
namespace {

std::mutex g_namesMutex;
std::shared_ptr<const KQReferenceNames> g_names;  // guarded by g_namesMutex

}  // namespace

std::shared_ptr<const KQReferenceNames> KQReferenceNames::installed() {
    std::lock_guard lock(g_namesMutex);
    return g_names;
}

void KQReferenceNames::install(std::shared_ptr<const KQReferenceNames> names) {
    std::shared_ptr<const KQReferenceNames> previous;
    {
        std::lock_guard lock(g_namesMutex);
        previous = std::exchange(g_names, std::move(names));
    }
    // `previous` goes away here, outside the lock: its destructor is the installer's code.
}

std::optional<std::string> KQReferenceNames::stockName(std::string_view code) {
    const auto names = installed();
    if (!names || code.empty()) {
        return std::nullopt;
    }
    return names->stockNameOfCode(code);
}

std::optional<std::string> KQReferenceNames::brokerEnName(std::string_view cnName) {
    const auto names = installed();
    if (!names) {
        return std::nullopt;
    }
    return names->brokerEnNameOfCnName(cnName);
}

}  // namespace kq
