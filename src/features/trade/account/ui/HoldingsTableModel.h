#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <memory>
#include <string>
#include <vector>

#include "features/trade/account/core/HoldingsCells.h"
#include "ui/FlashTracker.h"

namespace kq {

class AppUser;
class HoldingsTable;
class ReferencePort;

// The holdings rows as a table model: the cells' texts, alignments and colours, and the price cell's flash
// when a row's price moved. Main thread only.
class HoldingsTableModel : public QAbstractTableModel {
public:
    // Names come from `reference`'s security master (required); prices show as far as the packages of
    // `user` (the signed-in one, which outlives the model) allow.
    HoldingsTableModel(HoldingsTable& table, std::shared_ptr<const ReferencePort> reference,
                       const AppUser& user, QObject* parent = nullptr);

    void setColumns(std::vector<HoldingsCells::Column> columns);
    const std::vector<HoldingsCells::Column>& columns() const { return m_columns; }
    void setOrg(std::string org) { m_org = std::move(org); }
    void reloadAll();
    // The rows' figures were refreshed: tells the cells whose text or colour changed, and flashes the price
    // of a row whose price moved. A refresh that changes nothing shown tells nothing.
    void redrawRows(const std::vector<size_t>& rows);
    const FlashTracker& flashes() const { return m_flashes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The sort column's header marker, set on a click.
    void setSortIndicator(const std::string& identifier, bool ascending);

private:
    HoldingsCells::Context context() const;
    void redrawRow(size_t row, int priceColumn, Clock::TimePoint now);

    // What a cell showed when it was last told, of the columns a refresh changes.
    struct ShownCell {
        QString text;
        QColor color;
        bool operator==(const ShownCell&) const = default;
    };

    HoldingsTable& m_table;
    std::shared_ptr<const ReferencePort> m_reference;
    const AppUser& m_user;
    std::vector<HoldingsCells::Column> m_columns;
    std::string m_org;
    std::string m_sortColumn;
    bool m_ascending = false;
    FlashTracker m_flashes;
    // By row; a row not yet told has none, and is told whole.
    std::vector<std::vector<ShownCell>> m_shown;
};

}  // namespace kq
