#pragma once

#include "features/radar/ui/KQStockAbnormalNoticeViewCell.h"
#include "ui/KeptTextLayouts.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

namespace kq {

class ItemTradeTick;

// The radar's alerts, newest first, bounded: row 0 is the newest.
class RadarAlertList {
public:
    int rowCount() const { return static_cast<int>(m_alerts.size()); }
    std::shared_ptr<ItemTradeTick> alertAt(int row) const;
    // Inserts one alert at the top; beyond `limit` alerts the oldest goes. True when one went.
    bool insertNewest(std::shared_ptr<ItemTradeTick> tick, size_t limit);
    // Which of the two alternating backgrounds the row's alert has. It follows the alert, not its row, so
    // that a row keeps its colour as new alerts push it down.
    int stripeAt(int row) const {
        return static_cast<int>((m_inserted - 1 - static_cast<uint64_t>(row)) % 2);
    }

private:
    std::deque<std::shared_ptr<ItemTradeTick>> m_alerts;
    uint64_t m_inserted = 0;
};

// The self-drawn rows of the radar list, 20 points each, painted through one cell. A new top row costs the
// same however long the list is: only the rows in view are drawn, and the selection moves down with its
// alert by arithmetic, without reloading anything. A new alert scrolls the drawn rows down by one, their
// colours with them, and only the row it opens is drawn; each alert's texts are worked out and laid out
// once, when its row first comes into view.
class RadarAlertListView : public QAbstractScrollArea {
public:
    static constexpr int kRowHeight = 20;

    RadarAlertListView(const RadarAlertList& alerts, KQStockAbnormalNoticeViewCell& cell,
                       QWidget* parent = nullptr);

    // After one alert went in at the top (and, when `trimmed`, the oldest went).
    void alertInserted(bool trimmed);

    // The row under `y` of the viewport; -1 below the rows or with no rows.
    int rowAt(int y) const;
    QRect visualRect(int row) const;
    int selectedRow() const { return m_selected; }
    // Selects without telling the click handler; -1 clears.
    void selectRow(int row);

    void setClicked(std::function<void()> clicked) { m_clicked = std::move(clicked); }
    void setDoubleClicked(std::function<void()> doubleClicked) { m_doubleClicked = std::move(doubleClicked); }
    // Whether the pointer is over the rows, and who is told when it comes or goes.
    bool isPointerOver() const { return m_pointerOver; }
    void setPointerOverChanged(std::function<void(bool over)> changed) {
        m_pointerOverChanged = std::move(changed);
    }
    // How many rows' texts have been worked out so far, and how many texts laid out.
    size_t rowsWorkedOut() const { return m_rowsWorkedOut; }
    size_t textsLaidOut() const { return m_layouts.laidOutCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRange();
    void fitCellToViewport();

    const RadarAlertList& m_alerts;
    KQStockAbnormalNoticeViewCell& m_cell;
    // The texts of the rows last in view, by alert; the alert is held so that its address names no other.
    struct KeptRow {
        std::shared_ptr<ItemTradeTick> alert;
        KQStockAbnormalNoticeViewCell::RowTexts texts;
    };
    std::unordered_map<const ItemTradeTick*, KeptRow> m_rows;
    KeptTextLayouts m_layouts;
    size_t m_rowsWorkedOut = 0;
    int m_selected = -1;
    std::function<void()> m_clicked;
    std::function<void()> m_doubleClicked;
    bool m_pointerOver = false;
    std::function<void(bool)> m_pointerOverChanged;
};

}  // namespace kq
