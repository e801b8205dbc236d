#include "features/trade/depth/core/TradingQuoteRights.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

TradingQuoteRights TradingQuoteRights::defaultRights(std::shared_ptr<MarketDataPort> port) {
    port = requirePort(std::move(port), "TradingQuoteRights");
    TradingQuoteRights rights;
    rights.hasUSRealTime = [] {
        const AppUser& user = AppUser::defaultUser();
        return !user.isUSBMP() && user.isUSCompliance();
    };
    rights.hasUSAPermission = [] { return MarketDataRights(AppUser::defaultUser()).hasUSAPermission(); };
    rights.hkAuthority = [] { return AppUser::defaultUser().hkAuthority(); };
    rights.hasOverSeaInFSPermission = [](const std::string& code) {
        return MarketDataRights(AppUser::defaultUser()).hasOverSeaInFSPermission(code);
    };
    rights.hasChannelPermission = [port](const std::string& code, const std::string& securityType) {
        return MarketDataRights(AppUser::defaultUser(), port).hasChannelPermission(code, securityType);
    };
    rights.securityType = [port](const std::string& code) {
        const auto record = code.empty() ? nullptr : port->securities().searchStockByCode(code);
        return record ? record->SecurityType : std::string();
    };
    rights.stockName = [port](const std::string& code) {
        const auto record = code.empty() ? nullptr : port->securities().searchStockByCode(code);
        return record ? record->stockName : std::string();
    };
    rights.stockType = [port = std::move(port)](const std::string& code) -> int32_t {
        if (code.empty()) {
            return -1;
        }
        const auto record = port->securities().searchStockByCode(code);
        return record ? ReportBase::typeOfStockWithStockCode(record->stockCode,
                                                             static_cast<char>(record->cSecurityType))
                      : ReportBase::typeOfStockWithStockCode(code, '\0');
    };
    return rights;
}

}  // namespace kq
