/*
 * Reads a security's free text from its quote report and reads it again at each teletext push,
 * passing the text to the follower's handler.
 */
#include "features/chart/core/ChartFreeTextFeed.h"

#include "marketdata/port/QuotesPort.h"
#include "marketdata/quotes/QuoteKinds.h"

namespace kq {

std::string ChartFreeTextFeed::textOf(const QuotesPort& port, const std::string& code) {
    const auto report = code.empty() ? nullptr : port.quoteReport(code);
    return report ? report->freeText() : std::string();
}

void ChartFreeTextFeed::follow(const std::shared_ptr<QuotesPort>& port, const std::string& code,
                               TextHandler onText) {
    // Dropped before the check, so following an empty code also ends the previous subscription.
    m_pushes.reset();
    if (!port || code.empty()) {
        return;
    }
    m_pushes = port->subscribe(
        {{code}, {kTeletextPushType}, {}},
        [weak = std::weak_ptr(port), code, onText = std::move(onText)](const QuoteUpdate& update) {
            // The handler holds the port weakly, so the subscription does not keep it alive.
            const auto held = weak.lock();
            if (held && update.code == code && onText) {
                onText(textOf(*held, code));
            }
        });
}

}  // namespace kq
