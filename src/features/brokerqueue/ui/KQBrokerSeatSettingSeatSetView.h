#pragma once

#include "features/brokerqueue/core/BrokerSeatGridModel.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QMenu;
class QScrollArea;

namespace kq {

// The seat grid of the seat settings form: the picked broker's seats as check boxes, those a filter of the
// chosen type covers ticked, greyed and fixed; a context menu ticks or clears them all, and a note says that
// no broker is picked while there are no seats.
class KQBrokerSeatSettingSeatSetView : public QWidget {
public:
    static constexpr int kCellWidth = 65;
    static constexpr int kCellHeight = 22;
    static constexpr int kSpacing = 10;
    static constexpr int kColumns = 4;

    explicit KQBrokerSeatSettingSeatSetView(QWidget* parent = nullptr);

    void setItems(const std::vector<std::string>& titles);
    void setFilterArray(const BrokerSeatGridModel::Filters& filters, int16_t type);
    void selectItem(const std::string& title);
    void selectAllSeats(bool select);
    std::vector<std::string> selectionsArray() const { return m_model.selectionsArray(); }
    void deleteCurrentSelections();
    // Told whenever whether any free seat is ticked may have changed.
    void setButtonEnableChanged(std::function<void(bool)> changed) { m_changed = std::move(changed); }
    bool buttonEnable() const { return m_model.buttonEnable(); }

    const BrokerSeatGridModel& model() const { return m_model; }
    QCheckBox* checkBox(size_t index) const { return index < m_boxes.size() ? m_boxes[index] : nullptr; }
    QLabel* selectNothingLabel() const { return m_note; }
    // The context menu as it would open now.
    QMenu* contentMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();
    void report();

    BrokerSeatGridModel m_model;
    QScrollArea* m_scroll;
    QWidget* m_cells;
    QGridLayout* m_grid;
    QLabel* m_note;
    std::vector<QCheckBox*> m_boxes;
    std::unique_ptr<QMenu> m_menu;
    std::function<void(bool)> m_changed;
};

}  // namespace kq
