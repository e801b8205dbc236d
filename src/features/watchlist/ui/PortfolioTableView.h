#pragma once

#include <QRegion>
#include <QTableView>

#include <cstdint>

namespace kq {

class PortfolioTableView;

// May refuse a click before the table handles it, and hears which row an
// accepted click was on.
class ExtendedTableViewDelegate {
public:
    virtual ~ExtendedTableViewDelegate() = default;
    // `row` -1: the click is on no row.
    virtual bool shouldClickedRow(PortfolioTableView* /*tableView*/, int64_t /*row*/) { return true; }
    virtual void didClickedRow(PortfolioTableView* /*tableView*/, int64_t /*row*/) {}
};

// The standard table with one addition: an extended delegate may refuse a mouse
// click before it reaches the table (no selection change, no drag), and hears
// the row of every click that went through.
class PortfolioTableView : public QTableView {
public:
    explicit PortfolioTableView(QWidget* parent = nullptr);

    ExtendedTableViewDelegate* extendDelegate() const { return m_extendDelegate; }
    void setExtendDelegate(ExtendedTableViewDelegate* delegate) { m_extendDelegate = delegate; }
    // Whether the paint under way covers all of `rect` (viewport coordinates); false outside a paint.
    bool paintsWhole(const QRect& rect) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ExtendedTableViewDelegate* m_extendDelegate = nullptr;
    QRegion m_paintRegion;  // of the paint under way
};

}  // namespace kq
