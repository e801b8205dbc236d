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
    std::optional<std::string> stockNameOfCode(std::string_view code) const override {
        if (code.empty()) return std::nullopt;
        const auto stock = StockBaseInfroManager::shareService().searchStockByCode(code);
        if (!stock || stock->stockName.empty()) return std::nullopt;
        return stock->stockName;
    }
    std::optional<std::string> brokerEnNameOfCnName(std::string_view cnName) const override {
        return CBnFile::shareInstance().brokerEnNameOfCnName(cnName);
    }
};

}  // namespace

void installReferenceNames() {
    KQReferenceNames::install(std::make_shared<ReferenceDataNames>());
}

}  // namespace kq
