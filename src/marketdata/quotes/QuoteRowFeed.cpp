/*
 * Moves a set of per-code channel leases along with the codes in view and keeps one push
 * subscription beside them. Changes of view, of listening and of heard codes end in followQuotes,
 * which decides whether that subscription is dropped, kept or replaced. Hiding the list stops the
 * pushes but leaves the channels open until closeAllChannels or a new view. Setting the ports
 * subscribes nothing by itself, so they belong before the first of these calls.
 */
#include "marketdata/quotes/QuoteRowFeed.h"

#include "marketdata/port/QuotesPort.h"

#include <unordered_set>
#include <utility>

namespace kq {

QuoteRowFeed::Ports QuoteRowFeed::portsOf(QuotesPort& port) {
    Ports ports;
    ports.holdChannel = [&port](const std::string& code, int16_t channel) {
        return port.subscribe({{code}, {}, {channel}}, nullptr);
    };
    ports.subscribeQuotes = [&port](Codes codes, std::vector<int16_t> kinds, QuoteHandler handler) {
        return port.subscribe({std::move(codes), std::move(kinds), {}}, std::move(handler));
    };
    return ports;
}

QuoteRowFeed::QuoteRowFeed(Interest interest, QuoteHandler onQuote)
    : m_interest(std::move(interest)), m_onQuote(std::move(onQuote)) {}

void QuoteRowFeed::setListening(bool listening) {
    m_listening = listening;
    followQuotes();
}

void QuoteRowFeed::setHeardCodes(std::optional<Codes> codes) {
    m_heardCodes = std::move(codes);
    followQuotes();
}

void QuoteRowFeed::followVisibleCodes(Codes visible) {
    // A code listed twice is one channel.
    std::unordered_set<std::string> seen;
    std::erase_if(visible, [&](const std::string& code) { return !seen.insert(code).second; });
    if (visible.empty()) {
        return;
    }
    const std::unordered_set<std::string> held(m_channelCodes.begin(), m_channelCodes.end());
    Codes closing;
    for (const auto& code : m_channelCodes) {
        if (!seen.contains(code)) {
            closing.push_back(code);
        }
    }
    Codes opening;
    for (const auto& code : visible) {
        if (!held.contains(code)) {
            opening.push_back(code);
        }
    }
    holdChannels(closing, false);
    holdChannels(opening, true);
    // Kept codes stay in their old order and new ones go to the end: channels A, B, C with the
    // view C, D, B become B, C, D. Scrolling that only reorders the view therefore leaves the list
    // equal, and followQuotes keeps its subscription.
    std::erase_if(m_channelCodes, [&](const std::string& code) { return !seen.contains(code); });
    m_channelCodes.insert(m_channelCodes.end(), opening.begin(), opening.end());
    followQuotes();
}

void QuoteRowFeed::closeAllChannels() {
    if (m_channelCodes.empty()) {
        return;
    }
    holdChannels(m_channelCodes, false);
    m_channelCodes.clear();
    followQuotes();
}

void QuoteRowFeed::holdChannels(const Codes& codes, bool take) {
    for (const auto& code : codes) {
        if (!take) {
            m_channels.erase(code);
        } else if (m_ports.holdChannel) {
            m_channels[code] = m_ports.holdChannel(code, m_interest.channel);
        }
    }
}

void QuoteRowFeed::followQuotes() {
    // An empty heard list differs from none at all: it silences the pushes, while none falls back
    // to the codes with channels.
    const Codes& codes = m_heardCodes ? *m_heardCodes : m_channelCodes;
    if (!m_listening || codes.empty() || !m_ports.subscribeQuotes) {
        m_quotes.reset();
        m_quotesCodes.reset();
        return;
    }
    if (m_quotes && m_quotesCodes == codes) {
        return;
    }
    m_quotesCodes = codes;
    m_quotes = m_ports.subscribeQuotes(codes, m_interest.kinds, m_onQuote);
}

}  // namespace kq
