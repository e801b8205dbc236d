#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace kq::lists {

// The login screens have a banner of the same name with a buy link; this one lives in its own namespace so
// the two never meet in one program.
//
// The quote-rights banner over a list: one line saying which quotes the user sees (real time for 20
// stocks, 15 minutes delayed, no US real-time quotes, the first 20 of a portfolio) and a close button. The
// screen decides its height (20 or 0). Main thread.
class RemindUserInforView : public QWidget {
public:
    // `hkAuthority`: the user's Hong Kong data level, read when a text is chosen.
    explicit RemindUserInforView(std::function<int64_t()> hkAuthority = {}, QWidget* parent = nullptr);

    // Types 1 to 4; any other leaves the text as it is. A delayed-quote user reads the delay notice except
    // on the US one.
    void SetRemindTextValue(int32_t type);
    int32_t remindType() const { return m_type; }
    QPushButton* mCloseButton() const { return m_closeButton; }
    QLabel* textLabel() const { return m_label; }

private:
    std::function<int64_t()> m_hkAuthority;
    int32_t m_type = 0;
    QLabel* m_label;             // child
    QPushButton* m_closeButton;  // child
};

}  // namespace kq::lists
