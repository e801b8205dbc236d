/*
 * Passes watchlist queries and changes straight through to the shared store and hands back the
 * store's own answer. Nothing is cached here, so instances made over one store work on the same
 * list. savePortfolio is different: it writes the caller's codes to the file the store names and
 * leaves the store's list out of it.
 */
#include "features/watchlist/core/PortfolioLogic.h"

#include "features/watchlist/core/JZVFavorContractService.h"
#include "platform/PlistValue.h"
#include "platform/PropertyList.h"

namespace kq {

PortfolioLogic::PortfolioLogic(std::shared_ptr<JZVFavorContractService> store) : m_store(std::move(store)) {}

bool PortfolioLogic::hasExistStockInPortfolioWithStockCode(const std::string& code) const {
    return m_store->containContract(code);
}

bool PortfolioLogic::addStockInPortfolioWithStockCode(const std::string& code) const {
    return m_store->addContractToFavor(code);
}

bool PortfolioLogic::addStocksInPortfolioWithStockCodes(const Codes& codes) const {
    return m_store->addContractArrayToFavor(codes);
}

bool PortfolioLogic::removeStockFromPortfolioWithStockCode(const std::string& code) const {
    return m_store->removeContractFromFavor(code);
}

bool PortfolioLogic::removeStocksFromPortfolioWithStockCodes(const Codes& codes) const {
    return m_store->removeContractArrayFromFavor(codes);
}

bool PortfolioLogic::exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to) const {
    return m_store->exchangeObjectAtIndexWithCode(from, to);
}

PortfolioLogic::Codes PortfolioLogic::stockCodesOfPortfo() const {
    return m_store->contractsCode();
}

void PortfolioLogic::savePortfolio(const Codes& codes) const {
    // After the quit's last save the file stays as the quit left it.
    if (m_store->isClosedForQuit()) return;
    // The path is optional; without one there is nowhere to write, and the call ends with no sign
    // to the caller.
    const auto path = m_store->filePath();
    if (!path) return;
    // One entry per code, in the order given. An empty list is still written, as an empty array.
    PlistValue::Array entries(codes.begin(), codes.end());
    // Silent on failure, like the store's own writes; the next change writes
    // again.
    (void)PropertyList::writeFile(*path, PlistValue(std::move(entries)), PropertyList::Format::Xml);
}

}  // namespace kq
