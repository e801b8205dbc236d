/*
 * Uses page replies and pushes only as a signal that a security changed: report then reads the
 * figures from the cache and hands them on. The port is wrapped in the functions of a Road, which
 * the rest of the feed calls. Appearing only subscribes; update asks for the page and opens the
 * channels, so it has to follow appear, and follow setCodes again whenever the codes change.
 */
#include "marketdata/quotes/SecurityQuoteFeed.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"

#include <algorithm>

namespace kq {

std::shared_ptr<SecurityQuoteFeed> SecurityQuoteFeed::create(std::shared_ptr<QuotesPort> port,
                                                             int16_t channel) {
    port = requirePort(std::move(port), "SecurityQuoteFeed");
    Road road;
    road.subscribe = [port](std::vector<std::string> codes, std::vector<int16_t> kinds,
                            QuoteHandler handler) {
        return port->subscribe({std::move(codes), std::move(kinds), {}}, std::move(handler));
    };
    road.request = [port](std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                          std::weak_ptr<void> sender, QuoteHandler handler) {
        return port->request(std::move(request), code, std::move(sender), std::move(handler));
    };
    road.holdChannel = [port, channel](const std::string& code) {
        return port->subscribe({{code}, {}, {channel}}, nullptr);
    };
    road.cachedQuote = [port](const std::string& code) { return SecurityQuote::cachedOf(*port, code); };
    // The feed must be owned by a shared_ptr, because its handlers reach it through
    // weak_from_this.
    return std::make_shared<SecurityQuoteFeed>(Private(), std::move(road));
}

SecurityQuoteFeed::SecurityQuoteFeed(Private, Road road) : m_road(std::move(road)) {}

SecurityQuoteFeed::~SecurityQuoteFeed() {
    // Ends the channels first and in opening order; left to member destruction, the quote
    // subscription and the page would go before them.
    closeChannel();
}

void SecurityQuoteFeed::setCodes(std::vector<std::string> codes) {
    std::erase_if(codes, [](const std::string& code) { return code.empty(); });
    // The comparison includes the order: the same codes rearranged count as a new list and lose
    // their channels until the next update.
    if (codes == m_codes) {
        return;
    }
    closeChannel();
    m_codes = std::move(codes);
    // An answer still due for the previous codes is no longer wanted.
    m_page.reset();
    followQuotes();
}

std::optional<SecurityQuote> SecurityQuoteFeed::cachedQuote(const std::string& code) const {
    return m_road.cachedQuote ? m_road.cachedQuote(code) : std::nullopt;
}

void SecurityQuoteFeed::appear() {
    // Without a way to subscribe the feed stays off screen, which also keeps update from calling
    // the road.
    if (m_appeared || !m_road.subscribe) {
        return;
    }
    m_appeared = true;
    followQuotes();
}

void SecurityQuoteFeed::disappear() {
    if (!m_appeared) {
        return;
    }
    m_appeared = false;
    closeChannel();
    m_quotes.reset();
    m_page.reset();
}

void SecurityQuoteFeed::update() {
    if (!m_appeared || m_codes.empty()) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setItemCodes(m_codes);
    // The count is cast to 16 bits, so the list must not exceed 32767 codes. A code listed twice
    // counts twice here but opens one channel below.
    request->setPageCount(static_cast<int16_t>(m_codes.size()));
    // One security's page goes under its code, as the light report request does.
    m_page = m_road.request(std::move(request), m_codes.size() == 1 ? m_codes.front() : std::string(),
                            weak_from_this(), [weak = weak_from_this()](const QuoteUpdate& update) {
                                // The feed owns the token of this request, so the handler holds
                                // the feed weakly and does nothing once it has gone.
                                if (const auto self = weak.lock()) {
                                    self->onPage(update);
                                }
                            });
    for (const std::string& code : m_codes) {
        const bool held = std::any_of(m_openChannels.begin(), m_openChannels.end(),
                                      [&](const auto& open) { return open.first == code; });
        // Rights are asked again at each update for codes without a channel, so a code refused
        // once can open later. A channel already held is not asked about again.
        if (!held && (!m_channelAllowed || m_channelAllowed(code))) {
            m_openChannels.emplace_back(code, m_road.holdChannel(code));
        }
    }
}

void SecurityQuoteFeed::closeChannel() {
    // In the order they opened, as the server heard them.
    for (auto& open : m_openChannels) {
        open.second.reset();
    }
    m_openChannels.clear();
}

void SecurityQuoteFeed::followQuotes() {
    // Dropped before the checks, so that going without codes also ends the old subscription.
    m_quotes.reset();
    if (!m_appeared || m_codes.empty()) {
        return;
    }
    std::weak_ptr<SecurityQuoteFeed> weak = weak_from_this();
    m_quotes = m_road.subscribe(
        m_codes, {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType},
        [weak](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                self->report(update.code);
            }
        });
}

void SecurityQuoteFeed::onPage(const QuoteUpdate& update) {
    if (const auto* reply = update.as<VEZQueryPageSnapShotResponse>()) {
        for (const std::string& code : reply->itemCodes()) {
            report(code);
        }
    }
}

void SecurityQuoteFeed::report(const std::string& code) {
    // A reply may name codes this feed does not hold; those are passed over, as is a code the
    // cache has no record of.
    if (!m_onQuote || std::find(m_codes.begin(), m_codes.end(), code) == m_codes.end()) {
        return;
    }
    if (const auto cached = cachedQuote(code)) {
        m_onQuote(code, *cached);
    }
}

}  // namespace kq
