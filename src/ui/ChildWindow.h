#pragma once

#include <QPointer>
#include <QWidget>

namespace kq {

// A borderless window that floats over a parent window and never takes the keyboard: typing while it shows
// still lands in the field under it. It is a tool-tip type window (Qt::Tool and Qt::Popup windows take the
// focus), shown without activation and refusing focus itself.
//
// attachTo() makes it a child of the parent window: it stays above that window and hides when that window
// goes. The parent never owns it: its owner does. Positions are in global (screen) coordinates, y down.
// Main thread only.
class ChildWindow : public QWidget {
public:
    ChildWindow();

    // Stays above `parentWindow` (the window of any widget given); null detaches.
    void attachTo(QWidget* parentWindow);
    QWidget* parentWindowWidget() const { return m_parentWindow; }

    // Moves the window so that its top-left corner is at the global point.
    void setTopLeftPoint(QPoint global);
    // Shows it without taking the keyboard from the window that has it.
    void showWithoutActivating();

private:
    QPointer<QWidget> m_parentWindow;
    QMetaObject::Connection m_parentGone;
};

}  // namespace kq
