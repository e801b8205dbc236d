#include "ui/KeptTextLayouts.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kq {
namespace {

QImage drawn(const std::function<void(QPainter&)>& draw) {
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 24, 30));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(230, 80, 60));
    draw(painter);
    return image;
}

// The kept layouts draw what drawText draws, pixel for pixel: in rectangles the text fits and overflows
// (clipped), left and right aligned, at the top and centred, and through drawText itself for what they do not
// keep.
TEST(KeptTextLayoutsTest, DrawsWhatDrawTextDraws) {
    QFont label("DejaVu Sans");
    label.setPixelSize(12);
    QFont bold = label;
    bold.setBold(true);
    QFont small("DejaVu Sans");
    small.setPixelSize(8);
    struct Case {
        QString text;
        QFont font;
        QRect rect;
        int flags;
    };
    const std::vector<Case> cases = {
        {"09:30 ", label, QRect(2, 3, 50, 16), Qt::AlignLeft | Qt::AlignTop},
        {"09:30:05B", bold, QRect(2, 2, 70, 16), Qt::AlignLeft | Qt::AlignTop},
        {"388.20", bold, QRect(48, 2, 100, 16), Qt::AlignLeft | Qt::AlignTop},
        {"1.23万", label, QRect(60, 2, 40, 14), Qt::AlignRight | Qt::AlignTop},
        {"887", label, QRect(60, 2, 10, 14), Qt::AlignRight | Qt::AlignTop},  // wider than its rectangle
        {"长和", label, QRect(10, 10, 80, 30), Qt::AlignLeft},
        {"↑", label, QRect(140, 2, 10, 14), Qt::AlignLeft | Qt::AlignTop},
        // Centred in a rectangle taller, as tall and lower than the line (the status bar's figures).
        {"25,013.00", label, QRect(12, 3, 70, 19), Qt::AlignLeft | Qt::AlignVCenter},
        {"+0.05%", bold, QRect(12, 0, 60, 15), Qt::AlignLeft | Qt::AlignVCenter},
        {"▲", label, QRect(30, 4, 12, 9), Qt::AlignRight | Qt::AlignVCenter},
        // A font whose line is not a whole number of pixels high: centred by its unrounded height.
        {"10", small, QRect(20, 4, 14, 14), Qt::AlignLeft | Qt::AlignVCenter},
        // Not kept: drawn by drawText.
        {"12 ", label, QRect(60, 2, 40, 14), Qt::AlignRight | Qt::AlignTop},
        {" 12", label, QRect(60, 2, 40, 14), Qt::AlignLeft | Qt::AlignTop},
        {"a\nb", label, QRect(0, 0, 80, 40), Qt::AlignLeft | Qt::AlignTop},
        {"mid", label, QRect(0, 0, 80, 40), Qt::AlignCenter},
    };
    KeptTextLayouts kept;
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const QImage expected = drawn([&](QPainter& painter) {
                painter.setFont(c.font);
                painter.drawText(c.rect, c.flags, c.text);
            });
            const QImage actual = drawn([&](QPainter& painter) {
                painter.setFont(c.font);
                kept.draw(painter, c.rect, c.flags, c.text);
            });
            EXPECT_EQ(actual, expected) << c.text.toStdString() << " round " << round;
        }
        EXPECT_EQ(kept.laidOutCount(), 11u) << "each kept text laid out once, round " << round;
    }
}

// Past its bound a font's texts are forgotten and laid out again when drawn.
TEST(KeptTextLayoutsTest, ForgetsAFontsTextsPastItsBound) {
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(QFont("DejaVu Sans"));
    KeptTextLayouts kept;
    for (qsizetype i = 0; i <= KeptTextLayouts::kMaxTextsPerFont; ++i) {
        kept.draw(painter, QRect(0, 0, 40, 20), Qt::AlignLeft, QString::number(i));
    }
    const size_t laidOut = kept.laidOutCount();
    kept.draw(painter, QRect(0, 0, 40, 20), Qt::AlignLeft,
              QString::number(KeptTextLayouts::kMaxTextsPerFont));
    EXPECT_EQ(kept.laidOutCount(), laidOut) << "the newest is kept";
    kept.draw(painter, QRect(0, 0, 40, 20), Qt::AlignLeft, "0");
    EXPECT_EQ(kept.laidOutCount(), laidOut + 1);
}

}  // namespace
}  // namespace kq
