#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/QuoteRows.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {

class QuotesPort;

// The live rows of a quote list (the paged market lists, the watchlists, the recently viewed list): the push
// channels of the codes in view, opened and closed by difference and each held once, and the pushes of those
// codes while the list is shown, handed to the list or laid over the row of their code. The list says which
// codes are in view and when it shows; it never opens a channel or subscribes itself. Main thread.
class QuoteRowFeed {
public:
    using Codes = std::vector<std::string>;

    // What the list asks of market data for each code in view.
    struct Interest {
        // The channel held open for each code in view.
        int16_t channel = 0;
        // The kinds of push the rows take.
        std::vector<int16_t> kinds;
    };

    // How the feed reaches the list's service, on the list's behalf.
    struct Ports {
        // Holds `channel` of `code` open until the token ends.
        std::function<KQSubscription(const std::string& code, int16_t channel)> holdChannel;
        std::function<KQSubscription(Codes codes, std::vector<int16_t> kinds, QuoteHandler handler)>
            subscribeQuotes;
    };

    // The ports over `port`: each code's channel is a lease of its own, counted per code like every
    // holder's. The port outlives the feed (the list holds both).
    static Ports portsOf(QuotesPort& port);

    // The handler that lays each push over the row `rowOf` finds for its code (a pointer, null for none)
    // by `rules`, then tells `landed` of the row. A push of a code without a row is dropped.
    template <class RowOf, class Landed>
    static QuoteHandler landingOn(RowOf rowOf, QuotePushRules rules, Landed landed) {
        return [rowOf = std::move(rowOf), rules, landed = std::move(landed)](const QuoteUpdate& update) {
            const auto row = rowOf(update.code);
            if (!row) {
                return;
            }
            applyQuotePush(*row, update, rules);
            landed(*row);
        };
    }

    // `onQuote` hears the pushes of the interest's kinds for the codes with an open channel.
    QuoteRowFeed(Interest interest, QuoteHandler onQuote);

    void setPorts(Ports ports) { m_ports = std::move(ports); }

    // Pushes are heard only while listening (the list is shown).
    void setListening(bool listening);
    bool isListening() const { return m_listening; }
    // The codes whose pushes are heard instead of those with an open channel: a list whose every row takes
    // the pushes that others' channels bring. Nothing: those with an open channel.
    void setHeardCodes(std::optional<Codes> codes);
    // Moves the open channels to the codes in view: closes those that left it, then opens those that came
    // into it. A view without codes leaves the channels as they are.
    void followVisibleCodes(Codes visible);
    // Closes every channel the list opened, whatever the rights say now: rights that lapse for a moment must
    // not leave a channel open. (The service holds them over a loss of the link and opens them again.)
    void closeAllChannels();
    const Codes& channelCodes() const { return m_channelCodes; }

private:
    void followQuotes();
    void holdChannels(const Codes& codes, bool take);

    const Interest m_interest;
    QuoteHandler m_onQuote;
    Ports m_ports;
    bool m_listening = false;
    std::optional<Codes> m_heardCodes;
    Codes m_channelCodes;
    std::map<std::string, KQSubscription, std::less<>> m_channels;  // of m_channelCodes, by code
    // What m_quotes hears, so that a view that keeps its codes keeps its subscription.
    std::optional<Codes> m_quotesCodes;
    KQSubscription m_quotes;
};

}  // namespace kq
