#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// The quote subscribers of the market-data service, indexed by push kind and code, so that a push reaches
// only those that asked for it and no subscriber sorts pushes itself. Subscribing and unsubscribing from any
// thread; route() on the main thread, which calls the handlers with no lock held.
class QuoteRouter : public std::enable_shared_from_this<QuoteRouter> {
public:
    static constexpr std::string_view kEveryCode = kEveryQuoteCode;

    // A handler that hears the pushes of `kinds` for `codes` while the token lives; once the token is dropped
    // on the main thread, the handler is never called again.
    [[nodiscard]] KQSubscription subscribe(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                           QuoteHandler handler);
    // Whether anyone hears pushes of this kind for this code. Cheap when nobody subscribed at all.
    bool wants(int16_t kind, const std::string& code) const;
    void route(const QuoteUpdate& update) const;
    size_t count() const;
    // Ends every subscription: no handler is called again, whatever tokens are still held.
    void clear();

private:
    struct Member {
        QuoteHandler handler;
        std::atomic<bool> live{true};
    };
    using Key = std::pair<int16_t, std::string>;

    mutable std::mutex m_mutex;
    std::map<Key, std::vector<std::shared_ptr<Member>>> m_index;  // guarded by m_mutex
    std::atomic<size_t> m_members{0};
};

}  // namespace kq
