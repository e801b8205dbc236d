/*
 * Turns a list of ticks into rows of beans and spreads these over twenty child cells, while the
 * view itself paints the banding and the middle line. showitemTradeTick is the way in: it derives
 * the history, builds rows from it and lets reloadData fill, flash or hide the cells. The security
 * code and previous close are read during that call, so both have to be set before it; changing
 * them alone redraws nothing.
 */
#include "features/stockdetail/ui/StockDetailOfTickDataView.h"

#include "features/stockdetail/core/OlderTickRows.h"
#include "foundation/AppUser.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace kq {

// The default authority check reads the user anew at every call through a captured reference, so a
// change of level counts from the next showitemTradeTick on.
StockDetailOfTickDataView::StockDetailOfTickDataView(const ReferencePort& reference, const AppUser& user,
                                                     const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_hkAuthority([&user] { return user.hkAuthority(); }) {
    for (int row = 0; row < OlderTickRows::kRows; ++row) {
        for (const bool left : {true, false}) {
            auto made = std::make_unique<TickTableCell>(reference, user, setting,
                                                        std::string(left ? kLeftColumn : kRightColumn));
            // The table takes no clicks: a double click anywhere reaches the view.
            made->setAttribute(Qt::WA_TransparentForMouseEvents);
            made->hide();
            m_cells[static_cast<size_t>(2 * row + (left ? 0 : 1))] = adoptByParent(std::move(made), this);
        }
    }
}

// Cells lie row by row, left before right: row 3 right is 2 * 3 + 1 = 7. A row outside 0 to 9
// makes at() throw; a negative one becomes a huge index in the cast and throws too.
TickTableCell* StockDetailOfTickDataView::cell(int row, bool left) const {
    return m_cells.at(static_cast<size_t>(2 * row + (left ? 0 : 1)));
}

void StockDetailOfTickDataView::setCellEnvironment(const TickTableCell::Environment& environment) {
    for (auto* cell : m_cells) {
        cell->setEnvironment(environment);
    }
}

void StockDetailOfTickDataView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    for (int row = 0; row < OlderTickRows::kRows; ++row) {
        cell(row, true)->setGeometry(0, row * kRowHeight, half, kRowHeight);
        // The right column takes what the halving leaves, so an odd width shows no gap: 301 splits
        // into 150 and 151.
        cell(row, false)->setGeometry(half, row * kRowHeight, width() - half, kRowHeight);
    }
}

void StockDetailOfTickDataView::showitemTradeTick(const std::optional<CStock::TickList>& ticks, bool anpan) {
    OlderTickRows::Input input;
    input.ticks = ticks ? &*ticks : nullptr;
    input.stockCode = m_stockcode;
    input.preClose = m_preClose;
    input.anpan = anpan;
    // With no authority function set, the data counts as not delayed.
    input.delayedHongKong = m_hkAuthority && m_hkAuthority() == AppUser::kHkAuthorityDelayed;
    m_hisData = OlderTickRows::hisData(input);
    // The rows on display go in as the previous state before the result replaces them; clearing
    // them first would lose what new ticks are compared with.
    m_dataSource = OlderTickRows::rowsOfTicks(m_hisData, m_preClose, m_dataSource);
    reloadData();
}

void StockDetailOfTickDataView::removeDataSource() {
    // Only the rows go; hisData() still returns the last history, and the next build starts from
    // an empty previous display.
    m_dataSource.clear();
    reloadData();
}

void StockDetailOfTickDataView::reloadData() {
    const auto count = static_cast<int>(m_dataSource.size());
    for (int row = 0; row < OlderTickRows::kRows; ++row) {
        for (const bool left : {true, false}) {
            TickTableCell* view = cell(row, left);
            view->setVisible(row < count);
            if (row >= count) {
                continue;
            }
            const TickBean& bean = m_dataSource[static_cast<size_t>(row)];
            // The left column shows a row's second tick, the right one its first.
            const int k = left ? 2 : 1;
            if (bean.isNewTick(k)) {
                const int16_t flag = bean.inOutFlag(k);
                if (flag == 1) {
                    view->startFlashByRiseWith(1, 0);
                } else if (flag == -1) {
                    view->startFlashByRiseWith(0, 1);
                } else {
                    view->startFlashByRiseWith(0, 0);
                }
            }
            // The last filled row is marked as such: with seven rows that is row 6, not the last
            // row of the grid.
            view->setValue(bean, view->identifier(), row == count - 1, row, m_stockcode, false);
        }
    }
    update();
}

void StockDetailOfTickDataView::showAllTicjData() {
    showAllTickDataInPanel();
}

void StockDetailOfTickDataView::showAllTickDataInPanel() {
    // The flag is down just while the opener runs, so isHiddenAllTickData() answers false for as
    // long as that call blocks.
    m_hiddenAllTickData = false;
    if (m_opener) {
        m_opener(m_stockcode);
    }
    m_hiddenAllTickData = true;
}

void StockDetailOfTickDataView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        showAllTickDataInPanel();
    }
}

void StockDetailOfTickDataView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background1"));
    for (int row = 0; row < static_cast<int>(m_dataSource.size()); ++row) {
        // Only odd rows that hold data get the second background; the space below them keeps the
        // first.
        if (row % 2 == 1) {
            painter.fillRect(QRect(0, row * kRowHeight, width(), kRowHeight),
                             ThemeColors::colorWithName("g-background2"));
        }
    }
    painter.setPen(ThemeColors::colorWithName("g-seperator"));
    painter.drawLine(width() / 2, 0, width() / 2, height());
}

}  // namespace kq
