/*
 * Ties one subscription and one channel to the current code and to whether the panel is on screen.
 * Changing the code or leaving the screen closes the channel, and nothing here reopens it: the
 * owner calls openChannel again. The subscription, by contrast, is renewed by listen on its own.
 */
#include "marketdata/quotes/SingleSecurityFeed.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/RequirePort.h"

namespace kq {

std::shared_ptr<SingleSecurityFeed> SingleSecurityFeed::create(std::shared_ptr<QuotesPort> port,
                                                               std::string_view who, Interest interest) {
    return std::make_shared<SingleSecurityFeed>(Private(), std::move(port), who, std::move(interest));
}

SingleSecurityFeed::SingleSecurityFeed(Private, std::shared_ptr<QuotesPort> port, std::string_view who,
                                       Interest interest)
    : m_port(requirePort(std::move(port), who)), m_interest(std::move(interest)) {}

bool SingleSecurityFeed::takeCode(const std::string& code) {
    // An empty code always passes, even when none is held, so taking it clears the feed and
    // returns true.
    if (!code.empty() && code == m_stockCode) {
        return false;
    }
    // The channel belongs to the old code, so it closes before the code is replaced.
    closeChannel();
    m_stockCode = code;
    if (m_appeared) {
        listen();
    }
    return true;
}

bool SingleSecurityFeed::appear() {
    if (m_appeared) {
        return false;
    }
    m_appeared = true;
    listen();
    return true;
}

bool SingleSecurityFeed::disappear() {
    if (!m_appeared) {
        return false;
    }
    m_appeared = false;
    closeChannel();
    m_subscription.reset();
    return true;
}

void SingleSecurityFeed::listen() {
    // Reset first, so that an empty code leaves nothing subscribed.
    m_subscription.reset();
    if (m_stockCode.empty()) {
        return;
    }
    std::vector<std::string> codes{m_stockCode};
    if (m_interest.unnamed) {
        // The empty entry asks for the messages that name no security.
        codes.emplace_back();
    }
    m_subscription = m_port->subscribe({std::move(codes), m_interest.kinds, {}},
                                       [weak = weak_from_this()](const QuoteUpdate& update) {
                                           const auto self = weak.lock();
                                           // The handler is looked up as each message arrives, so
                                           // one set or replaced after appear takes effect without
                                           // a new subscription.
                                           if (self && self->m_onUpdate) {
                                               self->m_onUpdate(update);
                                           }
                                       });
}

std::shared_ptr<const QuoteReport> SingleSecurityFeed::requestReport(QuoteReportDepth depth) {
    return m_port->requestQuoteReport(m_stockCode, weak_from_this(), depth);
}

void SingleSecurityFeed::send(std::shared_ptr<VEZBaseRequest> request) {
    m_port->send(std::move(request), std::string(), weak_from_this());
}

std::shared_ptr<const QuoteReport> SingleSecurityFeed::report() const {
    return m_stockCode.empty() ? nullptr : m_port->quoteReport(m_stockCode);
}

void SingleSecurityFeed::openChannel() {
    // The rights are asked only when there is a code and no channel yet. A refusal is not
    // remembered, so a later call asks again.
    if (m_stockCode.empty() || m_channel || (m_channelAllowed && !m_channelAllowed(m_stockCode))) {
        return;
    }
    m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel}}, nullptr);
}

}  // namespace kq
