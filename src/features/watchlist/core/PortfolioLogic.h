#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kq {

class JZVFavorContractService;

// The watchlist entry of every other screen: whether a code is in the
// watchlist, adding, removing and moving codes, and the list itself. Each
// operation forwards to the store it is made over (required), so its rules,
// limit alert and notifications hold here too; no error text is asked for, so
// a refused add or remove is silent.
class PortfolioLogic {
public:
    using Codes = std::vector<std::string>;

    explicit PortfolioLogic(std::shared_ptr<JZVFavorContractService> store);

    bool hasExistStockInPortfolioWithStockCode(const std::string& code) const;
    bool addStockInPortfolioWithStockCode(const std::string& code) const;
    bool addStocksInPortfolioWithStockCodes(const Codes& codes) const;
    bool removeStockFromPortfolioWithStockCode(const std::string& code) const;
    bool removeStocksFromPortfolioWithStockCodes(const Codes& codes) const;
    bool exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to) const;
    // A copy of the list.
    Codes stockCodesOfPortfo() const;
    // Writes `codes` to the user's watchlist file at once, atomically; the
    // store's list is not changed.
    void savePortfolio(const Codes& codes) const;

private:
    std::shared_ptr<JZVFavorContractService> m_store;
};

}  // namespace kq
