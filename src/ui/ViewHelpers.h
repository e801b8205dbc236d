#pragma once

#include <QColor>
#include <QImage>

class QWidget;

namespace kq {

// Small operations on any view that screens of every kind share. Main thread.
class ViewHelpers {
public:
    // Paints the view's whole background in `color`.
    static void setBackgroundColor(QWidget* view, const QColor& color);
    // The same colour for a view that always lies over a parent filled with it: the view keeps it (grabbed on
    // its own it shows it) but leaves the pixels to the parent's fill rather than painting them twice.
    static void setBackgroundColorOfParent(QWidget* view, const QColor& color);
    // Makes `subview` a child of `view` that covers it exactly, now and after every resize.
    static void addFullSubview(QWidget* view, QWidget* subview);
    // The view belongs to a window that has been put on screen (it may be hidden again since).
    static bool isDisplayInScreen(const QWidget* view);
    // Turns on hover tracking for the view and sends it an enter or a leave event at once, by where the
    // pointer is now, so its hover state is right before the pointer moves. True when the pointer is inside.
    static bool createTrackingArea(QWidget* view);
    // The view's bounds rendered into an image of their size; no information band is added.
    static QImage screenshot(QWidget* view);
};

}  // namespace kq
