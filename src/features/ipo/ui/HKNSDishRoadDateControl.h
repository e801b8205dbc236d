#pragma once

#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

// The month stepper: a back arrow, the period text and a forward arrow in a row. It holds no value: the
// owner writes the text, connects the arrows and enables them at the ends of its range. It takes the
// size of its content.
class HKNSDishRoadDateControl : public QWidget {
public:
    static constexpr int kArrowSide = 11;
    static constexpr int kSpacing = 6;

    explicit HKNSDishRoadDateControl(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    XQButton* leftBtn() const { return m_leftBtn; }
    XQButton* rightBtn() const { return m_rightBtn; }

private:
    QPointer<QLabel> m_label;
    QPointer<XQButton> m_leftBtn;
    QPointer<XQButton> m_rightBtn;
};

}  // namespace kq
