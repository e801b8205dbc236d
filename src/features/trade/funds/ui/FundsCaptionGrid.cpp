/*
 * Fills a form page from top to bottom: m_row is the next free row, which each added row takes and
 * moves on.
 */
#include "features/trade/funds/ui/FundsCaptionGrid.h"

#include "features/trade/funds/ui/FundsWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace kq {

FundsCaptionGrid::FundsCaptionGrid(QWidget* page) : m_page(page), m_grid(new QGridLayout(page)) {
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(8);
}

void FundsCaptionGrid::add(std::string_view key, QWidget* field, QWidget* extra) {
    m_grid->addWidget(FundsWidgets::caption(key, m_page), m_row, 0);
    m_grid->addWidget(field, m_row, 1);
    if (extra) m_grid->addWidget(extra, m_row, 2);
    ++m_row;
}

void FundsCaptionGrid::addIf(bool shown, std::string_view key, QWidget* field, QWidget* extra) {
    if (shown) {
        add(key, field, extra);
        return;
    }
    // Outside the grid the controls would still show with their parent, so they are hidden; no row
    // is used up.
    field->hide();
    if (extra) extra->hide();
}

void FundsCaptionGrid::addWide(std::string_view key, QWidget* box) {
    m_grid->addWidget(FundsWidgets::caption(key, m_page), m_row, 0);
    m_grid->addWidget(box, m_row++, 1, 1, 3);
}

void FundsCaptionGrid::addAcross(QWidget* widget) {
    m_grid->addWidget(widget, m_row++, 0, 1, 4);
}

// Call it last: after the buttons m_row names the empty row below them, which takes the spare
// height, as column 4, right of all fields, takes the spare width.
void FundsCaptionGrid::finish(QLayout* buttons) {
    m_grid->addLayout(buttons, m_row++, 1, 1, 3);
    m_grid->setRowStretch(m_row, 1);
    m_grid->setColumnStretch(4, 1);
}

}  // namespace kq
