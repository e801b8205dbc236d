#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace kq {

// The seat search's results over the dimmed form: the matching broker names, the first highlighted, or
// "无结果". A click or Return chooses the highlighted name; a click on the dimmed area closes the overlay.
class KQBrokerSeatSettingSearchResultView : public QWidget {
public:
    static constexpr int kListLeft = 16;
    static constexpr int kListWidth = 356;
    static constexpr int kListHeight = 300;
    static constexpr int kRowHeight = 22;

    explicit KQBrokerSeatSettingSearchResultView(QWidget* parent = nullptr);

    void addItems(const std::optional<std::vector<std::string>>& names);
    // The focus into the list, on its second row.
    void focusList();
    void insertNewline();
    void setSelectionChange(std::function<void(const std::string& name)> chosen) {
        m_chosen = std::move(chosen);
    }
    // The overlay closed itself (a click beside the list).
    void setDismissed(std::function<void()> dismissed) { m_dismissed = std::move(dismissed); }

    QListWidget* tableView() const { return m_table; }
    QLabel* nothingLabel() const { return m_nothing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void tableViewAction();

    QListWidget* m_table;
    QLabel* m_nothing;
    std::function<void(const std::string&)> m_chosen;
    std::function<void()> m_dismissed;
};

}  // namespace kq
