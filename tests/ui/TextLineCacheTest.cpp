#include "ui/TextLineCache.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kq {
namespace {

QImage drawn(const std::function<void(QPainter&)>& draw, QSize size = QSize(160, 40)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 24, 30));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(230, 80, 60));
    draw(painter);
    return image;
}

QFont font(const char* family, int pixels, bool bold = false) {
    QFont made(family);
    made.setPixelSize(pixels);
    made.setBold(bold);
    return made;
}

// The kept lines draw what drawText draws, pixel for pixel, in English and Chinese: left, right and centred,
// at the top and vertically centred, in rectangles the text fits and overflows (clipped), with the
// mnemonic flag of a button title; what is not one plain line goes to drawText itself. Drawn twice, each
// text is laid out once.
TEST(TextLineCacheTest, DrawsWhatDrawTextDrawsLayingEachTextOutOnce) {
    const QFont label = font("DejaVu Sans", 12);
    const QFont bold = font("DejaVu Sans", 12, true);
    const QFont chinese = font("WenQuanYi Micro Hei", 12, true);
    const QFont small = font("DejaVu Sans", 8);
    struct Case {
        QString text;
        QFont font;
        QRect rect;
        int flags;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"买", chinese, QRect(2, 4, 14, 14), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"Ask", label, QRect(2, 4, 22, 14), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"388.20", bold, QRect(34, 4, 44, 14), Qt::AlignLeft | Qt::AlignVCenter, true},
        {"1.23万", chinese, QRect(60, 4, 90, 14), Qt::AlignRight | Qt::AlignVCenter, true},
        {"88,888", bold, QRect(60, 4, 20, 14), Qt::AlignRight | Qt::AlignVCenter, true},  // overflows
        {"10", small, QRect(20, 4, 14, 14), Qt::AlignCenter, true},
        {"7", small, QRect(20, 5, 13, 13), Qt::AlignCenter, true},
        {"买入", chinese, QRect(1, 1, 63, 22), Qt::AlignCenter | Qt::TextShowMnemonic, true},
        {"Sell", bold, QRect(1, 1, 57, 21), Qt::AlignCenter | Qt::TextShowMnemonic, true},
        {"wide title", bold, QRect(1, 1, 30, 21), Qt::AlignCenter, true},  // overflows both sides
        {"--", bold, QRect(2, 2, 80, 16), Qt::AlignLeft | Qt::AlignTop, true},
        // Not kept: drawn by drawText.
        {"&Buy", bold, QRect(1, 1, 57, 21), Qt::AlignCenter | Qt::TextShowMnemonic, false},
        {"12 ", label, QRect(60, 2, 40, 14), Qt::AlignRight | Qt::AlignVCenter, false},
        {" 12", label, QRect(60, 2, 40, 14), Qt::AlignLeft | Qt::AlignVCenter, false},
        {"a\nb", label, QRect(0, 0, 80, 40), Qt::AlignLeft | Qt::AlignTop, false},
        {"bottom", label, QRect(0, 0, 80, 40), Qt::AlignLeft | Qt::AlignBottom, false},
        {"elided", label, QRect(0, 0, 80, 40), Qt::AlignLeft | Qt::TextWordWrap, false},
    };
    TextLineCache cache;
    size_t keptCount = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(TextLineCache::drawsAsOneLine(c.flags, c.text), c.kept) << c.text.toStdString();
        if (c.kept) ++keptCount;
    }
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const QImage expected = drawn([&](QPainter& painter) {
                painter.setFont(c.font);
                painter.drawText(c.rect, c.flags, c.text);
            });
            const QImage actual = drawn([&](QPainter& painter) {
                painter.setFont(c.font);
                cache.drawText(painter, c.rect, c.flags, c.text);
            });
            EXPECT_EQ(actual, expected) << c.text.toStdString() << " round " << round;
        }
        EXPECT_EQ(cache.laidOutCount(), keptCount) << "round " << round;
    }
}

// The key is the text and the font as resolved: another size or weight of the same text is another line, with
// that font's pixels; the same font made again finds the line kept.
TEST(TextLineCacheTest, AChangedFontIsAnotherLine) {
    TextLineCache cache;
    const QRect rect(4, 4, 120, 20);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const auto drawnIn = [&](const QFont& f) {
        return drawn([&](QPainter& painter) {
            painter.setFont(f);
            cache.drawText(painter, rect, flags, "最新 123.45");
        });
    };
    const auto expectedIn = [&](const QFont& f) {
        return drawn([&](QPainter& painter) {
            painter.setFont(f);
            painter.drawText(rect, flags, "最新 123.45");
        });
    };
    const QFont twelve = font("WenQuanYi Micro Hei", 12);
    const QFont fourteen = font("WenQuanYi Micro Hei", 14);
    const QFont bold = font("WenQuanYi Micro Hei", 12, true);
    EXPECT_EQ(drawnIn(twelve), expectedIn(twelve));
    EXPECT_EQ(drawnIn(fourteen), expectedIn(fourteen));
    EXPECT_EQ(drawnIn(bold), expectedIn(bold));
    EXPECT_EQ(cache.laidOutCount(), 3u);
    EXPECT_EQ(drawnIn(font("WenQuanYi Micro Hei", 12)), expectedIn(twelve));
    EXPECT_EQ(cache.laidOutCount(), 3u);
    // A caption's line is laid out its own way (its trailing spaces in its width): another key.
    cache.line(twelve, QImage(1, 1, QImage::Format_ARGB32).logicalDpiY(), "最新 123.45",
               TextLineCache::Kind::Caption);
    EXPECT_EQ(cache.laidOutCount(), 4u);
}

// Past its bound the line used longest ago goes, and one drawn again since stays.
TEST(TextLineCacheTest, EvictsTheLineUsedLongestAgo) {
    TextLineCache cache;
    const QFont label = font("DejaVu Sans", 12);
    const int dpi = 96;
    const auto first = cache.line(label, dpi, "first", TextLineCache::Kind::DrawnText);
    cache.line(label, dpi, "second", TextLineCache::Kind::DrawnText);
    for (size_t i = 2; i < TextLineCache::kMaxLines; ++i) {
        cache.line(label, dpi, QString::number(i), TextLineCache::Kind::DrawnText);
    }
    EXPECT_EQ(cache.size(), TextLineCache::kMaxLines);
    // "first" is used again, so "second" is now the one used longest ago.
    EXPECT_EQ(cache.line(label, dpi, "first", TextLineCache::Kind::DrawnText), first);
    const size_t laidOut = cache.laidOutCount();
    cache.line(label, dpi, "one more", TextLineCache::Kind::DrawnText);
    EXPECT_EQ(cache.size(), TextLineCache::kMaxLines);
    EXPECT_EQ(cache.line(label, dpi, "first", TextLineCache::Kind::DrawnText), first);
    EXPECT_EQ(cache.laidOutCount(), laidOut + 1);
    cache.line(label, dpi, "second", TextLineCache::Kind::DrawnText);
    EXPECT_EQ(cache.laidOutCount(), laidOut + 2) << "the evicted line is laid out again";
    // A line evicted while a view still holds it stays whole for that view.
    EXPECT_EQ(first->lineCount(), 1);
}

// The measures are QFontMetrics' own, each taken once per font and text.
TEST(TextLineCacheTest, MeasuresAsFontMetricsOncePerFontAndText) {
    TextLineCache cache;
    const QFont bold = font("DejaVu Sans", 12, true);
    const QFont chinese = font("WenQuanYi Micro Hei", 12);
    for (const QFont& f : {bold, chinese}) {
        for (const QString& text :
             {QString("99,999.99"), QString("--"), QString("最后更新 10:02:03"), QString("trailing  ")}) {
            EXPECT_EQ(cache.advance(f, text), QFontMetrics(f).horizontalAdvance(text)) << text.toStdString();
            EXPECT_EQ(cache.labelSize(f, text),
                      QFontMetrics(f).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, text).size())
                << text.toStdString();
        }
    }
    EXPECT_EQ(cache.measuredCount(), 16u);
    cache.advance(bold, "--");
    cache.labelSize(chinese, "--");
    EXPECT_EQ(cache.measuredCount(), 16u);
}

}  // namespace
}  // namespace kq
