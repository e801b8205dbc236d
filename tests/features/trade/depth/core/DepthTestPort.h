#pragma once

#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/NotificationCenter.h"
#include "support/ServicePort.h"

#include <memory>
#include <string>
#include <utility>

namespace kq::test {

// The port of the trading window's panels over a recording service: the quote requests go out through the
// request proxy's rules as the service's own port sends them, and the link's losses are told by `center`.
class DepthTestPort : public ServicePort {
public:
    explicit DepthTestPort(std::shared_ptr<KQRDSDataManagerProtocol> service,
                           NotificationCenter* center = nullptr)
        : ServicePort(service), m_service(std::move(service)), m_center(center) {}

    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void> sender,
                                                          QuoteReportDepth depth) override {
        const auto report =
            depth == QuoteReportDepth::kLimitPrices
                ? KQRDSRequestProxy::request_ZQXX_WithStockCode(*m_service, code, std::move(sender))
                : KQRDSRequestProxy::requestItemReportWithStockCode(*m_service, code, std::move(sender),
                                                                    static_cast<int>(depth));
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override {
        return std::make_unique<QuoteFreshness>(m_center ? *m_center : NotificationCenter::defaultCenter(),
                                                std::move(onLinkBack));
    }

private:
    std::shared_ptr<KQRDSDataManagerProtocol> m_service;
    NotificationCenter* m_center;
};

// The copy the port hands out of a record.
inline std::shared_ptr<const QuoteReport> copyOf(const std::shared_ptr<ItemReport>& report) {
    return std::make_shared<const QuoteReport>(report->report());
}

}  // namespace kq::test
