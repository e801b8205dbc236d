#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/quotes/SecurityQuote.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class BlockManager;
class QuoteReport;
class QuotesPort;
class VEZBaseResponse;

// The quote line of the add-alert form: one page snapshot asked for the chosen security, and the reply that
// answers it. Only a snapshot listing exactly the chosen code counts (another screen's query of that one code
// as well); the form is told while it is subscribed, with the cached report the reply has refreshed. Opens no
// push channel. Main thread only.
class AddOfferToPriceQuote : public std::enable_shared_from_this<AddOfferToPriceQuote> {
public:
    // The security's figures; nothing while the cache holds no record of it.
    using QuoteHandler = std::function<void(const std::optional<SecurityQuote>&)>;
    // Sends the one-code query for `sender` and answers with the cached report (null when none).
    using RequestQuoteReport = std::function<std::shared_ptr<const QuoteReport>(const std::string& code,
                                                                                std::weak_ptr<void> sender)>;

    // Over the market-data port (required); `request` null: a one-code snapshot page through it.
    static std::shared_ptr<AddOfferToPriceQuote> create(std::shared_ptr<QuotesPort> port,
                                                        RequestQuoteReport request = nullptr);

    void setQuoteHandler(QuoteHandler handler) { m_handler = std::move(handler); }
    // While the form is on screen.
    void subscribe();
    void unsubscribe();

    // The chosen security: asks for its snapshot, and shows the cached report at once when it has a
    // previous close.
    void onItemChangeWithStockCode(const std::string& code);
    const std::string& itemCode() const { return m_itemCode; }

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

    // May the signed-in user see this security's quote: a public-edition user abroad sees no mainland
    // security, and otherwise the overseas rule of the user's market-data rights over `blockTree` holds.
    static bool mayShowQuote(const std::string& code, BlockManager& blockTree);

private:
    AddOfferToPriceQuote(std::shared_ptr<QuotesPort> port, RequestQuoteReport request);

    std::shared_ptr<QuotesPort> m_port;
    RequestQuoteReport m_request;
    QuoteHandler m_handler;
    std::string m_itemCode;
    KQSubscription m_subscription;
};

}  // namespace kq
