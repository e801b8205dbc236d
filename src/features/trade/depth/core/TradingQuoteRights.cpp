/*
 * Builds the default set of permission and security lookups as small functions. Each captures the
 * port, the user or both, and works out its answer when called, so nothing is cached here and a
 * panel that wants a stable value must keep it itself.
 */
#include "features/trade/depth/core/TradingQuoteRights.h"

#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

namespace kq {

TradingQuoteRights TradingQuoteRights::defaultRights(std::shared_ptr<MarketDataPort> port,
                                                     const AppUser& user) {
    port = requirePort(std::move(port), "TradingQuoteRights");
    TradingQuoteRights rights;
    // A plain pointer, copied into the functions: it does not keep the user alive, whereas the
    // captured port is shared and lives as long as the functions do.
    const AppUser* signedIn = &user;
    // Both conditions must hold: a user at the basic level who has accepted the terms still gets
    // false.
    rights.hasUSRealTime = [signedIn] { return !signedIn->isUSBMP() && signedIn->isUSCompliance(); };
    rights.hasUSAPermission = [port, signedIn] {
        return MarketDataRights(*signedIn, port->blockTree()).hasUSAPermission();
    };
    rights.hkAuthority = [signedIn] { return signedIn->hkAuthority(); };
    rights.hasOverSeaInFSPermission = [port, signedIn](const std::string& code) {
        return MarketDataRights(*signedIn, port->blockTree()).hasOverSeaInFSPermission(code);
    };
    rights.hasChannelPermission = [port, signedIn](const std::string& code, const std::string& securityType) {
        return MarketDataRights(*signedIn, port).hasChannelPermission(code, securityType);
    };
    rights.securityType = [port](const std::string& code) {
        const auto record = code.empty() ? nullptr : port->securities().searchStockByCode(code);
        return record ? record->SecurityType : std::string();
    };
    rights.stockName = [port](const std::string& code) {
        const auto record = code.empty() ? nullptr : port->securities().searchStockByCode(code);
        return record ? record->stockName : std::string();
    };
    // The port is moved into this last function and is empty afterwards, so a new function that
    // captures it must be added above. An empty code gives -1, a known one is typed from its
    // record, and one not in the master is typed from the code alone with '\0' as its security
    // type.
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
