#pragma once

#include "ui/ViewController.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace kq {

class NotificationCenter;
class RightSetEditor;
struct StockBaseInfor;

// The card settings dialog's list: one 42-point row per card (icon, name, drag handle, show/hide switch at
// the right end). A click on the switch shows or hides the card; dragging a row to the line between two
// rows (or after the last) moves it there; a drop onto the middle of a row is refused.
class RightSetListView : public QWidget {
public:
    static constexpr int kRowHeight = 42;
    static constexpr int kWidth = 220;

    RightSetListView(RightSetEditor& editor, QWidget* parent = nullptr);

    // The drop line for a point, or -1 when the point lies on a row rather than between two.
    int dropLineAt(int y) const;
    // The switch's rectangle in row `row`.
    static QRect switchRect(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RightSetEditor& m_editor;
    int m_pressedRow = -1;
    int m_pressedY = 0;
};

// The card settings dialog of the detail page, opened from the quote header for the security on screen.
// Every edit is saved at once and rebuilds every open page's card list; closing saves nothing more.
class StockDetailOfNominalPrice_rightSet : public ViewController {
public:
    StockDetailOfNominalPrice_rightSet(int32_t stockType, std::shared_ptr<const StockBaseInfor> stock,
                                       bool hiddenKline, NotificationCenter* center = nullptr);
    ~StockDetailOfNominalPrice_rightSet() override;

    RightSetEditor& editor() { return *m_editor; }
    RightSetListView* tableView() { return m_list; }
    QPushButton* backMoren() { return m_backMoren; }

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    std::unique_ptr<RightSetEditor> m_editor;
    RightSetListView* m_list = nullptr;
    QPushButton* m_backMoren = nullptr;
};

}  // namespace kq
