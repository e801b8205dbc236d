#pragma once

#include <array>
#include <memory>
#include <vector>

namespace kq {

// A point of a drawing path, in the path's own coordinates (y pointing up).
struct PathPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PathPoint&) const = default;
};

// A drawing path made of move-to, line-to, cubic curve-to and close-path elements, kept free of any
// graphics library; the screen layer turns it into its painter's path element by element.
class DrawingPath {
public:
    enum class ElementType { MoveTo, LineTo, CurveTo, ClosePath };

    // points[0] is the end point of a move-to or line-to; a curve-to keeps its first control point, its
    // second control point and its end point in that order; a close-path has none.
    struct Element {
        ElementType type = ElementType::MoveTo;
        std::array<PathPoint, 3> points{};
        bool operator==(const Element&) const = default;
    };

    void moveTo(PathPoint point);
    void lineTo(PathPoint point);
    void curveTo(PathPoint endPoint, PathPoint controlPoint1, PathPoint controlPoint2);
    void closePath();

    const std::vector<Element>& elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty(); }

    // The path as a finished drawing path that always ends closed: the elements in order, and a close of
    // the last subpath unless the last element already was one. A line-to or curve-to with no current point
    // starts its subpath at its own end point, and a close with nothing open is left out, so the result
    // never depends on a point that is not there. Null for a path without elements (or with nothing but
    // closes). The result is shared and never changes.
    std::shared_ptr<const DrawingPath> quartzPath() const;

private:
    std::vector<Element> m_elements;
};

}  // namespace kq
