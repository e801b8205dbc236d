#pragma once

#include "features/brokerqueue/core/BrokerPickerGroups.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kq {

// The broker picker of the seat settings form: broker names as a scrolling grid of small cells under a
// header per initial, with a strip of the initials at the right edge that scrolls to a group. A click picks
// one broker and reports it.
class KQBrokerPickerGridView : public QWidget {
public:
    static constexpr int kCellWidth = 80;
    static constexpr int kEnglishCellWidth = 130;
    static constexpr int kCellHeight = 22;
    // Room a name keeps clear of its cell's sides.
    static constexpr int kCellInset = 6;
    static constexpr int kStripWidth = 15;

    explicit KQBrokerPickerGridView(QWidget* parent = nullptr);

    void setItems(const std::vector<std::string>& names, const std::vector<std::string>& priority = {});
    // Selects a shown name in its letter group and brings it into view; the delegate hears nothing.
    void selectItem(const std::string& name);
    void setSelectionDidChanged(std::function<void(const std::string& name)> changed) {
        m_changed = std::move(changed);
    }
    // English names take wider cells.
    void setEnglish(bool english) { m_english = english; }

    const std::vector<BrokerPickerGroups::Group>& groups() const { return m_groups; }
    std::vector<QToolButton*> letterButtons() const { return m_letters; }
    QPushButton* cellOf(const std::string& name) const;
    std::string selectedName() const { return m_selected; }
    QScrollArea* scrollView() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void pick(const std::string& name, bool report);

    std::vector<BrokerPickerGroups::Group> m_groups;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QWidget* m_strip;
    QVBoxLayout* m_stripLayout;
    std::vector<QToolButton*> m_letters;
    std::vector<QLabel*> m_headers;
    // The cells of the letter groups by name (the priority group's are not looked up).
    std::map<std::string, QPushButton*> m_cells;
    std::string m_selected;
    bool m_english = false;
    std::function<void(const std::string&)> m_changed;
};

}  // namespace kq
