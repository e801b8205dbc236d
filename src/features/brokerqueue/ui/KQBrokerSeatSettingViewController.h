#pragma once

#include "features/brokerqueue/ui/KQBrokerSeatSettingForm.h"

#include <array>

class QPushButton;

namespace kq {

class KQLineView;
class NSMyPopUpButton;

// The compact seat settings form: a broker chosen from the broker table, one of its seats chosen or typed
// (four digits that name a seat switch the broker to it), the filter type and the add button beside the
// filter table with its delete buttons.
class KQBrokerSeatSettingViewController : public KQBrokerSeatSettingForm {
public:
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 300;
    static constexpr int kBrokerPopUpWidth = 136;
    static constexpr int kSeatPopUpWidth = 80;
    static constexpr int kPopUpHeight = 16;
    // Between a pop-up and its caption.
    static constexpr int kPopUpGap = 8;
    // The table stands this far inside the form.
    static constexpr int kTableInset = 10;

    explicit KQBrokerSeatSettingViewController(Environment environment, QWidget* parent = nullptr);

    NSMyPopUpButton* popUPButton() const { return m_brokers; }
    NSMyPopUpButton* brokerSeatPopUPButton() const { return m_seats; }
    // The table's left, right and bottom frame lines.
    const std::array<KQLineView*, 3>& frameLines() const { return m_frameLines; }
    QPushButton* saveButton() const { return m_save; }
    // The broker's seats into the seat choice, the first shown.
    void popUPButtonAction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFrameLines();
    void seatTextChanged(const QString& text);
    void saveButtonClicked();

    NSMyPopUpButton* m_brokers = nullptr;
    NSMyPopUpButton* m_seats = nullptr;
    std::array<KQLineView*, 3> m_frameLines{};
    QPushButton* m_save = nullptr;
};

}  // namespace kq
