#pragma once

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZBaseRequest;
class VQWarrantInfo;

// What a subscription names: the securities, the message kinds its handler hears of them, and the push
// channels (QuoteChannel's levels) it keeps open for them while it lives; a channel that names no security
// (QuoteChannel::isMarketWide) is kept open once, whatever the codes.
struct QuoteInterest {
    std::vector<std::string> codes;
    std::vector<int16_t> kinds;
    std::vector<int16_t> channels;
};

// What a quote page asks for one security: one snapshot page, the index figures, everything the page shows
// (figures, fundamentals, trading status), or the trading status alone while its limit prices are unknown.
enum class QuoteReportDepth : int { kLight = 0, kIndex = 1, kFull = 2, kLimitPrices = 3 };

// Quotes and subscriptions: what a screen hears pushed, asks for, and reads of a security's latest figures.
// A screen subscribes through a feed of its feature's core (or of the quotes library), which holds the
// leases and applies the pushes; no screen file calls subscribe() itself.
//
// Deliveries come on the main thread while the token lives; ending the token stops them at once and gives
// back the channels it held. A channel goes out to the server with its first holder, is closed with its last,
// and is opened again on each new market-data log-in while someone holds it; this holds for the channels
// that name no security too. A channel is held only so: send() refuses a channel request.
class QuotesPort {
public:
    virtual ~QuotesPort() = default;

    // `handler` hears the messages of `interest.kinds` for `interest.codes` (kEveryQuoteCode: every security,
    // one by one); the channels are held for every named security. Without codes only the channels that name
    // no security are held.
    [[nodiscard]] virtual KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) = 0;
    // Sends `request` for `code` on behalf of `sender` (its earlier request of the same kind is replaced) and
    // hands `handler` the replies to it while the token lives.
    [[nodiscard]] virtual KQSubscription request(std::shared_ptr<VEZBaseRequest> request,
                                                 const std::string& code, std::weak_ptr<void> sender,
                                                 QuoteHandler handler) = 0;
    // Sends `request` for `code` on behalf of `sender`; its replies reach the subscriptions to their kind. A
    // channel request is refused (and logged): channels are held with subscribe().
    virtual void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                      std::weak_ptr<void> sender) = 0;

    // The security's whole cached quote with every field it holds set, or null.
    virtual std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const = 0;
    // A copy of the security's quote record, or null before the service holds one; reads with no change of
    // the record between them answer the same copy.
    virtual std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const = 0;
    // Sends what `depth` names for `code` on behalf of `sender` (replies reach its subscriptions) and answers
    // at once with the record held so far; null without one, for an empty code, and for kLimitPrices
    // without a live sender.
    virtual std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code,
                                                                  std::weak_ptr<void> sender,
                                                                  QuoteReportDepth depth) = 0;
    // The night-session figures of the last reply, or null.
    virtual std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(
        const std::string& code) const = 0;
    // Ask at once, past the send queue, for a spread's snapshot and for a night contract's night-session
    // record: one request a code, however many come in a row. The replies reach the subscriptions to their
    // kind.
    virtual void askComboSnapshot(const std::string& code) = 0;
    virtual void askNightTrade(const std::string& code) = 0;

    // The warrant's or CBBC's terms and analytics, recomputed from the reference files and the latest prices
    // of it and its underlying; null for a code the service keeps none for.
    virtual std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string& code) const = 0;
    // Recomputes the analytics of a warrant or CBBC from its underlying's figures now (their next
    // quoteReport reads them).
    virtual void recomputeWarrantTerms(const std::string& code) = 0;

    // Tells the screen when its figures may be out of date; `onLinkBack` runs at each log-in after a loss.
    virtual std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const = 0;
};

}  // namespace kq
