#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class QuoteReport;

// The broker's click-quote server as a feature core holds it: paid real-time ten-level snapshots, counted per
// trade account. The link, its log-in and its messages stay the market-data log-in's own. Each call logs in
// as `account` first when the link is not up for it.
class ClickQuoteServer {
public:
    using CountCompletion = std::function<void(std::optional<int32_t> count, const std::string& message)>;

    virtual ~ClickQuoteServer() = default;

    // One snapshot of `stockCode`, blocking (never on the main queue): null after a failed log-in, with the
    // reason in `errorMsg`, or when none came (no text then).
    virtual std::shared_ptr<const QuoteReport> request_MDF_QuoteReportWithStockCode(
        const std::string& stockCode, const std::string& account, std::string* errorMsg) = 0;
    // The click quotes `account` has left, blocking: none after a failed log-in (the reason in `errorMsg`) or
    // when no count came (no text then).
    virtual std::optional<int32_t> request_MDF_ClickCount(const std::string& account,
                                                          std::string* errorMsg) = 0;
    // The same in the background; `completion` runs on the main queue with the count, or none and why.
    virtual void request_MDF_ClickCount(const std::string& account, CountCompletion completion) = 0;
};

}  // namespace kq
