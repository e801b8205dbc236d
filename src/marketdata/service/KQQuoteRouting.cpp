/*
 * Gives callers two guarded ways to a manager's router: one subscribes to message kinds for codes,
 * the other subscribes to the reply kind of a request and then sends it. Both answer an empty
 * token when something they need is missing. The token stands for the subscription alone, so
 * dropping it ends the hearing but does not recall a request.
 */
#include "marketdata/service/KQQuoteRouting.h"

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/quotes/PageReplies.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

namespace kq {

KQSubscription subscribeQuotes(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                               std::vector<std::string> codes, std::vector<int16_t> kinds,
                               QuoteHandler handler) {
    // An empty list is refused, but a list holding one empty code passes; page replies below
    // depend on that.
    if (!manager || !handler || codes.empty() || kinds.empty()) {
        return {};
    }
    return manager->subscribeQuotes(std::move(codes), std::move(kinds), std::move(handler));
}

KQSubscription requestReplies(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                              std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                              std::weak_ptr<void> sender, QuoteHandler handler) {
    if (!manager || !request || !handler) {
        return {};
    }
    KQSubscription token;
    if (const auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request)) {
        // A page reply names no one security: it answers the request whose head it echoes.
        token = subscribeQuotes(manager, {std::string()}, {request->responseType()},
                                [page, handler = std::move(handler)](const QuoteUpdate& update) {
                                    const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                                    // All page replies share the empty code, so with two page
                                    // requests open each handler is offered both replies and keeps
                                    // its own.
                                    if (reply && isReplyTo(*page, *reply)) {
                                        handler(update);
                                    }
                                });
    } else {
        token = subscribeQuotes(manager, {code}, {request->responseType()}, std::move(handler));
    }
    // Subscribed first: a reply the send calls back at once still finds its handler.
    manager->sendRequest(std::move(request), code, std::move(sender));
    return token;
}

}  // namespace kq
