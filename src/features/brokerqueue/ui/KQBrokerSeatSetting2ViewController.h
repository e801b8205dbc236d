#pragma once

#include "features/brokerqueue/ui/KQBrokerSeatSettingForm.h"

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kq {

class BrokerSeatSearch;
class KQBrokerPickerGridView;
class KQBrokerSeatSettingSearchResultView;
class KQBrokerSeatSettingSeatSetView;

// The seat settings panel: under its title, a seat number typed (four digits, the broker's name shown as
// soon as they name a seat), the filter type and the add button; then the seat search over the broker picker
// beside the picked broker's seat grid, whose ticked seats become filters; then the filter table, whose rows
// are deleted by the delete button, the context menu or the Delete key. The title's menu offers the compact
// form.
class KQBrokerSeatSetting2ViewController : public KQBrokerSeatSettingForm {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 600;
    // The search overlay overlaps the search band by this much.
    static constexpr int kOverlayOverlap = 7;

    explicit KQBrokerSeatSetting2ViewController(Environment environment, QWidget* parent = nullptr);

    void setOpenCompactForm(std::function<void()> open) { m_openCompactForm = std::move(open); }
    QLabel* titleLabel() const { return m_titleLabel; }
    QToolButton* titleMenuButton() const { return m_titleMenu; }
    QLineEdit* seatField() const { return m_seat; }
    QLabel* brokerLabel() const { return m_broker; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* cancleButton() const { return m_cancel; }
    KQBrokerSeatSettingSearchResultView* searchResultView() const { return m_results; }
    KQBrokerPickerGridView* brokerGrid() const { return m_brokers; }
    KQBrokerSeatSettingSeatSetView* seatGrid() const { return m_seats; }
    QPushButton* addSeatsButton() const { return m_addSeats; }
    BrokerSeatSearch& seatSearch() { return *m_seatSearch; }

    // The search: the overlay with the matches of the text, a chosen name picked with its seat.
    void searchTextChanged(const QString& text);
    void cancelSearchAction();
    void didSelectionChange(const std::string& name);
    // A broker picked: its seats fill the seat grid.
    void selectionDidChanged(const std::string& name);
    // The ticked free seats become filters of the chosen type.
    void addSelectedSeats();

protected:
    void recordsChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLayout* makePicker();
    void seatTextChanged(const QString& text);
    void add();

    QLabel* m_titleLabel = nullptr;
    QToolButton* m_titleMenu = nullptr;
    QLineEdit* m_seat = nullptr;
    QLabel* m_broker = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_searchBand = nullptr;
    KQBrokerSeatSettingSearchResultView* m_results = nullptr;
    KQBrokerPickerGridView* m_brokers = nullptr;
    KQBrokerSeatSettingSeatSetView* m_seats = nullptr;
    QPushButton* m_addSeats = nullptr;
    std::shared_ptr<BrokerSeatSearch> m_seatSearch;
    std::function<void()> m_openCompactForm;
};

}  // namespace kq
