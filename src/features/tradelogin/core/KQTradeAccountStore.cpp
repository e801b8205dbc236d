#include "features/tradelogin/core/KQTradeAccountStore.h"

#include <mutex>

namespace kq {
namespace {

class NoStore : public KQTradeAccountStore {
public:
    std::vector<std::string> accountsForOrg(const std::string&) override { return {}; }
    void saveAccount(const std::string&, const std::string&) override {}
    void deleteAccount(const std::string&, const std::string&) override {}
};

std::mutex g_storeMutex;
std::shared_ptr<KQTradeAccountStore> g_store;  // guarded by g_storeMutex

}  // namespace

std::shared_ptr<KQTradeAccountStore> KQTradeAccountStore::shared() {
    std::lock_guard guard(g_storeMutex);
    if (!g_store) {
        g_store = std::make_shared<NoStore>();
    }
    // Returned by value: the caller's copy keeps the store alive even when setShared replaces it
    // meanwhile.
    return g_store;
}

void KQTradeAccountStore::setShared(std::shared_ptr<KQTradeAccountStore> store) {
    std::lock_guard guard(g_storeMutex);
    g_store = std::move(store);
}

}  // namespace kq
