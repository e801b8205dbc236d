/*
 * Stores each drawing call as a record in one list, in the order the calls came, so a test can
 * draw a chart item and then look through what it drew. Calls that only change canvas state leave
 * no record. The query methods and expectAllFinite read that list, so they are of use only after
 * the drawing is done.
 */
#pragma once

#include "features/chart/core/ChartCanvas.h"

#include <string>
#include <vector>

namespace kq::test {

// A canvas that keeps what was drawn: every call with its colour, so tests can count the batches and find
// the rectangles and texts. Text is measured as 7 points a byte and 14 points high.
class RecordingCanvas : public ChartCanvas {
public:
    enum class Kind {
        FillRects,
        StrokeRects,
        Segments,
        Polyline,
        Gradient,
        Ellipse,
        FilledEllipse,
        Image,
        Text
    };
    // One record serves every kind of call; the parts a kind doesn't use stay empty.
    struct Call {
        Kind kind;
        ThemeColor color;
        std::vector<ChartRect> rects;
        std::vector<ChartPoint> points;
        std::string text;
    };

    // Since translate is dropped, recorded coordinates are the ones the caller passed, without any
    // offset applied.
    void save() override {}
    void restore() override {}
    void translate(double, double) override {}
    void setAntialiasing(bool) override {}
    double backingScaleFactor() const override { return 1; }
    void fillRects(std::span<const ChartRect> rects, const ThemeColor& color) override {
        // One call makes one record however many rectangles it holds: three in one span count as
        // one batch. They are copied, as a span doesn't own its elements.
        calls.push_back({Kind::FillRects, color, {rects.begin(), rects.end()}, {}, {}});
    }
    void strokeRects(std::span<const ChartRect> rects, const ThemeColor& color, double) override {
        calls.push_back({Kind::StrokeRects, color, {rects.begin(), rects.end()}, {}, {}});
    }
    void strokeSegments(std::span<const ChartPoint> ends, const ThemeColor& color, double,
                        std::span<const double>) override {
        calls.push_back({Kind::Segments, color, {}, {ends.begin(), ends.end()}, {}});
    }
    void strokePolyline(std::span<const ChartPoint> points, const ThemeColor& color, double) override {
        calls.push_back({Kind::Polyline, color, {}, {points.begin(), points.end()}, {}});
    }
    // The gradient's top and bottom are kept as a rectangle of no width.
    void fillPolygonGradient(std::span<const ChartPoint> points, const ThemeColor& color, double topY,
                             double bottomY, double) override {
        // A topY of 10 and a bottomY of 110 give y 10 and height 100.
        const ChartRect span{0, topY, 0, bottomY - topY};
        calls.push_back({Kind::Gradient, color, {span}, {points.begin(), points.end()}, {}});
    }
    void strokeEllipse(const ChartRect& box, const ThemeColor& color, double) override {
        calls.push_back({Kind::Ellipse, color, {box}, {}, {}});
    }
    void fillEllipse(const ChartRect& box, const ThemeColor& color) override {
        calls.push_back({Kind::FilledEllipse, color, {box}, {}, {}});
    }
    // The image's name is kept as the call's text.
    void drawImage(std::string_view asset, const ChartRect& frame) override {
        // An image has no colour of its own, so the record holds a default one.
        calls.push_back({Kind::Image, ThemeColor(), {frame}, {}, std::string(asset)});
    }
    void drawText(std::string_view text, ChartPoint at, const ThemeColor& color, double) override {
        calls.push_back({Kind::Text, color, {}, {at}, std::string(text)});
    }
    ChartSize textSize(std::string_view text, double) override {
        // The size argument is ignored: "1.83%" is 5 bytes, so 35 by 14 at any size. A character
        // of several UTF-8 bytes counts once for each byte.
        return {7.0 * static_cast<double>(text.size()), 14};
    }

    // The pointers lead into calls, so drawing more on the canvas or destroying it can leave them
    // dangling.
    std::vector<const Call*> of(Kind kind) const {
        std::vector<const Call*> found;
        for (const auto& call : calls) {
            if (call.kind == kind) {
                found.push_back(&call);
            }
        }
        return found;
    }
    bool hasText(std::string_view text) const {
        // The whole text must match, not a part of it.
        for (const auto& call : calls) {
            if (call.kind == Kind::Text && call.text == text) {
                return true;
            }
        }
        return false;
    }

    // Nothing here empties the list, so a second drawing on the same canvas adds to the first.
    std::vector<Call> calls;
};

}  // namespace kq::test

#include <gtest/gtest.h>

#include <cmath>

namespace kq::test {

// Every coordinate drawn is a finite number and no text reads "nan" or "inf".
inline void expectAllFinite(const RecordingCanvas& canvas, const std::string& where) {
    for (const auto& call : canvas.calls) {
        for (const auto& point : call.points) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << where << ": " << call.text;
        }
        for (const auto& rect : call.rects) {
            // This covers a gradient's top and bottom too, as they are kept in a rectangle.
            EXPECT_TRUE(std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height))
                << where;
        }
        EXPECT_EQ(call.text.find("nan"), std::string::npos) << where << ": " << call.text;
        EXPECT_EQ(call.text.find("inf"), std::string::npos) << where << ": " << call.text;
    }
}

}  // namespace kq::test
