#pragma once

#include "marketdata/reference/StockBaseInfroManager.h"

#include <QAbstractListModel>

#include <functional>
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
    // Rows found but not built yet: the list asks for them when scrolled to its end. `pending` tells whether
    // any remain; `build` builds more and hands them over through appendRows. Unset, the rows are all there
    // is.
    void setMoreRows(std::function<bool()> pending, std::function<void()> build);
    // Rows after the last; the list keeps its place and selection.
    void appendRows(Rows::const_iterator first, Rows::const_iterator last);
    // Null outside the rows.
    const StockBaseInfor* rowAt(int row) const;
    // Empty for a row of the master.
    std::string exchangeCodeAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Rows m_rows;
    std::vector<std::string> m_exchangeCodes;
    std::function<bool()> m_pending;
    std::function<void()> m_build;
};

}  // namespace kq
