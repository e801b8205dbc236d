#pragma once

#include <QColor>
#include <QTableView>

class QWheelEvent;

namespace kq {

class scrollweelTableViewDelegate {
public:
    virtual ~scrollweelTableViewDelegate() = default;
    virtual void onScrollWheel(QWheelEvent* event) = 0;
};

// A table that never scrolls by the wheel: every wheel event goes to its delegate (which pages its rows
// itself), and without one the wheel does nothing. Solid vertical grid lines, no spacing. Main thread only.
class scrollweelTableView : public QTableView {
public:
    static inline const QColor kGridColor{229, 229, 229};

    explicit scrollweelTableView(QWidget* parent = nullptr);

    // Not owned: it must outlive the table or be cleared first.
    void setScrollWheeldelegate(scrollweelTableViewDelegate* delegate) { m_delegate = delegate; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    scrollweelTableViewDelegate* m_delegate = nullptr;
};

}  // namespace kq
