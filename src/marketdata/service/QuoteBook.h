#pragma once

#include "marketdata/service/QuoteSnapshot.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kq {

class VEZBaseResponse;

// The published quote snapshot of each security. A push makes a new snapshot from a copy of the previous one
// and swaps it in; readers keep the one they took for as long as they like. Any thread.
class QuoteBook {
public:
    // The security's snapshot after `push`, which is a single-field, share-and-turnover or last-snapshot
    // push; null for any other message or one without a code. `prevClose` is the previous close the cache
    // holds (0: none), which the change is computed against unless the push itself brings one.
    std::shared_ptr<const QuoteSnapshot> apply(const VEZBaseResponse& push, float prevClose);
    // The security's snapshot after an order-book push, with `book` the ladder the cache merged from it.
    std::shared_ptr<const QuoteSnapshot> applyBook(const std::string& code, const BidAskLadder& book);
    // The latest snapshot of a security, or null.
    std::shared_ptr<const QuoteSnapshot> snapshotOf(const std::string& code) const;
    // Forgets every security (a new trading day, a reset).
    void clear();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const QuoteSnapshot>> m_snapshots;  // guarded by m_mutex
};

}  // namespace kq
