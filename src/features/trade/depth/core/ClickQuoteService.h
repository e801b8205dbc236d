#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class ClickQuoteServer;
struct QuoteSnapshot;

// The depth panel's road to the broker's click-quote server, over the click-quote client. A click quote takes
// the snapshot, then the count left, as two exchanges: the quote the server charged for is handed on even
// when it was the last one, and the server refuses a snapshot (and charges nothing) once nothing is left.
// Both operations work on the blocking pool and complete on the main queue.
class ClickQuoteService : public std::enable_shared_from_this<ClickQuoteService> {
public:
    using RemainCompletion = std::function<void(std::optional<int32_t> count, const std::string& error)>;
    using ClickCompletion = std::function<void(std::shared_ptr<const QuoteSnapshot> quote,
                                               std::optional<int32_t> count, const std::string& error)>;

    static std::shared_ptr<ClickQuoteService> create(std::shared_ptr<ClickQuoteServer> server);

    // The clicks `accountKey` has left.
    void requestRemain(const std::string& accountKey, RemainCompletion completion);
    // One real-time ten-level snapshot of `stockCode` for `accountKey`, then the clicks left. The quote
    // carries the code and the change the snapshot leaves out.
    void clickQuote(const std::string& stockCode, const std::string& accountKey, ClickCompletion completion);

private:
    explicit ClickQuoteService(std::shared_ptr<ClickQuoteServer> server);

    const std::shared_ptr<ClickQuoteServer> m_server;
};

}  // namespace kq
