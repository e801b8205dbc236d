/*
 * Keeps the quotes of a list of codes flowing to one callback while its owner is shown. appear()
 * subscribes to the pushes, update() asks for a page and opens the channels still closed, and
 * disappear() undoes all of it. Pushes and page replies both serve only as a signal: they end in
 * report(), which reads the quote from the manager's cache. The callbacks hold the feed weakly, so
 * it has to live in a shared pointer, as create() makes it.
 */
#include "marketdata/service/SecurityQuoteFeed.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteChannels.h"

#include <algorithm>

namespace kq {

std::shared_ptr<SecurityQuoteFeed> SecurityQuoteFeed::create(
    std::shared_ptr<KQRDSDataManagerProtocol> manager, int16_t channel) {
    return std::make_shared<SecurityQuoteFeed>(Private(), std::move(manager), channel);
}

SecurityQuoteFeed::SecurityQuoteFeed(Private, std::shared_ptr<KQRDSDataManagerProtocol> manager,
                                     int16_t channel)
    : m_manager(std::move(manager)), m_channel(channel) {}

SecurityQuoteFeed::~SecurityQuoteFeed() {
    // No weak pointer to this object is left at this point, so the channels close on behalf of no sender;
    // the owner closes them first where that matters (disappear()).
    sendQuoteChannels(m_manager, m_openCodes, false, m_channel, std::weak_ptr<void>());
}

void SecurityQuoteFeed::setCodes(std::vector<std::string> codes) {
    // Dropped before the comparison, so a list that differs only by empty codes counts as
    // unchanged and keeps its channels and its page.
    std::erase_if(codes, [](const std::string& code) { return code.empty(); });
    if (codes == m_codes) {
        return;
    }
    // Closes what the old list opened. The new codes are subscribed below, but their channels open
    // only at the next update().
    closeChannel();
    m_codes = std::move(codes);
    m_page.reset();
    followQuotes();
}

std::optional<SecurityQuote> SecurityQuoteFeed::cachedQuote(const std::string& code) const {
    return SecurityQuote::cachedOf(m_manager, code);
}

void SecurityQuoteFeed::appear() {
    // Without a manager the feed stays marked as hidden, so update() does nothing either.
    if (m_appeared || !m_manager) {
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
    request->setPageCount(static_cast<int16_t>(m_codes.size()));
    // One security's page goes under its code, as the light report request does.
    m_page =
        requestReplies(m_manager, std::move(request), m_codes.size() == 1 ? m_codes.front() : std::string(),
                       weak_from_this(), [weak = weak_from_this()](const QuoteUpdate& update) {
                           if (const auto self = weak.lock()) {
                               self->onPage(update);
                           }
                       });
    std::vector<std::string> opening;
    for (const std::string& code : m_codes) {
        // A code whose channel is open is skipped: with A open and the list A, B, only B is sent.
        // A code the filter refuses is not recorded as open, so the next update() asks the filter
        // again.
        const bool held = std::find(m_openCodes.begin(), m_openCodes.end(), code) != m_openCodes.end();
        if (!held && (!m_channelAllowed || m_channelAllowed(code))) {
            opening.push_back(code);
        }
    }
    sendQuoteChannels(m_manager, opening, true, m_channel, weak_from_this());
    m_openCodes.insert(m_openCodes.end(), opening.begin(), opening.end());
}

void SecurityQuoteFeed::closeChannel() {
    sendQuoteChannels(m_manager, m_openCodes, false, m_channel, weak_from_this());
    m_openCodes.clear();
}

void SecurityQuoteFeed::followQuotes() {
    // Dropped before the test, so a hidden feed or an empty list ends up with no subscription.
    m_quotes.reset();
    if (!m_appeared || m_codes.empty()) {
        return;
    }
    std::weak_ptr<SecurityQuoteFeed> weak = weak_from_this();
    m_quotes = subscribeQuotes(m_manager, m_codes,
                               {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType},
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
    // A reply can name a code that has left the list since the request was sent; it is not passed
    // on.
    if (!m_onQuote || std::find(m_codes.begin(), m_codes.end(), code) == m_codes.end()) {
        return;
    }
    if (const auto cached = cachedQuote(code)) {
        m_onQuote(code, *cached);
    }
}

}  // namespace kq
