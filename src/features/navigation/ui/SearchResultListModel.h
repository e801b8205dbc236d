#pragma once

#include "marketdata/reference/StockBaseInfroManager.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace kq {

// The rows of a search popover's list: securities of the master, or rows made from the trade broker's own
// list (`source` 1, their code the bare product code) with the exchange each comes from. The rows are shared
// with the search that found them, never copied, so replacing thousands of results costs one swap.
class SearchResultListModel : public QAbstractListModel {
public:
    using Rows = StockBaseInfroManager::Rows;

    explicit SearchResultListModel(QObject* parent = nullptr);

    // `exchangeCodes`, when given, holds the exchange ("AU", "SG") of each row of the broker's list.
    void setRows(Rows rows, std::vector<std::string> exchangeCodes = {});
    const Rows& rows() const { return m_rows; }
    // Null outside the rows.
    const StockBaseInfor* rowAt(int row) const;
    // Empty for a row of the master.
    std::string exchangeCodeAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Rows m_rows;
    std::vector<std::string> m_exchangeCodes;
};

}  // namespace kq
