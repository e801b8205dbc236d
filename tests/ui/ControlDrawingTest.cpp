#include "ui/controls/ControlDrawing.h"

#include "ScreenTest.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

class ControlDrawingTest : public test::ScreenTest {};

constexpr QSize kCanvas(160, 30);

// A line laid out afresh for this one drawing, centred and cut as the controls draw their titles.
QImage drawnAfresh(const AttributedString& text, const QRectF& frame) {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    AttributedString shown = text;
    if (QFontMetricsF(text.fontAt(0)).horizontalAdvance(text.string()) > frame.width()) {
        shown = AttributedString(
            QFontMetricsF(text.fontAt(0)).elidedText(text.string(), Qt::ElideRight, frame.width()),
            text.attributesAt(0));
    }
    QTextLayout layout(shown.string(), shown.fontAt(0));
    layout.setFormats(shown.formats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QSizeF size(line.naturalTextWidth(), line.height());
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(frame.left() + (frame.width() - size.width()) / 2,
                                  frame.top() + (frame.height() - size.height()) / 2));
    return image;
}

QImage drawnCentred(const AttributedString& text, const QRectF& frame) {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ControlDrawing::drawCentredLine(painter, text, frame);
    return image;
}

// A kept line is drawn with the very pixels of one laid out afresh, the first time and every later time; a
// title that differs in its text, colour, font or frame is never drawn from another's line.
TEST_F(ControlDrawingTest, KeptLinesDrawAsLinesLaidOutAfresh) {
    const QFont font = Fonts::systemFontOfSize(13);
    AttributedString twoColours(QStringLiteral("当日委托 Orders"), TextAttributes{font, QColor(Qt::red)});
    twoColours.setAttributes(TextAttributes{font, QColor(Qt::blue)}, 5, 6);
    const QRectF wide(0, 0, 160, 30);
    const QRectF narrow(10, 2, 50, 26);
    struct Case {
        const char* what;
        AttributedString text;
        QRectF frame;
    };
    const std::vector<Case> cases = {
        {"a title", AttributedString(QStringLiteral("当日委托"), TextAttributes{font, QColor(Qt::red)}),
         wide},
        {"its other colour",
         AttributedString(QStringLiteral("当日委托"), TextAttributes{font, QColor(Qt::blue)}), wide},
        {"its other font",
         AttributedString(QStringLiteral("当日委托"),
                          TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::red)}),
         wide},
        {"two colours", twoColours, wide},
        {"cut to a narrow frame",
         AttributedString(QStringLiteral("History orders of the day"),
                          TextAttributes{font, QColor(Qt::darkGreen)}),
         narrow},
        {"moved in its frame",
         AttributedString(QStringLiteral("当日委托"), TextAttributes{font, QColor(Qt::red)}), narrow},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(drawnCentred(c.text, c.frame), drawnAfresh(c.text, c.frame))
                << c.what << ", round " << round;
        }
    }
    // Past the lines kept, the first title still draws as it should.
    for (int i = 0; i < 300; ++i) {
        drawnCentred(AttributedString(QString::number(i), TextAttributes{font, QColor(Qt::black)}), wide);
    }
    EXPECT_EQ(drawnCentred(cases[0].text, wide), drawnAfresh(cases[0].text, wide));
}

}  // namespace
}  // namespace kq
