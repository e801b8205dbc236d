#include "app/AppReferenceNames.h"

#include "marketdata/messages/history/KQReferenceNames.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {
namespace {

class ReferenceDataNames final : public KQReferenceNames {
public:
    ReferenceDataNames(const StockBaseInfroManager& securities, const CBnFile& brokers)
        : m_securities(securities), m_brokers(brokers) {}

    std::optional<std::string> stockNameOfCode(std::string_view code) const override {
        if (code.empty()) return std::nullopt;
        const auto stock = m_securities.searchStockByCode(code);
        if (!stock || stock->stockName.empty()) return std::nullopt;
        return stock->stockName;
    }
    std::optional<std::string> brokerEnNameOfCnName(std::string_view cnName) const override {
        return m_brokers.brokerEnNameOfCnName(cnName);
    }

private:
    const StockBaseInfroManager& m_securities;
    const CBnFile& m_brokers;
};

}  // namespace

std::shared_ptr<const KQReferenceNames> makeReferenceNames(const StockBaseInfroManager& securities,
                                                           const CBnFile& brokers) {
    return std::make_shared<ReferenceDataNames>(securities, brokers);
}

}  // namespace kq
