#pragma once

#include "ui/controls/XQButton.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

namespace kq {

// The grey-market / first-day switch: two segments, exactly one selected, index 0 ("暗盘") at the start.
// Every click reports the clicked segment's index, also a click on the one already selected. Owners give it
// its preferred size: 74 × 26 points, wider where a title needs more than its 34-point segment, as the
// English ones do.
class HKNSSegmentControl : public QWidget {
public:
    static constexpr int kWidth = 74;
    static constexpr int kHeight = 26;
    static constexpr int kButtonWidth = 34;
    static constexpr int kInset = 2;
    static constexpr double kCornerRadius = 3;

    explicit HKNSSegmentControl(QWidget* parent = nullptr);

    QSize preferredSize() const;

    int64_t selectedIndex() const { return m_selectedIndex; }
    void setValueChanged(std::function<void(int64_t)> changed) { m_valueChanged = std::move(changed); }
    XQButton* button(int64_t index) const { return m_buttons[index == 0 ? 0 : 1]; }
    XQButton* selectBtn() const { return button(m_selectedIndex); }
    void buttonAction(int64_t index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    XQButton* createBtn(const QString& title);

    std::array<QPointer<XQButton>, 2> m_buttons;
    int m_buttonWidth = kButtonWidth;
    int64_t m_selectedIndex = 0;
    std::function<void(int64_t)> m_valueChanged;
};

}  // namespace kq
