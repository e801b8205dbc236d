#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

namespace kq {

// The quote-rights banner over a list: one line saying which quotes the user sees (real time for 20
// stocks, 15 minutes delayed, no US real-time quotes) and a close button. The screen decides its height
// (20 or 0). Main thread.
class RemindUserInforView : public QWidget {
public:
    explicit RemindUserInforView(QWidget* parent = nullptr);

    void SetRemindTextValue(int32_t type);
    int32_t remindType() const { return m_type; }
    QPushButton* mCloseButton() const { return m_closeButton; }
    QLabel* textLabel() const { return m_label; }

private:
    int32_t m_type = 0;
    QLabel* m_label;             // child
    QPushButton* m_closeButton;  // child
};

}  // namespace kq
