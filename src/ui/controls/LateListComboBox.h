#pragma once

#include <QComboBox>

namespace kq {

// A pull-down whose list window is made when the list is first needed. QComboBox makes its list window at
// its first font change, only to hand it the font; made later, the window takes the pull-down's font and
// palette itself, as it follows its parent. So a font set before the pull-down was ever measured, its list
// opened or asked for, costs no window, its list view and scroller widgets.
class LateListComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool hasListWindow() const;

    // QComboBox keeps a measured size until its font changes.
    mutable bool m_measured = false;
};

}  // namespace kq
