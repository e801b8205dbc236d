#pragma once

#include "features/brokerqueue/ui/KQBrokerSeatSettingForm.h"

class QComboBox;
class QPushButton;

namespace kq {

// The compact seat settings form: a broker chosen from the broker table, one of its seats chosen or typed
// (four digits that name a seat switch the broker to it), the filter type and the add button beside the
// filter table with its delete buttons.
class KQBrokerSeatSettingViewController : public KQBrokerSeatSettingForm {
public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 300;

    explicit KQBrokerSeatSettingViewController(Environment environment, QWidget* parent = nullptr);

    QComboBox* popUPButton() const { return m_brokers; }
    QComboBox* brokerSeatPopUPButton() const { return m_seats; }
    QPushButton* saveButton() const { return m_save; }
    // The broker's seats into the seat choice, the first shown.
    void popUPButtonAction();

private:
    void seatTextChanged(const QString& text);
    void saveButtonClicked();

    QComboBox* m_brokers = nullptr;
    QComboBox* m_seats = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace kq
