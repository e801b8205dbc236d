#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;
class SnapShotInternet;
class VEZBaseResponse;
class VEZQueryPageSnapShotRequest;

// A screen's page of snapshot rows of its own list of codes (a watchlist): sent through the service on behalf
// of the screen, and matched to its reply by the head the reply echoes, so that a reply to an older page or
// to another screen's request is never taken for it. The reply reaches the handler of the last send while
// the query lives and is not forgotten. Main thread only.
class CodesPageQuery {
public:
    struct Page {
        int64_t first = 0;
        int64_t count = 0;
        const std::vector<std::string>& codes;                       // the codes asked for
        const std::vector<std::shared_ptr<SnapShotInternet>>& rows;  // as the reply holds them
    };

    // The row layout asked for: the plain quote rows, or the rows with the finance figures (market value,
    // net assets, dynamic P/E).
    static constexpr int64_t kPlainRows = 0;
    static constexpr int64_t kFinanceRows = 2;

    explicit CodesPageQuery(int64_t rows = kPlainRows)
        : m_rows(rows == kFinanceRows ? kFinanceRows : kPlainRows) {}

    using PageHandler = std::function<void(const Page&)>;

    // Asks for rows [first, first + count) of `codes`, sorted by `sortID` (ascending or not) when one is
    // given, and hands the page that answers to `onPage`; the previous request is forgotten. Nothing without
    // codes.
    void send(QuotesPort& port, const std::vector<std::string>& codes, int64_t first, int64_t count,
              std::optional<int32_t> sortID, bool ascending, const std::weak_ptr<void>& sender,
              PageHandler onPage);
    // No reply is handed on any more.
    void forget();
    // Calls `take` when `response` is a page of rows answering the last request sent; true when it did.
    bool take(const std::shared_ptr<const VEZBaseResponse>& response,
              const std::function<void(const Page&)>& take) const;
    bool isPending() const { return static_cast<bool>(m_request); }

private:
    // The request for the page, now the one in force; null without codes.
    std::shared_ptr<VEZQueryPageSnapShotRequest> prepare(const std::vector<std::string>& codes, int64_t first,
                                                         int64_t count, std::optional<int32_t> sortID,
                                                         bool ascending);
    QuoteHandler replyHandler(PageHandler onPage);
    int16_t replyType() const;

    int64_t m_rows;
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    KQSubscription m_replies;
};

}  // namespace kq
