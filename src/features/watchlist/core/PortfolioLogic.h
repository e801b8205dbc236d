#pragma once

#include <string>
#include <vector>

namespace kq {

class JZVFavorContractService;

// The watchlist entry of every other screen: whether a code is in the
// watchlist, adding, removing and moving codes, and the list itself. Each
// operation forwards to the store, so its rules, limit alert and notifications
// hold here too; no error text is asked for, so a refused add or remove is
// silent.
class PortfolioLogic {
public:
    using Codes = std::vector<std::string>;

    static bool hasExistStockInPortfolioWithStockCode(const std::string& code);
    static bool addStockInPortfolioWithStockCode(const std::string& code);
    static bool addStocksInPortfolioWithStockCodes(const Codes& codes);
    static bool removeStockFromPortfolioWithStockCode(const std::string& code);
    static bool removeStocksFromPortfolioWithStockCodes(const Codes& codes);
    static bool exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to);
    // A copy of the list.
    static Codes stockCodesOfPortfo();
    // Writes `codes` to the user's watchlist file at once, atomically; the
    // store's list is not changed.
    static void savePortfolio(const Codes& codes);

    // The store the operations forward to; the process-wide one unless a test
    // installs its own.
    static JZVFavorContractService& store();
    static void setStoreForTesting(JZVFavorContractService* store);
};

}  // namespace kq
