#pragma once

#include <cstddef>
#include <vector>

namespace kq {

// The Chinese key-figure grid's geometry as keyed equalities: each view's top, left and width equal an
// edge of the grid or of a sibling plus a constant (a width may be a constant alone), its height a constant.
// A constraint is known by its view, attribute, reference and the reference's attribute; an update with a
// known key replaces the constant of the newest such constraint, an unknown key adds one beside the others.
// Nothing is ever removed, so a constant one layout set outlives it until another layout sets the same
// key. Frames follow from the newest constraint of each attribute (all of one attribute agree).
class IndicatorsConstraintTable {
public:
    enum class Attr { top, bottom, left, right, width, height };
    static constexpr int kView = -1;  // the grid itself
    static constexpr int kNone = -2;  // a constant width or height
    // Views: the 42 cells (row-major, 6 a row), then the title band and the separator.
    static constexpr int kCells = 42;
    static constexpr int kTitleBand = 42;
    static constexpr int kDottedLine = 43;
    static constexpr int kViews = 44;
    static constexpr double kRowOneInset = 4.0f;

    struct Constraint {
        Attr attr;
        int ref;
        Attr refAttr;
        double constant;
    };
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // The constructor's default geometry.
    IndicatorsConstraintTable();

    static int cellOf(int row, int column) { return (row - 1) * 6 + (column - 1); }
    void update(int view, Attr attr, int ref, Attr refAttr, double constant);
    const std::vector<Constraint>& constraintsOf(int view) const {
        return m_constraints[static_cast<std::size_t>(view)];
    }
    // The frame of a view in a grid `viewWidth` wide, y downwards from the grid's top.
    Frame frameOf(int view, double viewWidth) const;
    std::vector<Frame> frames(double viewWidth) const;

private:
    void add(int view, Attr attr, int ref, Attr refAttr, double constant);
    static double edge(const Frame& frame, Attr attr);

    std::vector<std::vector<Constraint>> m_constraints;
};

}  // namespace kq
