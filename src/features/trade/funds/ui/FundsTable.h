#pragma once

#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

#include "features/trade/core/TradeColumns.h"

namespace kq {

// The table of a funds list: the catalogue's columns, rows of ready texts (centred, as the back office sent
// them), and the notice over the table (loading, no data, a short failure).
class FundsTable : public QTableWidget {
public:
    explicit FundsTable(QWidget* parent = nullptr);

    void setColumns(const std::vector<TradeColumns::Column>& columns);
    const std::vector<std::string>& identifiers() const { return m_identifiers; }
    void setRows(const std::vector<std::vector<QString>>& rows);
    QString textAt(int row, int column) const;

    void showTips(const QString& text);
    void removeTips();
    // The notice shown now; empty when none.
    QString tips() const;

private:
    void fitColumns();

    std::vector<std::string> m_identifiers;
    // The catalogue's width of each column: the least it shows.
    std::vector<int> m_widths;
};

}  // namespace kq
