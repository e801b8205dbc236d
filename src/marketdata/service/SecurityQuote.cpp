#include "marketdata/service/SecurityQuote.h"

#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

namespace kq {

SecurityQuote SecurityQuote::of(const ItemReport& report) {
    return {report.stockCode(), report.stockName().value_or(std::string()),
            report.nominal(),   report.prevclose(),
            report.chg(),       report.chgPer(),
            report.turnover(),  report.shares()};
}

std::optional<SecurityQuote> SecurityQuote::cachedOf(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                                     const std::string& code) {
    const auto report = manager && !code.empty() ? manager->itemReportOfStockCode(code) : nullptr;
    if (!report) {
        return std::nullopt;
    }
    return of(*report);
}

}  // namespace kq
