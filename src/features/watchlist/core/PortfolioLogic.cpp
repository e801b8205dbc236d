#include "features/watchlist/core/PortfolioLogic.h"

#include "features/watchlist/core/JZVFavorContractService.h"
#include "platform/PlistValue.h"
#include "platform/PropertyList.h"

namespace kq {

namespace {
JZVFavorContractService* g_testStore = nullptr;  // main thread only, like every caller
}  // namespace

JZVFavorContractService& PortfolioLogic::store() {
    return g_testStore ? *g_testStore : *JZVFavorContractService::shareInstance();
}

void PortfolioLogic::setStoreForTesting(JZVFavorContractService* store) {
    g_testStore = store;
}

bool PortfolioLogic::hasExistStockInPortfolioWithStockCode(const std::string& code) {
    return store().containContract(code);
}

bool PortfolioLogic::addStockInPortfolioWithStockCode(const std::string& code) {
    return store().addContractToFavor(code);
}

bool PortfolioLogic::addStocksInPortfolioWithStockCodes(const Codes& codes) {
    return store().addContractArrayToFavor(codes);
}

bool PortfolioLogic::removeStockFromPortfolioWithStockCode(const std::string& code) {
    return store().removeContractFromFavor(code);
}

bool PortfolioLogic::removeStocksFromPortfolioWithStockCodes(const Codes& codes) {
    return store().removeContractArrayFromFavor(codes);
}

bool PortfolioLogic::exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to) {
    return store().exchangeObjectAtIndexWithCode(from, to);
}

PortfolioLogic::Codes PortfolioLogic::stockCodesOfPortfo() {
    return store().contractsCode();
}

void PortfolioLogic::savePortfolio(const Codes& codes) {
    // After the quit's last save the file stays as the quit left it.
    if (store().isClosedForQuit()) return;
    const auto path = store().filePath();
    if (!path) return;
    PlistValue::Array entries(codes.begin(), codes.end());
    // Silent on failure, like the store's own writes; the next change writes
    // again.
    (void)PropertyList::writeFile(*path, PlistValue(std::move(entries)), PropertyList::Format::Xml);
}

}  // namespace kq
