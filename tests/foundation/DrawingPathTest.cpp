#include "foundation/DrawingPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

using Type = DrawingPath::ElementType;

std::vector<Type> typesOf(const DrawingPath& path) {
    std::vector<Type> types;
    for (const auto& element : path.elements()) {
        types.push_back(element.type);
    }
    return types;
}

TEST(DrawingPath, EmptyPathGivesNothing) {
    EXPECT_EQ(DrawingPath().quartzPath(), nullptr);
    DrawingPath onlyClose;
    onlyClose.closePath();
    EXPECT_EQ(onlyClose.quartzPath(), nullptr);
}

TEST(DrawingPath, OpenTriangleComesBackClosed) {
    DrawingPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({10, 0});
    triangle.lineTo({5, 8});
    const auto quartz = triangle.quartzPath();
    ASSERT_NE(quartz, nullptr);
    EXPECT_EQ(typesOf(*quartz),
              (std::vector<Type>{Type::MoveTo, Type::LineTo, Type::LineTo, Type::ClosePath}));
    EXPECT_EQ(quartz->elements()[2].points[0], (PathPoint{5, 8}));
    // The receiver stays as it was.
    EXPECT_EQ(triangle.elements().size(), 3U);
}

TEST(DrawingPath, ClosingCases) {
    struct Case {
        const char* name;
        std::vector<DrawingPath::Element> input;
        std::vector<Type> expected;
    };
    const DrawingPath::Element move{Type::MoveTo, {PathPoint{1, 1}}};
    const DrawingPath::Element line{Type::LineTo, {PathPoint{2, 2}}};
    const DrawingPath::Element close{Type::ClosePath, {}};
    const std::vector<Case> cases = {
        {"already closed",
         {move, line, line, close},
         {Type::MoveTo, Type::LineTo, Type::LineTo, Type::ClosePath}},
        {"second subpath open",
         {move, line, close, move, line},
         {Type::MoveTo, Type::LineTo, Type::ClosePath, Type::MoveTo, Type::LineTo, Type::ClosePath}},
        {"line without a current point starts there",
         {line, line},
         {Type::MoveTo, Type::LineTo, Type::ClosePath}},
        {"leading close is dropped", {close, move, line}, {Type::MoveTo, Type::LineTo, Type::ClosePath}},
        {"drawing on after a close", {move, line, close, line},
         {Type::MoveTo, Type::LineTo, Type::ClosePath, Type::LineTo, Type::ClosePath}},
    };
    for (const auto& c : cases) {
        DrawingPath path;
        for (const auto& element : c.input) {
            switch (element.type) {
            case Type::MoveTo:
                path.moveTo(element.points[0]);
                break;
            case Type::LineTo:
                path.lineTo(element.points[0]);
                break;
            case Type::CurveTo:
                path.curveTo(element.points[2], element.points[0], element.points[1]);
                break;
            case Type::ClosePath:
                path.closePath();
                break;
            }
        }
        const auto quartz = path.quartzPath();
        ASSERT_NE(quartz, nullptr) << c.name;
        EXPECT_EQ(typesOf(*quartz), c.expected) << c.name;
    }
}

TEST(DrawingPath, CurveKeepsControlPointsInOrder) {
    DrawingPath path;
    path.moveTo({0, 0});
    path.curveTo({9, 9}, {1, 2}, {3, 4});
    const auto quartz = path.quartzPath();
    ASSERT_NE(quartz, nullptr);
    ASSERT_EQ(quartz->elements().size(), 3U);
    const auto& curve = quartz->elements()[1];
    EXPECT_EQ(curve.type, Type::CurveTo);
    EXPECT_EQ(curve.points[0], (PathPoint{1, 2}));
    EXPECT_EQ(curve.points[1], (PathPoint{3, 4}));
    EXPECT_EQ(curve.points[2], (PathPoint{9, 9}));
    EXPECT_EQ(quartz->elements()[2].type, Type::ClosePath);
}

}  // namespace
}  // namespace kq
