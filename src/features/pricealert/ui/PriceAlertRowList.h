#pragma once

#include <QListView>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractItemModel;

namespace kq {

// The table of the price-alert lists: self-drawn rows of a height each row chooses, with a set and a delete
// button at the right of a row while the pointer rests on it. The row under the pointer is found when the
// rows are drawn, so after a reload or a scroll the buttons show under a resting pointer without a move; a
// button acts on the row it is drawn on at the moment of the click. Main thread only.
class PriceAlertRowList : public QListView {
public:
    static constexpr int kButtonSize = 18;
    // The buttons' right edges from the row's right edge.
    static constexpr int kSetButtonRight = 30;
    static constexpr int kDeleteButtonRight = 6;

    struct Rows {
        std::function<int()> count;
        std::function<int(int row)> height;
        // Draws row `row` into `rect`; the list has filled its background already.
        std::function<void(QPainter& painter, const QRect& rect, int row)> paint;
        // The buttons' top from the row's top.
        int buttonsTop = 0;
        std::function<void(int row)> setAction;
        std::function<void(int row)> deleteAction;
        // The tip at `at` (viewport coordinates) over row `row` drawn in `rect`; empty for none.
        std::function<QString(int row, const QRect& rect, QPoint at)> toolTip;
    };

    explicit PriceAlertRowList(Rows rows, QWidget* parent = nullptr);
    ~PriceAlertRowList() override;

    // Redraws every row from the count and heights as they are now.
    void reloadData();
    int numberOfRows() const;
    // -1 when the pointer rests on no row (or outside the list).
    int hoveredRow() const;
    QRect setButtonRect(const QRect& rowRect) const;
    QRect deleteButtonRect(const QRect& rowRect) const;
    QRect rowRect(int row) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    class Model;
    class Delegate;

    Rows m_rows;
    Model* m_model = nullptr;
};

}  // namespace kq
