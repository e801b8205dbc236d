#pragma once

#include "features/marketoverview/core/RankingRow.h"
#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kq {

class QuotesPort;
class RankingBatch;
class VEZBaseResponse;

// One panel's server-side ranking: the last request sent on the panel's behalf, and the replies that answer
// it (same group, security type and ranking kind). A reply to an earlier request, or to another panel's,
// is dropped, so a late answer after a tab change never paints. Replies are heard from the first send until
// unsubscribe(). Main thread only.
class RankingQuery {
public:
    using Rows = std::vector<RankingRow>;
    using RowsHandler = std::function<void(const Rows&)>;

    RankingQuery();
    ~RankingQuery();
    RankingQuery(const RankingQuery&) = delete;
    RankingQuery& operator=(const RankingQuery&) = delete;

    // Asks for the ranking (at most the request's default count of rows) and makes it the one replies are
    // matched against; with `together`, sent with the other rankings asked in this pass of the main thread.
    void send(QuotesPort& port, uint8_t groupCode, int32_t securityType, int32_t sortingType,
              const std::weak_ptr<void>& sender, RowsHandler onRows, RankingBatch* together = nullptr);
    // No reply is heard any more; the last request is kept.
    void unsubscribe();
    bool isSubscribed() const { return static_cast<bool>(m_replies); }
    // Calls `take` with the rows when `response` answers the last request; true when it did.
    bool take(const VEZBaseResponse& response, const RowsHandler& take) const;
    // The values of the last request sent, nothing before the first.
    const std::optional<RankingAsk>& request() const { return m_request; }
    // How many requests were sent.
    uint64_t sentCount() const { return m_sent; }

private:
    std::optional<RankingAsk> m_request;
    uint64_t m_sent = 0;
    RowsHandler m_onRows;
    KQSubscription m_replies;
};

}  // namespace kq
