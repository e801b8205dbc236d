#pragma once

#include "ui/ChildWindow.h"

#include <QPointer>

namespace kq {

// A transient child window beside a rectangle of a view: it closes on a click outside both (the click goes on
// to where it was aimed) and when its window stops being the active one. Like every child window it never
// takes the keyboard. Main thread only.
class Popover : public ChildWindow {
public:
    // The side of the rectangle the popover shows on.
    enum class Edge { MinX, MinY, MaxX, MaxY };

    Popover();
    ~Popover() override;

    // Shows `content` over the whole body; the popover keeps it.
    void setContentView(QWidget* content);
    QWidget* contentView() const { return m_content; }

    // Shows it beside `rect` (in `view`'s coordinates) on `edge`, attached to the view's window: MaxY below
    // the rectangle, MinY above it, MinX left of it and MaxX right of it, aligned with its near corner.
    void showRelativeToRect(const QRect& rect, QWidget* view, Edge edge);
    bool isShown() const { return isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool pressIsOnAnchor(const QObject* watched, QEvent* event) const;

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchor;
    QRect m_anchorRect;
    bool m_watching = false;
};

}  // namespace kq
