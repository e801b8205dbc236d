#pragma once

#include "features/brokerqueue/ui/KQBrokerSeatSettingForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kq {

// The seat settings panel: under its title, a seat number typed (four digits, the broker's name shown as
// soon as they name a seat), the filter type and the add button over the filter table, whose rows are
// deleted by the delete button, the context menu or the Delete key. The title's menu offers the compact
// form.
class KQBrokerSeatSetting2ViewController : public KQBrokerSeatSettingForm {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 360;

    explicit KQBrokerSeatSetting2ViewController(Environment environment, QWidget* parent = nullptr);

    void setOpenCompactForm(std::function<void()> open) { m_openCompactForm = std::move(open); }
    QLabel* titleLabel() const { return m_titleLabel; }
    QToolButton* titleMenuButton() const { return m_titleMenu; }
    QLineEdit* seatField() const { return m_seat; }
    QLabel* brokerLabel() const { return m_broker; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    void seatTextChanged(const QString& text);
    void add();

    QLabel* m_titleLabel = nullptr;
    QToolButton* m_titleMenu = nullptr;
    QLineEdit* m_seat = nullptr;
    QLabel* m_broker = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    std::function<void()> m_openCompactForm;
};

}  // namespace kq
