#pragma once

#include "foundation/AppUserPreference.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

namespace kq {

class KQBrokerSeatSettingModel;

// The seat filters of a settings form as rows that the user deletes by a row's button, by the context menu
// over the selected rows or by the Delete key (which stands for the swipe action). It keeps its own copy of
// the rows and tells its host what it removed.
class KQBrokerSeatSettingTableView : public QWidget {
public:
    using Filters = AppUserPreference::BrokerFilters;

    struct Column {
        std::string identifier;  // "column1" seat, "column2" broker, "column3" type, "column4" delete button
        std::string title;       // a localized-string key
        int width = 0;
    };
    struct Delegate {
        // The row a delete button removed, with its record.
        std::function<void(size_t row, const KQBrokerSeatSettingModel& record)> deleteRowAtIndex;
        // The rows the menu or the Delete key removed, as they were numbered before.
        std::function<void(const std::vector<size_t>& rows)> deleteRowAtIndexSet;
    };

    static std::vector<Column> defaultColumns();

    explicit KQBrokerSeatSettingTableView(QWidget* parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    // A seat's broker as the session names it now; without an answer a row shows the name stored with it,
    // which is in the language the filter was added in.
    using BrokerNameOfSeat = std::function<std::optional<std::string>(int32_t seat)>;
    void setBrokerNameOfSeat(BrokerNameOfSeat nameOf) { m_brokerNameOfSeat = std::move(nameOf); }
    void initTableView(std::vector<Column> columns = defaultColumns());

    void setItems(const Filters& records);
    // Appends each record that no row equals (same seat and type).
    void addItems(const Filters& records);
    bool containItem(const KQBrokerSeatSettingModel& record) const;
    void selectAtIndex(size_t row);
    // The button's deletion of one row; an index past the rows does nothing.
    void deleteButtonAt(size_t row);
    // The menu's deletion of the selected rows.
    void deleteSelectedRows();
    // The context menu's item text for the current selection ("删除" with the count).
    QString menuTitle() const;

    const Filters& dataSource() const { return m_dataSource; }
    bool deleteButtonEnable() const;
    bool dataSourceChanged() const { return m_dataSourceChanged; }
    QTableWidget* tableView() const { return m_table; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();
    std::vector<size_t> selectedRows() const;

    QString brokerNameText(const KQBrokerSeatSettingModel& record) const;

    Delegate m_delegate;
    BrokerNameOfSeat m_brokerNameOfSeat;
    std::vector<Column> m_columns;
    Filters m_dataSource;
    bool m_dataSourceChanged = false;
    QTableWidget* m_table = nullptr;
};

}  // namespace kq
