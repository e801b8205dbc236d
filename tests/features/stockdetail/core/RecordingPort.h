#pragma once

#include "RecordingDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "support/ServicePort.h"

#include <memory>
#include <utility>

namespace kq::test {

// The port of a recording manager: what the page sends and subscribes to goes through the manager, and a
// quote report request goes out as the service's does, answered with the report the test filled.
class RecordingPort : public ServicePort {
public:
    explicit RecordingPort(std::shared_ptr<RecordingDataManager> manager)
        : ServicePort(manager), m_manager(std::move(manager)) {}
    // Its look-ups read `securities`, the test's master.
    RecordingPort(std::shared_ptr<RecordingDataManager> manager, const StockBaseInfroManager& securities)
        : RecordingPort(std::move(manager)) {
        useSecurities(securities);
    }

    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void> sender,
                                                          QuoteReportDepth depth) override {
        const auto report =
            depth == QuoteReportDepth::kLimitPrices
                ? KQRDSRequestProxy::request_ZQXX_WithStockCode(*m_manager, code, std::move(sender))
                : KQRDSRequestProxy::requestItemReportWithStockCode(*m_manager, code, std::move(sender),
                                                                    static_cast<int>(depth));
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }

    // The security type the manager answers; no other figure.
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const override {
        auto info = std::make_shared<ItemBaseInfo>();
        info->setSzSecurityType(m_manager->securityTypeOfStockCode(code));
        return info;
    }

private:
    std::shared_ptr<RecordingDataManager> m_manager;
};

}  // namespace kq::test
