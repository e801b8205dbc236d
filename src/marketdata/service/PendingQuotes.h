#pragma once

#include "marketdata/service/QuoteSnapshot.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// The quote pushes waiting for the main queue. A push of a kind and code that already waits takes the place
// of the waiting one, which keeps its turn and the version of the first push it stands for: at most one
// delivery waits per kind and code, always the newest, and the snapshot it carries holds every field the
// merged pushes set. Any thread.
class PendingQuotes {
public:
    // True when the queue was empty before.
    bool put(QuoteUpdate update);
    std::vector<QuoteUpdate> take();
    size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<QuoteUpdate> m_waiting;                         // guarded by m_mutex, in arrival order
    std::map<std::pair<int16_t, std::string>, size_t> m_slots;  // guarded by m_mutex, index in m_waiting
};

}  // namespace kq
