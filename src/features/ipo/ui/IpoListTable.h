#pragma once

#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/ListedstocksModel.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class StockBaseInfroManager;
// A table of an IPO page: the rows of one home list in the order given; a double click opens the stock when
// `canSelect`. No request, no subscription of its own. Main thread only.
class IpoListTable : public KQBaseTableViewController {
public:
    // The English names come from `securities`, which outlives the table.
    explicit IpoListTable(const StockBaseInfroManager& securities) : m_securities(securities) {}

    // Set before the view loads.
    int32_t tag = 0;
    bool canSelect = false;
    std::function<void(const std::string& code)> openStock;

    void showData(const std::vector<ListedstocksModel>& rows);
    const ListedstocksModel* rowAt(int64_t row) const;
    void tableViewDoubleActionAtRow(int64_t row) override;

protected:
    // The name column's text in the English interface: the security master's English name of `code`, when it
    // has one; nothing for any other column or interface.
    std::optional<std::string> englishName(const std::string& identifier, const std::string& code) const;
    // A column of `width` with its header aligned as `headerAlign` says; its title in the language in force.
    static QString columnTitle(TableColumn& column, std::string_view titleKey, int width,
                               IpoListColumns::Align headerAlign);
    // A cell's text and alignment.
    static void fillCell(KQTableCellViewLayer& cell, const IpoListColumns::Cell& value);

private:
    const StockBaseInfroManager& m_securities;
};

}  // namespace kq
