/*
 * Works out the key-figure grid's geometry in a single pass over lists of equalities. The
 * constructor seeds each view's list with default tops, lefts, widths and heights; update() then
 * changes constants or appends constraints, and frames() walks the views in a fixed order, adding
 * each constant to an edge already worked out. The lists are the only state and no frame is kept,
 * so a change shows in the next frames() or frameOf(). View numbers index the lists unchecked and
 * must lie from 0 to 43.
 */
#include "features/stockdetail/core/IndicatorsConstraintTable.h"

namespace kq {

namespace {

// 200/3 − 6 as the double arithmetic gives it, not the double nearest to 182/3.
const double kValueWidth = 200.0 / 3 - 6;
// Column 6 keeps the 6 that columns 2 and 4 give up. Row 1 thus ends at 4 + 40 + 60.67 + 40 +
// 60.67 + 40 + 66.67 = 312, whatever the grid's width.
const double kLastValueWidth = 200.0 / 3;

double titleWidth(int row, int column) {
    if ((row == 3 || row == 4) && column == 5) {
        return 42;
    }
    if ((row == 6 && (column == 1 || column == 5)) || (row == 7 && column == 5)) {
        return 50;
    }
    return 40;
}

}  // namespace

IndicatorsConstraintTable::IndicatorsConstraintTable() : m_constraints(kViews) {
    const auto makeRow = [this](int row) {
        for (int column = 1; column <= 6; ++column) {
            const int view = cellOf(row, column);
            if (row == 1) {
                add(view, Attr::top, kView, Attr::top, kRowOneInset);
            } else {
                // By default the cells of a row share top and height, so either reference gives
                // the same place: row 2 starts at 4 + 15 + 6 = 25. The reference is still part of
                // the key, so an update must name the same one or it adds a second constraint.
                const bool sameColumn = column == 2 || column == 3;
                add(view, Attr::top, cellOf(row - 1, sameColumn ? column : 1), Attr::bottom, 6);
            }
            if (column == 1) {
                add(view, Attr::left, kView, Attr::left, 4);
            } else {
                add(view, Attr::left, view - 1, Attr::right, 0);
            }
            const double width =
                column % 2 == 1 ? titleWidth(row, column) : (column == 6 ? kLastValueWidth : kValueWidth);
            add(view, Attr::width, kNone, Attr::width, width);
            add(view, Attr::height, kNone, Attr::height, 15);
        }
    };
    for (int row = 1; row <= 4; ++row) {
        makeRow(row);
    }
    // Row 4 starts at 4 + 3 * 21 = 67, so the band spans 65 to 85, and the separator, 3 below the
    // row's bottom at 82, begins where the band ends. Row 5 hangs from row 4, at 88, not from the
    // separator.
    add(kTitleBand, Attr::top, cellOf(4, 6), Attr::top, -2);
    add(kTitleBand, Attr::left, kView, Attr::left, -1);
    add(kTitleBand, Attr::width, kView, Attr::width, 2);
    add(kTitleBand, Attr::height, kNone, Attr::height, 20);
    add(kDottedLine, Attr::top, cellOf(4, 1), Attr::bottom, 3);
    add(kDottedLine, Attr::left, kView, Attr::left, 0);
    add(kDottedLine, Attr::width, kView, Attr::width, 0);
    add(kDottedLine, Attr::height, kNone, Attr::height, 2);
    for (int row = 5; row <= 7; ++row) {
        makeRow(row);
    }
}

void IndicatorsConstraintTable::add(int view, Attr attr, int ref, Attr refAttr, double constant) {
    m_constraints[static_cast<std::size_t>(view)].push_back(Constraint{attr, ref, refAttr, constant});
}

void IndicatorsConstraintTable::update(int view, Attr attr, int ref, Attr refAttr, double constant) {
    auto& list = m_constraints[static_cast<std::size_t>(view)];
    // Searched from the newest end because frames() lets the last constraint of an attribute win.
    // refAttr is ignored for kNone, as a constant has no edge to refer to.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->attr == attr && it->ref == ref && (ref == kNone || it->refAttr == refAttr)) {
            it->constant = constant;
            return;
        }
    }
    add(view, attr, ref, refAttr, constant);
}

double IndicatorsConstraintTable::edge(const Frame& frame, Attr attr) {
    switch (attr) {
    case Attr::top:
        return frame.y;
    case Attr::bottom:
        return frame.y + frame.height;
    case Attr::left:
        return frame.x;
    case Attr::right:
        return frame.x + frame.width;
    case Attr::width:
        return frame.width;
    case Attr::height:
        return frame.height;
    }
    return 0;
}

std::vector<IndicatorsConstraintTable::Frame> IndicatorsConstraintTable::frames(double viewWidth) const {
    std::vector<Frame> result(kViews);
    const Frame grid{0, 0, viewWidth, 0};
    // Every view refers only to views made before it: rows 1 to 4, the band and the separator, rows 5 to 7.
    static const int kOrder[kViews] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 42, 43, 24, 25, 26, 27,
                                       28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
    // A reference to a view later in this order would read its still zeroed frame.
    for (const int view : kOrder) {
        Frame& frame = result[static_cast<std::size_t>(view)];
        // Width and height first: a left edge never needs them, but a later top may.
        for (const Constraint& c : m_constraints[static_cast<std::size_t>(view)]) {
            const double base =
                c.ref == kNone
                    ? 0
                    : edge(c.ref == kView ? grid : result[static_cast<std::size_t>(c.ref)], c.refAttr);
            const double value = base + c.constant;
            switch (c.attr) {
            case Attr::top:
                frame.y = value;
                break;
            case Attr::left:
                frame.x = value;
                break;
            case Attr::width:
                frame.width = value;
                break;
            case Attr::height:
                frame.height = value;
                break;
            // bottom and right work as reference edges only; set as a view's own attribute they
            // move nothing.
            default:
                break;
            }
        }
    }
    return result;
}

IndicatorsConstraintTable::Frame IndicatorsConstraintTable::frameOf(int view, double viewWidth) const {
    return frames(viewWidth)[static_cast<std::size_t>(view)];
}

}  // namespace kq
