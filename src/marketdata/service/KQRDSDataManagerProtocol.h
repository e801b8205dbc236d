#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQSubscription.h"
#include "platform/Bytes.h"

namespace kq {

class ItemReport;
class KQCacheProtocol;
class KQSmartCommunicationProtocol;
class VEZBaseRequest;

// What the request proxy uses of the market-data data service (KQRDSDataManager), which owns the
// connection chain and the quote cache and routes its messages to their subscribers (KQQuoteRouting). The
// data service sits above the transport, so the proxy reaches it through this; the shell hands the
// process-wide one to the proxy at start-up. Quote records stay opaque here: the proxy passes the cached
// report on and asks only what its rules need.
class KQRDSDataManagerProtocol : public KQQuoteRouting {
public:
    virtual ~KQRDSDataManagerProtocol() = default;

    // The connection chain; null until the proxy builds one.
    virtual std::shared_ptr<KQSmartCommunicationProtocol> communicator() const = 0;
    // Stops the previous chain, keeps this one and becomes its delegate.
    virtual void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol> communicator) = 0;

    // Writes at once with `type` as tag, past the send queue; false when not connected.
    virtual bool sendRequestData(const Bytes& data, int32_t type) = 0;
    // Gives the request its sender and queues it for the send queue; dropped while the link is down.
    virtual void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                             std::weak_ptr<void> sender) = 0;

    // The cached quote report of a security, or null.
    virtual std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const = 0;
    // The security type letter of the cached base information; nothing without base information.
    virtual std::optional<std::string> securityTypeOfStockCode(const std::string& stockCode) const = 0;
    // Whether a finance record of the security is cached.
    virtual bool hasFinanceDYOfStockCode(const std::string& stockCode) const = 0;
    // Whether the cached quote report holds a limit-up or limit-down price (both 0 until received).
    virtual bool hasLimitPricesOfStockCode(const std::string& stockCode) const = 0;
    // Called after every market-data log-in: the server of a new connection knows no channel yet.
    virtual void reopenChannels() {}
    // The quote cache's look-ups by security code (base information, warrants, ticks, sessions, charts);
    // null for a service without a cache.
    virtual std::shared_ptr<KQCacheProtocol> cache() const { return nullptr; }
};

}  // namespace kq
