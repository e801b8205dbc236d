#pragma once

class QWidget;

namespace kq {

class NSLabel;

// The date range over a history list: the start caption and field, the end caption and field and the query
// button in one row at the list's top, at the places the lists have always had. A view narrower than that row
// (the trading window's pane at 1024 points) takes the end date and the button to a second row under the
// first, so that none of them runs past the view's edge. Main thread.
class DateRangeBar {
public:
    static constexpr int kRowHeight = 24;

    NSLabel* beginCaption = nullptr;
    QWidget* beginField = nullptr;
    NSLabel* endCaption = nullptr;
    QWidget* endField = nullptr;
    QWidget* queryButton = nullptr;

    // Places the controls in a view `width` wide whose last `reservedRight` points another control takes;
    // the bar's rows below the first one, 0 or kRowHeight.
    int layOut(int width, int reservedRight = 0) const;
    // A caption's width: its 70 points, or its text's where that is wider (English "Start Date").
    static int captionWidth(const NSLabel* caption);
};

}  // namespace kq
