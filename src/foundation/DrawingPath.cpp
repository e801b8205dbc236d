/*
 * Records drawing steps in a list and, on request, replays them into a new, closed path.
 * quartzPath() leaves the recorded list untouched, so drawing may continue afterwards without
 * changing a path already handed out.
 */
#include "foundation/DrawingPath.h"

namespace kq {

void DrawingPath::moveTo(PathPoint point) {
    m_elements.push_back(Element{ElementType::MoveTo, {point, {}, {}}});
}

void DrawingPath::lineTo(PathPoint point) {
    m_elements.push_back(Element{ElementType::LineTo, {point, {}, {}}});
}

void DrawingPath::curveTo(PathPoint endPoint, PathPoint controlPoint1, PathPoint controlPoint2) {
    // The end point comes first in the arguments but last in the element; quartzPath() reverses
    // this when it calls curveTo() again.
    m_elements.push_back(Element{ElementType::CurveTo, {controlPoint1, controlPoint2, endPoint}});
}

void DrawingPath::closePath() {
    m_elements.push_back(Element{ElementType::ClosePath, {}});
}

std::shared_ptr<const DrawingPath> DrawingPath::quartzPath() const {
    if (m_elements.empty()) {
        return nullptr;
    }
    auto path = std::make_shared<DrawingPath>();
    // After a close the current point is the start of the closed subpath, so drawing may go on from there.
    bool hasCurrentPoint = false;
    // Decides whether a final close must be added after the loop.
    bool lastWasClose = false;
    for (const Element& element : m_elements) {
        switch (element.type) {
        case ElementType::MoveTo:
            path->moveTo(element.points[0]);
            hasCurrentPoint = true;
            lastWasClose = false;
            break;
        case ElementType::LineTo:
            if (hasCurrentPoint) {
                path->lineTo(element.points[0]);
            } else {
                path->moveTo(element.points[0]);
            }
            hasCurrentPoint = true;
            lastWasClose = false;
            break;
        case ElementType::CurveTo:
            if (hasCurrentPoint) {
                path->curveTo(element.points[2], element.points[0], element.points[1]);
            } else {
                // Without a starting point there is no curve to draw, so both control points are
                // dropped and only the end point remains.
                path->moveTo(element.points[2]);
            }
            hasCurrentPoint = true;
            lastWasClose = false;
            break;
        case ElementType::ClosePath:
            if (hasCurrentPoint) {
                path->closePath();
                lastWasClose = true;
            }
            break;
        }
    }
    // Reached with an empty copy when the source held nothing but closes.
    if (path->isEmpty()) {
        return nullptr;
    }
    // Move, line, line gains a close as its fourth element; a path already ending in a close gets
    // no second one.
    if (!lastWasClose) {
        path->closePath();
    }
    return path;
}

}  // namespace kq
